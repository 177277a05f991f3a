/*
 * Converts textual arguments to the kinds an accessor declares, then calls it. A misfit gives no
 * text, whereas a malformed number throws.
 */
#include "localization/text_accessor.hpp"

#include <fmt/format.h>
#include <re2/re2.h>

#include <stdexcept>

#include "base/text.hpp"

namespace vialto::localization {
namespace {

using Value = TextAccessor::Value;

template <class Number>
std::optional<Value> ToNumber(const std::string& argument, const char* pattern, std::optional<Number> parsed) {
    // A partial match is enough, so "12a" passes for an integer and then throws because it didn't
    // parse, while "abc" has no digit and merely doesn't fit.
    if (!RE2::PartialMatch(argument, pattern)) return std::nullopt;
    if (!parsed) throw std::invalid_argument(fmt::format("\"{}\" is not a number.", argument));
    return *parsed;
}

std::optional<Value> Convert(const std::string& argument, TextAccessor::Parameter parameter) {
    using enum TextAccessor::Parameter;
    switch (parameter) {
        case Integer:
            return ToNumber(argument, R"(\d+)", ParseInt64(argument));
        case Real:
            // The pattern wants a decimal point, so "12" doesn't fit a real parameter.
            return ToNumber(argument, R"(\d+\.\d+)", ParseDouble(argument));
        case Bool:
            if (argument.empty()) return std::nullopt;
            // Any other non-empty text counts as false.
            return EqualsIgnoreCase(argument, "true");
        case Character:
            // A character outside the Basic Multilingual Plane takes two UTF-16 units and so
            // doesn't fit.
            if (Utf16Length(argument) != 1) return std::nullopt;
            return DecodeUtf8(argument).front();
        case Text:
            break;
    }
    return argument;
}

}  // namespace

std::optional<std::string> TextAccessor::Invoke(const Arguments& args) const {
    if (args.size() != parameters.size()) return std::nullopt;
    std::vector<Value> values;
    for (size_t i = 0; i < args.size(); ++i) {
        std::optional<Value> value = Convert(args[i], parameters[i]);
        if (!value) return std::nullopt;
        values.push_back(std::move(*value));
    }
    // Reached only when `values` matches `parameters` in number and kind, which `call` may rely
    // on.
    return call(values);
}

}  // namespace vialto::localization
