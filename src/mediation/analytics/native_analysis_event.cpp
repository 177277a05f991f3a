/*
 * Turns the native side's JSON list of events into typed analytics parameters and sends them.
 * `ParseList` first maps the text onto the wire structs, then converts each value to the type its
 * number asks for, and throws at the first that doesn't fit. `Send` passes one event on to
 * `AnalysisModule`.
 */
#include "mediation/analytics/native_analysis_event.hpp"

#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "base/record.hpp"
#include "base/text.hpp"
#include "mediation/analytics/analysis_module.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/util/field_text.hpp"
#include "mediation/util/json_text.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {
namespace {

enum class ParamType { Text = 0, Integer = 1, Double = 2 };

// The member names are the JSON keys, as the description below lists them, so renaming one changes
// the format.
struct WireParam {
    std::string k;
    Json v;
    ParamType t = ParamType::Text;
};
BOOST_DESCRIBE_STRUCT(WireParam, (), (k, v, t))

struct WireEvent {
    std::string n;
    std::vector<WireParam> p;
};
BOOST_DESCRIBE_STRUCT(WireEvent, (), (n, p))

template <class Number>
Number Parsed(std::optional<Number> number, const WireParam& param) {
    if (!number) throw std::invalid_argument(fmt::format("The value of {} is not a number of its type.", param.k));
    return *number;
}

nimbra::EventParameter ToEventParameter(const WireParam& param) {
    // A JSON null becomes the word null. Type 0 sends it as such, but it is no number, so types 1
    // and 2 throw.
    const std::string text = param.v.is_null() ? "null" : JsonValueText(param.v);
    switch (param.t) {
        case ParamType::Text:
            return {param.k, text};
        case ParamType::Integer:
            return {param.k, Parsed(ParseInt64(text), param)};
        case ParamType::Double:
            return {param.k, Parsed(ParseDouble(text), param)};
    }
    // Reached by a type number outside 0 to 2, which the enum can hold all the same.
    throw std::out_of_range(fmt::format("_type : {}", static_cast<int>(param.t)));
}

std::string LogText(const nimbra::EventParameter& param) {
    // In the order of the alternatives of `value`, which isn't that of `ParamType`: text is 0
    // there, but index 2 here.
    constexpr const char* kTypeNames[] = {"Int64", "Double", "String"};
    return fmt::format("{{Key:{}, Value:{}, ValueType:{}}}", param.key, param.ValueText(),
                       kTypeNames[param.value.index()]);
}

}  // namespace

std::vector<NativeAnalysisEvent> NativeAnalysisEvent::ParseList(std::string_view json) {
    std::vector<NativeAnalysisEvent> events;
    for (const WireEvent& wire : FromJsonText<std::vector<WireEvent>>(json)) {
        // The reference holds only until the next `emplace_back`, which may move the events.
        NativeAnalysisEvent& event = events.emplace_back(NativeAnalysisEvent{wire.n, {}});
        for (const WireParam& param : wire.p) event.params.push_back(ToEventParameter(param));
    }
    return events;
}

void NativeAnalysisEvent::Send() const {
    if (Mediation::Instance().TestMode() && Mediation::Instance().DebugMode()) {
        std::vector<std::string> texts;
        for (const nimbra::EventParameter& param : params) texts.push_back(LogText(param));
        L::D(fmt::format("NativeAnalysisEvent => EventName:{}, Params: {}", eventName, Join(texts, ",")));
    }
    AnalysisModule::SendEvent(eventName, params);
}

std::string NativeAnalysisEvent::ToString() const {
    std::vector<std::string> texts;
    for (const auto& param : params) texts.push_back(FieldText({{"Key", param.key}, {"Value", param.ValueText()}}));
    return FieldText({{"EventName", eventName}, {"Params", Join(texts, ",")}});
}

}  // namespace vialto::admux
