#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/mortal.hpp"
#include "base/subscription.hpp"

struct Mix_Chunk;

namespace vialto {

class AudioClip;

/// The speakers. The host keeps one for as long as it wants sound; without one, or on a machine that has none, the game
/// runs the same, silently. Sounds hold while the game is paused.
class AudioDevice final : public Mortal {
public:
    AudioDevice();
    ~AudioDevice();

    /// The device that is open, or null.
    static AudioDevice* Current();

    /// For `AudioSource`. The clip sounds until it ends or the subscription does. When every channel is busy it takes
    /// that of the least important sound (the highest `priority` number), unless it is less important still.
    Subscription Play(const AudioClip& clip, float volume, bool loop, int priority);

private:
    struct Channel {
        int64_t playId = 0;
        int priority = 0;
    };

    Mix_Chunk* Decoded(const AudioClip& clip);
    int PickChannel(int priority) const;
    void FollowPause();

    bool _open = false;
    bool _paused = false;
    int64_t _lastPlayId = 0;
    std::vector<Channel> _channels;
    std::unordered_map<std::string, Mix_Chunk*> _decoded;
};

}  // namespace vialto
