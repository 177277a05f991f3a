/*
 * Plays the source's clip and times it by the game clock, so that IsPlaying gives the same answer
 * with or without a device.
 */
#include "engine/audio/audio_source.hpp"

#include "base/immortal.hpp"
#include "engine/audio/audio_device.hpp"

namespace vialto {

void AudioSource::Play() {
    // Comes before the checks, so a play that is turned down still ends the previous sound.
    Stop();
    if (!_clip || !IsActiveAndEnabled()) return;
    // A loop gets an end that the clock won't reach.
    _endsAt = _loop ? Seconds::max() : Clock::GameTime() + _clip->Length();
    if (AudioDevice* device = AudioDevice::Current()) _sounding = device->Play(*_clip, _volume, _loop, _priority);
    OnPlayedEvent().Raise(*_clip);
}

void AudioSource::Stop() {
    _endsAt.reset();
    _sounding.Reset();
}

bool AudioSource::IsPlaying() const {
    return _endsAt && Clock::GameTime() < *_endsAt;
}

Event<const AudioClip&>& AudioSource::OnPlayedEvent() {
    static Immortal<Event<const AudioClip&>> played;
    return *played;
}

}  // namespace vialto
