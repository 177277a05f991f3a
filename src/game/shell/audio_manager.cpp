/*
 * Loads a clip by name, takes a source for it and plays it, with a timer task per effect that
 * returns the source when the clip's length has passed. A source is either in the free list or in
 * a working entry, and TakeSource and Recycle move it between the two.
 */
#include "game/shell/audio_manager.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/wait.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/log_utils.hpp"
#include "game/shell/load_manager.hpp"

namespace vialto::game {
namespace {

/// How many sources stay in the pool, and how many effects play before ordinary ones take turns.
constexpr size_t kPoolSize = 10;

}  // namespace

bool AudioManager::SoundEnable() const {
    return GameArchive::Instance().SettingConfig().SoundEnable();
}

void AudioManager::LoadAndPlayEffect(const std::string& name, bool important, int priority, bool isOnce) {
    // The clip may arrive after the manager is gone, so the handle is checked. The sound setting
    // is read only then, in PlayEffect.
    LoadManager::LoadAudioAsync(name, [=, self = Handle<AudioManager>(this)](AudioClipRef clip) {
        LogUtils::AudioLog("try to play " + name);
        if (self) self->PlayEffect(std::move(clip), important, priority, isOnce);
    });
}

void AudioManager::PlayEffect(AudioClipRef clip, bool important, int priority, bool isOnce) {
    if (!SoundEnable()) return;
    // Both plays must be marked isOnce: a copy of the clip started without it blocks nothing.
    const auto isSameOnce = [&](const AudioComponent& effect) { return effect.isOnce && effect.clipId == clip->Id(); };
    if (isOnce && std::ranges::any_of(_working, isSameOnce)) return;

    AudioSource& source = TakeSource(important);
    source.Object().SetActive(true);
    source.SetClip(clip);
    source.SetPriority(priority);
    source.Play();
    _working.push_back({clip->Id(), source, important, isOnce, Recycle(source, clip->Length())});
}

void AudioManager::PlayButtonClick() {
    // With click at 1 this plays "buttonClick1".
    LoadAndPlayEffect(fmt::format("buttonClick{}", Variants.click));
}

void AudioManager::PlayBottleActive() {
    LoadAndPlayEffect(fmt::format("Bottle_Active{}", Variants.lift));
}

void AudioManager::PlayBallDropDown() {
    LoadAndPlayEffect(fmt::format("Ball_move{}", Variants.move));
}

void AudioManager::PlayComplete() {
    LoadAndPlayEffect(fmt::format("complete{}", Variants.complete));
}

void AudioManager::PlayVictory() {
    LoadAndPlayEffect(fmt::format("victory{}", Variants.victory));
}

AudioSource& AudioManager::TakeSource(bool important) {
    if (!_free.empty()) {
        AudioSource& source = *_free.back();
        _free.pop_back();
        return source;
    }
    // The oldest ordinary effect gives way. With ten playing, an eleventh ordinary one takes its
    // source; an important one, or any when all ten are important, gets a new source.
    const auto ordinary = std::ranges::find(_working, false, &AudioComponent::importance);
    if (!important && _working.size() >= kPoolSize && ordinary != _working.end()) {
        AudioSource& source = *ordinary->audioSource;
        // Recycle finds its entry by source, so the old timer, left running, would cut off the
        // effect that takes this source over.
        ordinary->frameStep.Stop();
        _working.erase(ordinary);
        source.Stop();
        return source;
    }
    return Object().AddChild("Effect").Add<AudioSource>();
}

Task<> AudioManager::Recycle(Handle<AudioSource> source, Seconds after) {
    co_await Delay(after);
    std::erase_if(_working, [&](const AudioComponent& effect) { return effect.audioSource == source; });
    // Important effects can push the number of sources past ten. If twelve play and end, ten are
    // kept and the last two released.
    if (_free.size() >= kPoolSize) co_return LoadManager::ReleaseObject(source->Object());
    source->Object().SetActive(false);
    _free.push_back(source);
}

}  // namespace vialto::game
