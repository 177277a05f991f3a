/*
 * Plays clips on the channels of SDL_mixer and keeps decoded sounds by name until the device goes.
 * Play gets the decoded sound, picks a channel and marks it with a new play id, by which the
 * returned subscription knows whether the channel is still its own. A device that failed to open
 * is not made the current one.
 */
#include "engine/audio/audio_device.hpp"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/scene/frame_loop.hpp"

namespace vialto {
namespace {

constexpr int kSampleRate = 44100;
/// About 12 ms, so that a tap and its sound feel like one.
constexpr int kBufferSamples = 512;
constexpr int kChannelCount = 32;
constexpr int kEveryChannel = -1;
constexpr int kNoChannel = -1;

Handle<AudioDevice>& Opened() {
    static Immortal<Handle<AudioDevice>> device;
    return *device;
}

}  // namespace

AudioDevice::AudioDevice() {
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        Log::Warning(fmt::format("Playing without sound: {}", SDL_GetError()));
        return;
    }
    _open = true;
    // Sized by what the mixer granted, since channel numbers index this list.
    _channels.resize(Mix_AllocateChannels(kChannelCount));
    Opened() = *this;
    FrameLoop::On(FramePhase::Cleanup).Subscribe(*this, [this] { FollowPause(); });
}

AudioDevice::~AudioDevice() {
    if (_open) {
        // The chunks belong to the mixer, so they are freed before it closes.
        for (const auto& [name, chunk] : _decoded) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice* AudioDevice::Current() {
    return Opened().Get();
}

Subscription AudioDevice::Play(const AudioClip& clip, float volume, bool loop, int priority) {
    Mix_Chunk* chunk = Decoded(clip);
    const int channel = PickChannel(priority);
    if (!chunk || channel == kNoChannel) return {};

    _channels[channel] = {++_lastPlayId, priority};
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    return Subscription([device = Handle(*this), channel, playId = _lastPlayId] {
        // The channel may have passed to a later sound, which an old subscription must not halt.
        // The handle covers a subscription that outlives the device.
        if (device && device->_channels[channel].playId == playId) Mix_HaltChannel(channel);
    });
}

Mix_Chunk* AudioDevice::Decoded(const AudioClip& clip) {
    // Clips of one name share the sound decoded first. A failed decode leaves null here, so the
    // next play tries again.
    Mix_Chunk*& chunk = _decoded[clip.Name()];
    if (!chunk) chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(clip.Wav().data(), static_cast<int>(clip.Wav().size())), 1);
    return chunk;
}

int AudioDevice::PickChannel(int priority) const {
    const int idle = Mix_GroupAvailable(kEveryChannel);
    if (idle != kNoChannel) return idle;
    // Picks the highest priority number and, among equals, the oldest play. Of priority 5 with id
    // 7, 5 with id 3 and 2 with id 1, the second is taken.
    const auto weakest = std::ranges::max_element(
        _channels, {}, [](const Channel& channel) { return std::pair(channel.priority, -channel.playId); });
    // On equal priority the new sound wins.
    return weakest->priority >= priority ? static_cast<int>(weakest - _channels.begin()) : kNoChannel;
}

void AudioDevice::FollowPause() {
    // Acts on a change alone, so the mixer isn't called every frame.
    if (_paused == FrameLoop::IsPaused()) return;
    _paused = !_paused;
    _paused ? Mix_Pause(kEveryChannel) : Mix_Resume(kEveryChannel);
}

}  // namespace vialto
