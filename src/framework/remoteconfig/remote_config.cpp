/*
 * Reads a value's text as a 64-bit integer or a double. Both readers try the parser first and
 * examine the text only after it fails, to tell a number that is too big from text that is no
 * number.
 */
#include "framework/remoteconfig/remote_config.hpp"

#include <algorithm>
#include <charconv>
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
        // Without a point or exponent `wholePartEnd` is `npos`, so the whole text counts.
        // "1,234.5" becomes "1234.5", while ",5" and "1.2,3" keep their commas. Group sizes aren't
        // checked: "1,2,3" becomes "123".
        const bool separates = text[i] == ',' && i < wholePartEnd && !plain.empty() && IsDigit(plain.back());
        if (!separates) plain += text[i];
    }
    return plain;
}

/// True of a well-formed number that a double can't hold.
bool IsBeyondDouble(std::string_view text) {
    // `std::from_chars` accepts no leading plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached as well: "1e999" is out of range, but "1e999x" is no number.
    return error == std::errc::result_out_of_range && end == text.data() + text.size();
}

}  // namespace

int64_t ConfigValue::LongValue() const {
    if (const auto value = ParseInt64(_data)) return *value;
    // "9223372036854775808", one above the maximum, ends here; "12.5" goes on to
    // `std::invalid_argument`.
    if (IsWholeNumber(Trim(_data))) throw std::out_of_range(fmt::format("\"{}\" doesn't fit in 64 bits.", _data));
    throw std::invalid_argument(fmt::format("\"{}\" is not an integer.", _data));
}

double ConfigValue::DoubleValue() const {
    const std::string plain = WithoutGroupSeparators(_data);
    if (const auto value = ParseDouble(plain)) return *value;
    if (IsBeyondDouble(Trim(plain))) throw std::out_of_range(fmt::format("\"{}\" doesn't fit in a double.", _data));
    throw std::invalid_argument(fmt::format("\"{}\" is not a number.", _data));
}

}  // namespace vialto::nimbra
