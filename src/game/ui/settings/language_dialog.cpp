#include "game/ui/settings/language_dialog.hpp"

#include <ranges>

#include "base/format.hpp"
#include "base/main_queue.hpp"
#include "base/workers.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/kit/kit.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/rich_text_help.hpp"
#include "game/shell/ui_manager.hpp"
#include "localization/global_state.hpp"

namespace vialto::game {

namespace {

using LanguageSettings::GetLocalContent;
using LanguageSettings::GetLocaleLanguageCode;
using enum localization::LocalLanguage;

/// English first, then the Latin scripts by their own names, then the other scripts.
constexpr std::array kRows{English,    Indonesian, Malay,   German,  Spanish, French, Italian,  Dutch,
                           Portuguese, Vietnamese, Turkish, Russian, Thai,    Korean, Japanese, ChineseTraditional};
static_assert(kRows.size() == localization::LocaleConfig::Supports.size());

constexpr GridOptions kGrid{.cell = {390, 112}, .columns = 2, .spacing = {18, 16}};
/// The room of a row's caption, beside its mark.
constexpr float kCaptionLeft = 32;
constexpr float kCaptionRight = 76;
constexpr Vec2 kCaptionBox{kGrid.cell.x - kCaptionLeft - kCaptionRight, kGrid.cell.y};

}  // namespace

void LanguageItem::OnCreate() {
    Object().Add<Image>(kit::Art("ui/rounded"), theme::kWell);
    const auto mark = kit::Tile(Object(), Color::Rgb(0x4F66F0)).Fill().Hidden();
    kit::Icon(mark, "check").Size(44).At(Anchor::kRight, -44, 0);
    _selectedPoint = mark;
    _localeText = kit::Text(Object(), "", theme::kCaption).Fill({.left = kCaptionLeft, .right = kCaptionRight});
    _localeText->SetAlign(Align::Start);
}

void LanguageItem::OnBegin() {
    _localeText->SetText(LanguageSettings::GetLocaleLanguageDescription(_language));
    RichTextHelp::Instance().LoadFontAsset(_language, [caption = _localeText](const Font& font) {
        if (caption) caption->SetFont(&font);
    });
}

namespace {

/// Counts the starts and stops of drawing names ahead, so that a step of an older run knows to end.
int namesRun = 0;

}  // namespace

void LanguageDialog::PrepareNames() {
    // Each row shows the default font until its own arrives. The other scripts first, whose fonts cost the most to
    // meet.
    auto names = std::make_shared<std::vector<std::pair<std::string, const Font*>>>();
    for (const auto language : kRows | std::views::reverse) {
        const std::string name = LanguageSettings::GetLocaleLanguageDescription(language);
        names->emplace_back(name, &Font::Default());
        const Font* own = RichTextHelp::GetFont(language);
        if (own && own != &Font::Default()) names->emplace_back(name, own);
    }
    PrepareName(std::move(names), 0, Screen::DesignScale(), ++namesRun);
}

void LanguageDialog::StopPreparingNames() {
    ++namesRun;
}

void LanguageDialog::PrepareName(std::shared_ptr<const std::vector<std::pair<std::string, const Font*>>> names,
                                 size_t index, float scale, int run) {
    if (index == names->size() || run != namesRun) return;
    // One a frame, so that the worker draws little beside any one of them.
    Workers::RunText([names = std::move(names), index, scale, run]() mutable {
        TextStyle style = theme::kCaption;
        style.align = Align::Start;
        style.font = (*names)[index].second;
        Label::Prepare((*names)[index].first, style, kCaptionBox, scale);
        MainQueue::Post([names = std::move(names), index, scale, run]() mutable {
            PrepareName(std::move(names), index + 1, scale, run);
        });
    });
}

void LanguageDialog::OnCreate() {
    BasePanel::OnCreate();
    kit::Backdrop(Object());
    const auto frame = kit::Dialog(Object(), GetLocalContent("General_Text_Language"), 1470);
    frame.close.OnClick([this] { Close(); });

    const auto grid = AddUi<Grid>(frame.card, "Languages", kGrid).Strip(Anchor::kTop, 0, -kit::kDialogTitleHeight);
    for (const auto language : kRows) {
        const auto row = kit::PlainButton(grid, "language_" + GetLocaleLanguageCode(language));
        row.OnClick([this, index = _items.size()] { OnLanguageChanged(index); });
        _items.emplace_back(row.Object().Add<LanguageItem>(language));
    }
    kit::PrimaryButton(frame.card, "confirm", GetLocalContent("General_Text_OK"))
        .Size(480, 156)
        .At(Anchor::kBottom, 0, 136)
        .OnClick([this] { OnConfirm(); });
}

void LanguageDialog::OnBegin() {
    _localLanguage = _lastLanguage = localization::GlobalState::Instance().LocaleLanguage();
    LogUtils::LanguageLog("current language is " + ToText(_localLanguage));
    ShowMark();
}

void LanguageDialog::OnLanguageChanged(size_t index) {
    if (_items[index]->Language() == _localLanguage) return;
    _localLanguage = _items[index]->Language();
    _changed = true;
    ShowMark();
}

void LanguageDialog::ShowMark() const {
    for (const auto& item : _items) {
        if (item->Language() == _localLanguage) {
            item->OnSelect();
        } else if (item->IsSelect()) {
            item->OnCancel();
        }
    }
}

void LanguageDialog::OnConfirm() {
    AudioManager::Instance().PlayButtonClick();
    if (_changed) {
        RichTextHelp::Instance().SetLocaleLanguage(_localLanguage);
        GameArchive::Instance().UserConfig().SetLocaleLanguage(_localLanguage);
        AnalysisManager::SendNormalEvent("settings_language",
                                         {{"language_before", GetLocaleLanguageCode(_lastLanguage)},
                                          {"language_after", GetLocaleLanguageCode(_localLanguage)}});
    }
    UIManager::Instance().Pop();
}

void LanguageDialog::Close() {
    AudioManager::Instance().PlayButtonClick();
    UIManager::Instance().Pop();
}

}  // namespace vialto::game
