#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vialto::console {

/// A sub-tab that shows lines of text, and perhaps buttons below them.
struct Dump {
    struct Action {
        std::string caption;
        void (*run)();
    };

    std::string title;
    /// May be empty.
    std::string heading;
    /// Reads the values as they are now.
    std::function<std::vector<std::string>()> lines;
    std::vector<Action> actions = {};
};

/// The two differ in a few lines and buttons.
enum class FrontEnd { Retained, Legacy };

/// The system, the screen, memory, the project and the graphics quality.
std::vector<Dump> EnvironmentDumps(FrontEnd frontEnd);
/// One for each object that the settings store holds now, in its order. Their texts hold no secret.
std::vector<Dump> SettingsDumps();

std::vector<std::string> TitlesOf(const std::vector<Dump>& dumps);

}  // namespace vialto::console
