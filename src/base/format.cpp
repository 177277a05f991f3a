/*
 * Writes numbers and times as text, fills placeholders in patterns and reads times back.
 * `FormatTime` and `ParseTime` share the field table, and the parser formats its own result to
 * check it against the input.
 */
#include "base/format.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "base/text.hpp"

namespace vialto {
namespace {

// `FormatTime` and `ParseTime` index their values by this order, so a change here must be made in
// both. Each name's length is also the field's width.
constexpr std::array<std::string_view, 7> kTimeFields = {"yyyy", "MM", "dd", "HH", "mm", "ss", "fff"};

template <class Number>
std::string ShortestText(Number value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero equals zero and so loses its sign; upper case turns "1e-05" into "1E-05".
    return ToUpper(fmt::to_string(value == 0 ? Number(0) : value));
}

bool AreDigits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string ToText(double value) {
    return ShortestText(value);
}

std::string ToText(float value) {
    return ShortestText(value);
}

std::string Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return ToText(value);
    // One step away from zero decides halves as their decimal text reads: 0.125 and 2.675 both round up.
    const double magnitude = std::abs(value);
    // Whole numbers need no rounding, and for large ones the step would show: 9007199254740992
    // would become 9007199254740994.
    const bool isWhole = magnitude == std::floor(magnitude);
    const std::string digits =
        fmt::format("{:.{}f}", isWhole ? magnitude : std::nextafter(magnitude, HUGE_VAL), decimals);
    // Keeps the sign off a result that rounds to nothing: -0.001 with two decimals is "0.00".
    const bool isZero = digits.find_first_not_of("0.") == std::string::npos;
    return value < 0 && !isZero ? "-" + digits : digits;
}

// Goes through the pattern once and never scans inserted arguments, so braces in them stay as they
// are. In "{{0}}" the text up to the first "}" is "{0", no number, so the doubled braces shrink
// and "{0}" comes out.
std::string FillPattern(std::string_view pattern, std::initializer_list<std::string> arguments) {
    std::string text;
    while (!pattern.empty()) {
        if (pattern.front() == '{') {
            const size_t close = pattern.find('}');
            const auto index = close == std::string_view::npos ? std::nullopt : ParseInt(pattern.substr(1, close - 1));
            if (index && *index >= 0 && *index < std::ssize(arguments)) {
                text += arguments.begin()[*index];
                pattern.remove_prefix(close + 1);
                continue;
            }
        }
        text += pattern.front();
        pattern.remove_prefix(pattern.starts_with("{{") || pattern.starts_with("}}") ? 2 : 1);
    }
    return text;
}

std::string FormatTime(WallTime time, std::string_view pattern) {
    using namespace std::chrono;
    const year_month_day date(floor<days>(time));
    // Rounding down to the day keeps the time of day positive before 1970 too: a microsecond
    // before that year is 23:59:59.999 on 31 December 1969.
    const hh_mm_ss clock(floor<milliseconds>(time - floor<days>(time)));
    const std::array<int64_t, kTimeFields.size()> values = {
        static_cast<int>(date.year()),     static_cast<unsigned>(date.month()),
        static_cast<unsigned>(date.day()), clock.hours().count(),
        clock.minutes().count(),           clock.seconds().count(),
        clock.subseconds().count()};

    std::string text(pattern);
    for (size_t i = 0; i < kTimeFields.size(); ++i) {
        // Inserted values hold no letters, so a later field can't match inside them.
        text = ReplaceAll(text, kTimeFields[i], fmt::format("{:0{}}", values[i], kTimeFields[i].size()));
    }
    return text;
}

std::string FormatTime(LocalTime time, std::string_view pattern) {
    // Only the type changes; no offset is applied, so the local hour is written as it stands.
    return FormatTime(WallTime(time.time_since_epoch()), pattern);
}

std::optional<LocalTime> ParseTime(std::string_view text, std::string_view pattern) {
    using namespace std::chrono;
    // Fields are as wide in the text as in the pattern, so a position in one holds for the other.
    if (text.size() != pattern.size()) return std::nullopt;
    // Fields that the pattern lacks keep these values: 1 January 1970, midnight.
    std::array<int, kTimeFields.size()> values = {1970, 1, 1};
    for (size_t i = 0; i < kTimeFields.size(); ++i) {
        const size_t position = pattern.find(kTimeFields[i]);
        if (position == std::string_view::npos) continue;
        const std::string_view digits = text.substr(position, kTimeFields[i].size());
        // `AreDigits` turns down signs and spaces before the number is read.
        if (!AreDigits(digits)) return std::nullopt;
        values[i] = ParseInt(digits).value_or(0);
    }

    const year_month_day date = year(values[0]) / values[1] / values[2];
    if (!date.ok()) return std::nullopt;
    // An hour of 25 rolls over to 01 on the next day here, and the comparison below then finds the
    // difference.
    const LocalTime time =
        local_days(date) + hours(values[3]) + minutes(values[4]) + seconds(values[5]) + milliseconds(values[6]);
    // Writing it back checks the separators and the range of each field in one go.
    if (FormatTime(time, pattern) != text) return std::nullopt;
    return time;
}

}  // namespace vialto
