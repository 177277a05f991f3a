/*
 * Plays clips with SDL_mixer under two drivers, one that does not exist and SDL's dummy, and
 * checks how long a source counts as playing and which mixer channel a source may silence.
 */
#include <cstdlib>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/assets/assets.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/frames.hpp"

namespace vialto {
namespace {

AudioSource& Source(bool loop = false) {
    auto& source = SceneObject::Create("Source").Add<AudioSource>();
    source.SetClip(Assets::Load<AudioClip>("Sound/victory1"));
    source.SetLoop(loop);
    return source;
}

TEST(AudioTest, WithoutADeviceAClipStillLastsItsLength) {
    // SDL knows no such driver, so opening fails and no device becomes current; the source's time
    // must run without a mixer.
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    const AudioDevice device;
    EXPECT_EQ(AudioDevice::Current(), nullptr);

    AudioSource& source = Source();
    ASSERT_GT(source.Clip()->Length(), 200ms);
    source.Play();
    test::RunFor(source.Clip()->Length() - 50ms);
    EXPECT_TRUE(source.IsPlaying());
    test::RunFor(100ms);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioTest, ASourceSilencesOnlyItsOwnSoundAndMayOutliveTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSource& oldest = Source(true);
    AudioSource& newest = Source(true);
    {
        const AudioDevice device;
        // An argument of -1 returns the number of channels and changes nothing.
        const int channels = Mix_AllocateChannels(-1);
        oldest.Play();
        // With oldest this fills every channel, so newest must take one over.
        for (int i = 1; i < channels; ++i) Source(true).Play();
        newest.Play();
        oldest.Stop();
        EXPECT_EQ(Mix_Playing(-1), channels) << "its channel went to the newest";
        newest.Object().SetActive(false);
        EXPECT_EQ(Mix_Playing(-1), channels - 1);
        oldest.Play();
    }
    oldest.Stop();
}

}  // namespace
}  // namespace vialto
