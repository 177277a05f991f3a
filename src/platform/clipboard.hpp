#pragma once

#include <string>

namespace vialto::platform {

/// The system clipboard. Main thread only.
class IClipboard {
public:
    virtual ~IClipboard() = default;

    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

}  // namespace vialto::platform
