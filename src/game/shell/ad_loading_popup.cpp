/*
 * Shows a cover with hopping balls and a text while an ad is awaited. Show and Hide switch the
 * cover at once, then leave the showing flag and the callback to a delayed task. Each call takes a
 * new number, which its task compares with the latest.
 */
#include "game/shell/ad_loading_popup.hpp"

#include <utility>

#include "base/task_tools.hpp"
#include "engine/ui/kit/kit.hpp"
#include "game/data/language_settings.hpp"
#include "game/shell/hopping_balls.hpp"

namespace vialto::game {
namespace {

constexpr Seconds kShowTime = 1100ms;
constexpr Seconds kHideTime = 10ms;

}  // namespace

void AdLoadingPopup::OnCreate() {
    const auto content = kit::Backdrop(Object(), theme::kNight.WithAlpha(0.92f)).Hidden();
    AddUi<HoppingBalls>(content, "Balls", 3).At(0, 40);
    _description = kit::Text(content, "", theme::kHeading).At(0, -110);
    _content = content;
}

void AdLoadingPopup::Show(std::function<void()> callback) {
    _description->SetText(LanguageSettings::GetLocalContent("AD_Loading"));
    _content->SetActive(true);
    BecomeShowing(++_calls, std::move(callback));
}

void AdLoadingPopup::Hide(std::function<void()> callback) {
    _content->SetActive(false);
    BecomeHidden(++_calls, std::move(callback));
}

bool AdLoadingPopup::Covers() const {
    // The handle is empty until OnCreate has run, and nothing is covered then.
    return _content && _content->IsActive();
}

Task<> AdLoadingPopup::BecomeShowing(int call, std::function<void()> callback) {
    co_await Sleep(kShowTime);
    // If Hide comes 500 ms after the first Show, the count is 2 when call 1 wakes, so the flag
    // stays false but the callback still runs.
    if (call == _calls) _showing = true;
    if (callback) callback();
}

Task<> AdLoadingPopup::BecomeHidden(int call, std::function<void()> callback) {
    co_await Sleep(kHideTime);
    if (call == _calls) _showing = false;
    if (callback) callback();
}

}  // namespace vialto::game
