/*
 * Checks the shell's handling of atlases, sounds, fonts and screen sizes against the engine's own
 * state. Loads and language changes take effect some frames after the call, so the tests run
 * frames before they look. The sound tests count the audio manager's child objects and the played
 * events, both of which outlast a single call.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/screen.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/game_archive.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/load_manager.hpp"
#include "game/shell/rich_text_ex.hpp"
#include "game/shell/screen_manager.hpp"
#include "localization/global_state.hpp"
#include "support/game_data_test.hpp"

namespace vialto::game {
namespace {

using namespace test;
using localization::GlobalState;
using localization::LocalLanguage;

using ShellAssets = GameDataTest;

TEST_F(ShellAssets, EachLoadOfAnAtlasIsGivenBackByOneRelease) {
    const std::string name = "BallIcon_Atlas";
    std::weak_ptr<const SpriteAtlas> atlas;
    // Two loads of one atlas make two claims on it. The weak pointer adds none, so it expires
    // exactly when the second release gives up the last one.
    for (int load = 0; load < 2; ++load) LoadManager::LoadSpriteAtlas(name, [&](SpriteAtlasRef got) { atlas = got; });
    RunFrames(3);
    LoadManager::ReleasedSpriteAtlas(atlas.lock());
    EXPECT_FALSE(atlas.expired());
    LoadManager::ReleasedSpriteAtlas(atlas.lock());
    EXPECT_TRUE(atlas.expired());

    LoadManager::LoadTexture("Nowhere", [](const std::string&, SpriteRef) { ADD_FAILURE(); });
    RunFrames(3);
}

class Sounds : public GameDataTest {
protected:
    void Play(int count, bool important, bool once = false) const {
        for (int i = 0; i < count; ++i) AudioManager::Instance().PlayEffect(clip, important, 128, once);
    }
    static size_t Sources() { return AudioManager::Instance().Object().Children().size(); }

    AudioClipRef clip = Assets::Load<AudioClip>("Sound/victory1");
};

TEST_F(Sounds, OnlyOrdinaryEffectsTakeTurnsAndTenSourcesStay) {
    Play(12, true);
    // Important effects that overlap get a source each, so 12 make 12. The five ordinary ones
    // share a single further source, and once all have ended the surplus above ten is removed.
    EXPECT_EQ(Sources(), 12u);
    Play(5, false);
    EXPECT_EQ(Sources(), 13u);
    RunFor(clip->Length() + 0.1s);
    EXPECT_EQ(Sources(), 10u);
    Play(10, true);
    EXPECT_EQ(Sources(), 10u);
}

TEST_F(Sounds, PlayOnceAndTheSoundSwitchHoldEffectsBack) {
    int played = 0;
    const Subscription hearing = AudioSource::OnPlayedEvent().Subscribe([&](const AudioClip&) { ++played; });
    Play(3, true, true);
    RunFor(clip->Length() + 0.1s);
    Play(1, true, true);
    GameArchive::Instance().SettingConfig().SetSoundEnable(false);
    Play(1, true);
    // One of the three simultaneous plays is heard, then one more after the clip has ended; the
    // play with sound switched off adds nothing.
    EXPECT_EQ(played, 2);
}

TEST_F(ShellAssets, TheFontChangesBeforeTheLanguageAndTheLastChoiceWins) {
    RichTextHelp& fonts = RichTextHelp::Instance();
    Finish(fonts.SetLocaleLanguageAsync(LocalLanguage::English));
    const auto label = AddUi<LocaleRichTextEx>(SceneObject::Create("Screen"), "Text", "GeneralTextLevel");
    label->SetCustomFontAsset(Font::Find("NotoSansKR"));
    std::vector<std::string> fontsAtChange;
    // Notes the default font at the moment of the event, which shows whether the font was already
    // in place when listeners hear of the language.
    const Subscription listening = GlobalState::Instance().OnLocalLanguageChangedEvent.Subscribe(
        [&](LocalLanguage) { fontsAtChange.emplace_back(Font::Default().name); });

    fonts.SetLocaleLanguage(LocalLanguage::Thai);
    // English is already current, so taking back the Thai choice raises no event: the list below
    // holds the Japanese change alone.
    fonts.SetLocaleLanguage(LocalLanguage::English);
    RunFrames(2);
    EXPECT_EQ(label->Text(), "Level");

    fonts.SetLocaleLanguage(LocalLanguage::Thai);
    fonts.SetLocaleLanguage(LocalLanguage::Japanese);
    RunFrames(2);
    EXPECT_THAT(fontsAtChange, testing::ElementsAre("NotoSansJP"));
    EXPECT_EQ(label->Text(), "レベル");
    EXPECT_EQ(label->Style().font, nullptr);
}

TEST_F(ShellAssets, ScreenMetricsFollowTheDevice) {
    Screen::Set({.size = {1080, 2400}, .dpi = 440});
    EXPECT_FLOAT_EQ(ScreenManager::CameraSize(), 12);
    EXPECT_FLOAT_EQ(ScreenManager::GetBannerHeight(), 165);
    Screen::Set({.size = {1536, 2048}, .dpi = 320});
    // The density fell from 440 to 320, yet the banner is higher than before: density alone does
    // not set it.
    EXPECT_FLOAT_EQ(ScreenManager::GetBannerHeight(), 187.5f);
}

}  // namespace
}  // namespace vialto::game
