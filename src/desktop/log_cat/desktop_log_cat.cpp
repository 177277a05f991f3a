/*
 * Formats the whole line first and hands it to standard error in one write.
 */
#include "desktop/log_cat/desktop_log_cat.hpp"

#include <cstdio>
#include <string>

#include <fmt/format.h>

namespace vialto::desktop {

void DesktopLogCat::Println(int priority, std::string_view tag, std::string_view message) {
    constexpr std::string_view kLetters = "??VDIWEA";
    // The priority is the index of its letter, so 4 gives "I". A negative one becomes a huge index
    // and gives "?".
    const auto index = static_cast<size_t>(priority);
    const std::string line = fmt::format("{}/{}: {}\n", index < kLetters.size() ? kLetters[index] : '?', tag, message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace vialto::desktop
