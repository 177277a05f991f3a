// The remotely configured rules and switches, and the prediction service's reply: remote values arrive as any text,
// and a malformed one must cost only itself.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/record.hpp"
#include "framework/experiment/distribute_service.hpp"
#include "framework/valueevents/coreevent/core_event_record.hpp"
#include "framework/valueevents/remote/value_predict_records.hpp"
#include "framework/valueevents/rules/remote_rule.hpp"
#include "framework/valueevents/uservalue/ecpm_collector.hpp"
#include "framework/valueevents/uservalue/revenue_info.hpp"
#include "fuzz_support.hpp"

namespace vialto::nimbra {
namespace {

constexpr double kSomeHours = 30;

// A rule list is parsed, joined to a list, grouped by event name, bound to progress records that
// start out empty, and then asked about a report time. JsonError is the one exception accepted
// here; a different one leaves the function and ends the run as a failure.
template <class Rule>
void ReadRules(std::string_view text) {
    try {
        RuleList<Rule> rules;
        rules.Add(ParseRules<Rule>(text));
        GroupEventNames(rules.DataList);
        std::vector<RuleProgress<Rule>> progress;
        BindRules(progress, rules.DataList);
        for (const Rule& rule : rules.DataList) rule.InReportRange(kSomeHours);
    } catch (const JsonError&) {
    }
}

template <class Record>
void ReadRecord(std::string_view text) {
    try {
        FromJsonText<std::optional<Record>>(text);
    } catch (const JsonError&) {
    }
}

}  // namespace
}  // namespace vialto::nimbra

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialto::nimbra;
    vialto::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadRules<CoreEventCondition>(text);
    ReadRules<UserValueCondition>(text);
    ReadRecord<DistributionConfig>(text);
    ReadRecord<ECpmCondition>(text);
    ReadRecord<ValuePredictCondition>(text);
    // No handler surrounds this call, so the reply's reader must cope with malformed text itself:
    // an exception that leaves it, even a JsonError, fails the run.
    ValuePredictResponse::FromJson(text);
    // Checked after the last reader, so the count covers all six passes over the text.
    vialto::fuzz::ExpectNothingCaught();
    return 0;
}
