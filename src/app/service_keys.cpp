/*
 * Reads the service keys from a JSON file under the program's folder. A file that can't be read or
 * parsed is logged and doesn't stop the start.
 */
#include "app/service_keys.hpp"

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/record.hpp"

namespace vialto::app {

ServiceKeys ServiceKeys::Load() {
    const Path file = Files::ProgramFolder() / "assets/settings/service_keys.json";
    try {
        return FromJsonText<ServiceKeys>(Files::Read(file));
    } catch (const FileError& error) {
        Log::Error(error.what());
    } catch (const JsonError&) {
        // The parser's message may quote a key.
        Log::Error(file.string() + " is malformed.");
    }
    // Both handled failures end here; other exceptions reach the caller.
    return {};
}

}  // namespace vialto::app
