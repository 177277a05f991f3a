/*
 * Defines one row of the fill table together with its mapping to the database.
 */
#pragma once

#include <cstdint>
#include <string>

#include "framework/archive/db_mapping.hpp"
#include "mediation/api/ad_types.hpp"

namespace vialto::admux {

/// One ad that loaded.
struct AdFillRecord {
    static constexpr nimbra::DbTable kTable{.name = "AdFillRecord", .primaryKey = "id", .autoIncrement = true};
    // Fields whose columns have another name. Hand-written SQL must use the column, so a filter on
    // the format reads `WHERE style = ?`.
    static constexpr FieldName kFieldNames[] = {
        {"adFormat", "style"}, {"placementId", "placement_id"}, {"unitId", "unit_id"}};

    std::string ToString() const;
    bool operator==(const AdFillRecord&) const = default;

    int64_t id = 0;     ///< Given by the database, in rising order.
    std::string key{};  ///< The request's.
    AdFormat adFormat = AdFormat::Banner;
    std::string placementId{};
    Platform platform = Platform::CoreFramework;
    std::string unitId{};
    double value = 0;  ///< The ad's eCPM.
    int64_t timestamp = 0;
};
// Boost.Describe lists only the fields named here, so a new field must be added here as well.
BOOST_DESCRIBE_STRUCT(AdFillRecord, (), (id, key, adFormat, placementId, platform, unitId, value, timestamp))

}  // namespace vialto::admux
