/*
 * Trims, searches, splits and parses text as bytes, and decodes it where characters matter. The
 * UTF-16 counts and `DecodeUtf8` share one decoder, `NextCharacter`, which moves its position on
 * by at least one byte per call, so their loops end on malformed input too. The number parsers
 * share `ParseNumber`, which trims first.
 */
#include "base/text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace vialto {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Changes only the bytes of A to Z, so the bytes of longer UTF-8 characters pass through intact.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `std::from_chars` accepts a minus but no plus, so one plus is removed first, except before a
// minus: "+-5" would otherwise pass as -5. It also stops quietly at the first foreign character,
// hence the test of `end`: " +42 " gives 42, "12a" gives nothing.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Decodes the character at `position` and steps past it.
char32_t NextCharacter(std::string_view text, size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) return lead;
    const size_t trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Refuses stray trailing bytes, leads that could only begin overlong or too large characters,
    // and sequences cut off by the end. `position` is then just one byte on, so decoding resumes
    // at the next byte: a lone E2 82 gives two replacements.
    if (lead < 0xC2 || lead > 0xF4 || position + trailing > text.size()) return kReplacement;

    // The mask keeps the lead's payload: five, four or three bits for one, two or three trailing
    // bytes. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    char32_t character = lead & (0x3F >> trailing);
    for (const char byte : text.substr(position, trailing)) {
        if ((byte & 0xC0) != 0x80) return kReplacement;
        character = (character << 6) | (byte & 0x3F);
    }
    // The smallest character that needs each number of trailing bytes. Anything lower is an
    // overlong form: E0 80 80 decodes to 0, below 0x800, and is refused.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < kSmallest[trailing] || character > 0x10FFFF || isSurrogate) return kReplacement;
    position += trailing;
    return character;
}

// Characters above U+FFFF take a surrogate pair.
size_t Utf16Units(char32_t character) {
    return character > 0xFFFF ? 2 : 1;
}

}  // namespace

// The result is a view into `text` and lives no longer than its storage.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return text.substr(0, 0);
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, {}, Lower, Lower);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at the start forever, so it leaves the text unchanged.
    // Replacements aren't searched again: "aaa" with "aa" replaced by "a" gives "aa".
    for (size_t found = 0; !from.empty() && (found = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t found = 0; (found = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, found));
        text.remove_prefix(found + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    return fmt::to_string(fmt::join(pieces, separator));
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<int64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    const auto value = ParseNumber<double>(text);
    // `std::from_chars` also reads "inf" and "nan", which are refused here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(Trim(text), "true")) return true;
    if (EqualsIgnoreCase(Trim(text), "false")) return false;
    return std::nullopt;
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t position = 0; position < text.size();) units += Utf16Units(NextCharacter(text, position));
    return units;
}

std::string_view TruncateUtf16(std::string_view text, size_t units) {
    size_t used = 0;
    for (size_t position = 0; position < text.size();) {
        const size_t start = position;
        used += Utf16Units(NextCharacter(text, position));
        // Cuts before the character that went over. For "a" followed by U+1F600, a limit of 2
        // gives "a", since the pair would bring the count to 3.
        if (used > units) return text.substr(0, start);
    }
    return text;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    for (size_t position = 0; position < text.size();) characters += NextCharacter(text, position);
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    constexpr char32_t kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t character : characters) {
        const int trailing = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
        // The lead byte holds the mark for the sequence length and the highest bits; six bits go
        // into each trailing byte. U+20AC has two of those and becomes E2 82 AC.
        text += static_cast<char>(kLeadMarks[trailing] | (character >> (6 * trailing)));
        for (int i = trailing - 1; i >= 0; --i) text += static_cast<char>(0x80 | ((character >> (6 * i)) & 0x3F));
    }
    return text;
}

std::string Mask(std::string_view secret) {
    // The mask has a fixed width, so it doesn't give away the length.
    return secret.empty() ? "" : "********";
}

}  // namespace vialto
