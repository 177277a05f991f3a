#include "framework/remoteconfig/remote_config.hpp"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "base/text.hpp"

namespace vialto::nimbra {
namespace {

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

bool IsWholeNumber(std::string_view text) {
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    return !text.empty() && std::ranges::all_of(text, IsDigit);
}

/// Drops the commas that follow a digit of the whole part. Any other stays, and spoils the number.
std::string WithoutGroupSeparators(std::string_view text) {
    const size_t wholePartEnd = text.find_first_of(".eE");
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool separates = text[i] == ',' && i < wholePartEnd && !plain.empty() && IsDigit(plain.back());
        if (!separates) plain += text[i];
    }
    return plain;
}

}  // namespace

int64_t ConfigValue::LongValue() const {
    if (const auto value = ParseInt64(_data)) return *value;
    if (IsWholeNumber(Trim(_data))) throw std::out_of_range(fmt::format("\"{}\" doesn't fit in 64 bits.", _data));
    throw std::invalid_argument(fmt::format("\"{}\" is not an integer.", _data));
}

double ConfigValue::DoubleValue() const {
    if (const auto value = ParseDouble(WithoutGroupSeparators(_data))) return *value;
    throw std::invalid_argument(fmt::format("\"{}\" is not a number.", _data));
}

}  // namespace vialto::nimbra
