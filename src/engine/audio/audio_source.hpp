#pragma once

#include <optional>
#include <utility>

#include "base/event.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"

namespace vialto {

/// Plays one clip at a time, and stops when its object is switched off. Settings apply from the next `Play`.
class AudioSource final : public Component {
public:
    const AudioClipRef& Clip() const { return _clip; }
    void SetClip(AudioClipRef clip) { _clip = std::move(clip); }

    /// From 0 to 1.
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    void SetLoop(bool loop) { _loop = loop; }
    /// From 0, the most important, to 256.
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    /// From the start. Nothing happens without a clip or while inactive.
    void Play();
    void Stop();
    /// Goes by game time, so it is the same with and without a device.
    bool IsPlaying() const;

    /// Raised for every clip that any source starts, heard or not.
    static Event<const AudioClip&>& OnPlayedEvent();

private:
    void OnDisable() override { Stop(); }

    AudioClipRef _clip;
    float _volume = 1;
    bool _loop = false;
    int _priority = 128;
    std::optional<Seconds> _endsAt;
    Subscription _sounding;
};

}  // namespace vialto
