#pragma once

#include <string>

namespace vialto::desktop {

class Phone;

/// Has the in-process backend answer a POST to `path`: with the device file's "<section>.answer", or else with the
/// sample in assets/backend/<section>.json.
void AddScriptedRoute(Phone& phone, std::string name, std::string path, std::string section);

}  // namespace vialto::desktop
