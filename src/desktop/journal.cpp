/*
 * Turns each call into one line of JSON, masks its secrets and appends it to the file. The line is
 * built before the lock is taken, so threads wait for each other only while writing.
 */
#include "desktop/journal.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "base/clock.hpp"
#include "base/text.hpp"
#include "desktop/launch_error.hpp"

namespace vialto::desktop {
namespace {

constexpr std::string_view kSecretEndings[] = {"token", "secret", "password", "appkey", "apikey", "sdkkey", "devkey"};

void MaskSecrets(Json& json) {
    if (!json.is_structured()) return;
    for (auto entry = json.begin(); entry != json.end(); ++entry) {
        // The object test comes first because array elements have no key. An object or list under
        // a secret name is masked as one text, while null stays visible as null.
        if (json.is_object() && Journal::IsSecret(entry.key()) && !entry->is_null()) {
            *entry = Mask(entry->is_string() ? entry->get<std::string>() : DumpJson(*entry));
        } else {
            MaskSecrets(*entry);
        }
    }
}

}  // namespace

Journal::Journal(const std::optional<Path>& file) : _enabled(file.has_value()) {
    if (!file) return;
    _file.open(*file, std::ios::app);
    if (!_file) throw LaunchError(FileError("write", *file, {errno, std::generic_category()}).what());
}

void Journal::Record(std::string_view service, std::string_view call, const Json& fields) {
    if (!_enabled) return;
    // Rounds to whole milliseconds and writes seconds: 1.23456 s becomes 1235 ms and then 1.235.
    Json line = {{"time", std::round(Clock::RealTime() / 1ms) / 1000}, {"service", service}, {"call", call}};
    for (const auto& [name, value] : fields.items()) line.emplace(name, Json(value));
    MaskSecrets(line);
    const std::string text = DumpJson(line) + '\n';

    const std::scoped_lock lock(_mutex);
    _file << text << std::flush;
}

// Case, "_" and "-" don't count, so "App-Key" and "app_key" both compare as "appkey". Only the
// ending matters: "push_token" is secret, "token_count" is not.
bool Journal::IsSecret(std::string_view name) {
    std::string plain = ToLower(name);
    std::erase_if(plain, [](char c) { return c == '_' || c == '-'; });
    return std::ranges::any_of(kSecretEndings, [&](std::string_view ending) { return plain.ends_with(ending); });
}

}  // namespace vialto::desktop
