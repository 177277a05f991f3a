/*
 * Converts bytes to and from percent escapes and Base64, and takes digests as hex text. The
 * functions keep no state between calls. Both escaping and Base64 decoding use `kAlphanumerics`,
 * the first as a plain set and the second for the position of each character.
 */
#include "base/encoding.hpp"

#include <array>
#include <charconv>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <openssl/sha.h>

#include "base/text.hpp"

namespace vialto {
namespace {

// The order matters: `Base64Digit` returns the position as the value, so "A" is 0, "a" is 26 and
// "0" is 52.
constexpr std::string_view kAlphanumerics = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::optional<unsigned> Base64Digit(char c) {
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    const size_t position = kAlphanumerics.find(c);
    if (position == std::string_view::npos) return std::nullopt;
    return static_cast<unsigned>(position);
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        const std::string_view character(&c, 1);
        const bool isPlain = Contains(kAlphanumerics, character) || Contains("-._~", character);
        // The cast keeps bytes above 0x7F from being formatted as negative numbers where `char` is
        // signed: "é" in UTF-8 becomes "%C3%A9".
        encoded += isPlain ? std::string(character) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        unsigned char byte = 0;
        // The size is checked first, so both digits lie within the text. In "%4G" the conversion
        // stops before the second digit, so "%" is copied alone and reading goes on at "4".
        const bool isEscape = text.size() >= 3 && text.front() == '%' &&
                              std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        decoded += isEscape ? static_cast<char>(byte) : text.front();
        text.remove_prefix(isEscape ? 3 : 1);
    }
    return decoded;
}

std::string Base64Encode(std::string_view bytes) {
    // Four characters for every three bytes begun: 4 bytes take 8. `EVP_EncodeBlock` also writes a
    // null after them, which lands on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    while (text.ends_with('=')) text.remove_suffix(1);
    // One character left over carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    unsigned bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        const auto digit = Base64Digit(c);
        if (!digit) return std::nullopt;
        bits = (bits << 6) | *digit;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            // The cast keeps the lowest 8 bits, so older ones still in `bits` do no harm. "TWE"
            // holds 18 bits: they give "M" and "a", and the last 2 are dropped unchecked.
            bytes += static_cast<char>(bits >> bitCount);
        }
    }
    return bytes;
}

namespace {

/// The digest of `bytes` in lower-case hex, taken with the functions of its algorithm itself: fetching one through the
/// library's generic interface loads the tables of every algorithm that it has, which keeps some two megabytes more of
/// it resident.
template <class Context, size_t kLength, auto Init, auto Update, auto Final>
std::string HexDigest(std::string_view bytes) {
    std::array<unsigned char, kLength> digest{};
    Context context;
    Init(&context);
    Update(&context, bytes.data(), bytes.size());
    Final(digest.data(), &context);
    // The format applies to each byte, leading zeros included, so the text has twice `kLength`
    // characters.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    return HexDigest<MD5_CTX, MD5_DIGEST_LENGTH, MD5_Init, MD5_Update, MD5_Final>(bytes);
}

std::string Sha256Hex(std::string_view bytes) {
    return HexDigest<SHA256_CTX, SHA256_DIGEST_LENGTH, SHA256_Init, SHA256_Update, SHA256_Final>(bytes);
}

}  // namespace vialto
