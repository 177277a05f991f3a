#pragma once

#include <memory>
#include <string>

#include "base/clock.hpp"

namespace vialto {

/// A sound. It is only decoded for a device that plays it.
class AudioClip {
public:
    /// Throws `std::runtime_error` if `wav` is not a WAV file.
    AudioClip(std::string name, std::string wav);

    const std::string& Name() const { return _name; }
    /// The same for every clip of this name.
    int Id() const;
    Seconds Length() const { return _length; }
    const std::string& Wav() const { return _wav; }

private:
    std::string _name;
    std::string _wav;
    Seconds _length{};
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace vialto
