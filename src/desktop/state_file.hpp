#pragma once

#include <memory>
#include <string_view>

#include "base/json.hpp"

namespace vialto::desktop {

class Phone;

/// What a stand-in remembers between launches: a JSON object in "device/<name>.json" of the data folder.
class StateFile {
public:
    StateFile(const Phone& phone, std::string_view name);

    /// An empty object if nothing is stored. So too, with an error in the log, if the file is damaged.
    Json Load() const;

    /// Replaces the content, in the background and all or nothing. From any thread.
    void Store(const Json& state);
    /// Returns once what was stored is on the disk.
    void Flush();

private:
    struct Writer;
    std::shared_ptr<Writer> _writer;
};

}  // namespace vialto::desktop
