#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/clock.hpp"
#include "base/task.hpp"
#include "framework/runtime/singleton_component.hpp"

namespace vialto {
class AudioClip;
class AudioSource;
}  // namespace vialto

namespace vialto::game {

/// Which recording of each effect is played. The developer overlay steps through them.
struct SoundVariants {
    int move = 2;
    int lift = 0;
    int complete = 1;
    int click = 1;
    int victory = 1;
};

/// Plays the short sound effects from a pool of sources, unless the player has switched sound off.
class AudioManager final : public nimbra::SingletonComponent<AudioManager> {
public:
    static constexpr int kDefaultPriority = 128;

    bool SoundEnable() const;

    /// An `important` effect always gets a source and is never cut short. With `isOnce` a clip doesn't overlap itself.
    void LoadAndPlayEffect(const std::string& name, bool important = true, int priority = kDefaultPriority,
                           bool isOnce = false);
    void PlayEffect(std::shared_ptr<const AudioClip> clip, bool important, int priority, bool isOnce);

    // Each of these has several recordings.
    void PlayButtonClick();
    void PlayBottleActive();
    void PlayBallDropDown();
    void PlayComplete();
    void PlayVictory();

    void PlayCollectMultiCoin() { LoadAndPlayEffect("Coin_multi"); }
    void PlayCollectOneCoin() { LoadAndPlayEffect("Coin_one"); }
    void PlaySkinRewardAudio() { LoadAndPlayEffect("Reward_shining"); }

    /// The game has no music to duck, so these change nothing.
    void DepressedMusic() {}
    void RecoveryMusic() {}

    SoundVariants Variants;

private:
    struct AudioComponent {
        int clipId = 0;
        Handle<AudioSource> audioSource;
        bool importance = false;
        bool isOnce = false;
        Task<> frameStep;
    };

    AudioSource& TakeSource(bool important);
    Task<> Recycle(Handle<AudioSource> source, Seconds after);

    /// The most recently freed last.
    std::vector<Handle<AudioSource>> _free;
    /// Oldest first.
    std::vector<AudioComponent> _working;
};

}  // namespace vialto::game
