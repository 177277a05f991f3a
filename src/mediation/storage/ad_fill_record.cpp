/*
 * Turns a fill record into labelled text, one name and value pair per field.
 */
#include "mediation/storage/ad_fill_record.hpp"

#include "base/format.hpp"
#include "mediation/util/field_text.hpp"

namespace vialto::admux {

std::string AdFillRecord::ToString() const {
    // Both enums pass through `int`, so the text shows their numbers, as the `style` and
    // `platform` columns do in queries.
    return FieldText({{"Id", ToText(id)},
                      {"Key", key},
                      {"AdFormat", ToText(static_cast<int>(adFormat))},
                      {"PlacementId", placementId},
                      {"Platform", ToText(static_cast<int>(platform))},
                      {"UnitId", unitId},
                      {"Value", ToText(value)},
                      {"Timestamp", ToText(timestamp)}});
}

}  // namespace vialto::admux
