/*
 * Decodes a WAV once to check it and to work out its length, then keeps just the encoded bytes.
 */
#include "engine/audio/audio_clip.hpp"

#include <stdexcept>

#include <SDL.h>
#include <fmt/format.h>

namespace vialto {

AudioClip::AudioClip(std::string name, std::string wav) : _name(std::move(name)), _wav(std::move(wav)) {
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(_wav.data(), static_cast<int>(_wav.size())), 1, &format, &samples, &bytes)) {
        throw std::runtime_error(fmt::format("The sound {} is malformed: {}", _name, SDL_GetError()));
    }
    SDL_FreeWAV(samples);
    // For 16-bit stereo at 44100 Hz this is 2 * 2 * 44100 = 176400, so 88200 bytes last half a
    // second.
    const double bytesPerSecond = SDL_AUDIO_BITSIZE(format.format) / 8.0 * format.channels * format.freq;
    _length = Seconds(bytes / bytesPerSecond);
}

int AudioClip::Id() const {
    // The hash is cut to an int, so different names can share a number.
    return static_cast<int>(std::hash<std::string>()(_name));
}

}  // namespace vialto
