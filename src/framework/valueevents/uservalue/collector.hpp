#pragma once

#include <optional>
#include <string>

#include "framework/runtime/json_storage.hpp"
#include "framework/valueevents/uservalue/user_value_record.hpp"

namespace vialto::nimbra {

/// One list of value rules and the progress under it, each in a file that is saved whenever it changes.
class Collector {
public:
    struct Setup {
        std::string recordName;
        std::string conditionsName;
        /// The remote key of its rules.
        std::string source;
        UserValueType type;
        /// A blocked collector still counts events and activates rules, but adds up and sends nothing.
        bool shouldBlock;
    };

    /// Reads the record.
    explicit Collector(Setup setup);

    const std::string& Source() const { return _setup.source; }

    /// Replaces the rules with those of a remote text. An empty or malformed one leaves none.
    void UpdateConditions(const std::string& text);
    /// Puts the rules in force, and sends what has waited. The calls below are for a bound collector.
    void Bind(IAnalysis& analysis, IAttribution* attribution);

    void Collect(const IValuePredict& prediction, double revenue, int networkId);
    void CheckReportTime();
    void CheckActive(const std::string& eventName);
    void RecordEvent(const std::string& eventName);

private:
    UserValueRecord& Record() { return _recordStorage.Data(); }

    Setup _setup;
    JsonStorage<UserValueRecord> _recordStorage;
    JsonStorage<UserValueConditions> _conditionsStorage;
    std::optional<ValueOutlet> _outlet;
};

}  // namespace vialto::nimbra
