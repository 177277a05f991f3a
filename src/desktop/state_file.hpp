#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/files.hpp"
#include "base/json.hpp"

namespace vialto::desktop {

class Phone;

/// What a stand-in remembers between launches: a JSON object in "device/<name>.json" of the data folder.
///
/// A write that fails leaves the state owed, even once this is gone: it is written again until it lands, with the next
/// change, every few seconds and whenever the phone pauses or quits. The log tells once that it is owed, and once that
/// it has landed.
class StateFile {
public:
    /// Main thread.
    StateFile(Phone& phone, std::string_view name);

    /// An empty object if nothing is stored. So too, with an error in the log, if the file is damaged.
    Json Load() const;

    /// Replaces the content, in the background and all or nothing. From any thread.
    void Store(const Json& state);
    /// Returns once what was stored is on the disk, or has been tried.
    void Flush();

    /// The files whose latest state is not on the disk yet, of every stand-in. From any thread.
    static std::vector<Path> Owed();

    struct Writer;  ///< What the writes share, which an owed state keeps alive.

private:
    std::shared_ptr<Writer> _writer;
};

}  // namespace vialto::desktop
