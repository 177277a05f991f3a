/*
 * Changes the player's gold, undo and tube counts in the profile and tells the rest of the game.
 * Each change follows one pattern: note the old amount, update the profile, then post the new
 * total if the change is positive and `immediate`. Callers get the old amount back. Gaining gold
 * also sends an analytics event.
 */
#include "game/data/prop_settings.hpp"

#include "game/data/analysis_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/level_in_play.hpp"
#include "game/data/ui_event_handler.hpp"

namespace vialto::game {
namespace {

UserConfig& Config() {
    return GameArchive::Instance().UserConfig();
}

void Announce(UIEventID id, int amount) {
    // The amount is the new total, not the change, so the profile must be updated before this is
    // called.
    UIEventHandler::Instance().PostEvent(id, amount);
}

}  // namespace

int PropSettings::GoldAmount() {
    return Config().GetGoldCount();
}

int PropSettings::TubeAmount() {
    return Config().GetTubeCount();
}

int PropSettings::RevokeAmount() {
    return Config().GetRevokeCount();
}

int PropSettings::GetGold(int value, const std::string& page, const std::string& from, bool /*isAd*/, bool immediate) {
    const int before = GoldAmount();
    Config().AddGold(value);
    // Doesn't depend on `immediate`: a gain whose display is put off is still reported right away.
    if (value > 0) SendAddCoin(page, from);
    // Without `immediate` the profile has already changed but no event is posted, so showing the
    // new total is left to the caller.
    if (value > 0 && immediate) Announce(UIEventID::OnCoinUpdate, GoldAmount());
    return before;
}

int PropSettings::UseGold(int value, const std::string& /*from*/, bool immediate) {
    const int before = GoldAmount();
    Config().ReduceGold(value);
    if (value > 0 && immediate) Announce(UIEventID::OnCoinUpdate, GoldAmount());
    return before;
}

int PropSettings::GetPropRevoke(int value, const std::string& /*from*/, bool isAd, bool immediate) {
    const int before = RevokeAmount();
    // The second argument is how many of the added ones came from an ad: 3 from an ad pass (3, 3),
    // 3 from elsewhere pass (3, 0).
    Config().AddRevokeCount(value, isAd ? value : 0);
    if (value > 0 && immediate) Announce(UIEventID::OnPropRevokeUpdate, RevokeAmount());
    return before;
}

PropSettings::PropUse PropSettings::UsePropRevoke(int value, const std::string& /*from*/, bool immediate) {
    // Braced initializers run from left to right, so `before` is read ahead of the reduction.
    // Swapping the two members would make it the amount left over.
    const PropUse use{.before = RevokeAmount(), .wasFromAd = Config().ReduceRevokeCount(value)};
    if (value > 0 && immediate) Announce(UIEventID::OnPropRevokeUpdate, RevokeAmount());
    return use;
}

int PropSettings::GetPropAddTube(int value, const std::string& /*from*/, bool isAd, bool immediate) {
    const int before = TubeAmount();
    Config().AddTubeCount(value, isAd ? value : 0);
    if (value > 0 && immediate) Announce(UIEventID::OnPropTubeUpdate, TubeAmount());
    return before;
}

PropSettings::PropUse PropSettings::UsePropTube(int value, const std::string& /*from*/, bool immediate) {
    // Depends on the same order as `UsePropRevoke`: the count is read first, then reduced.
    const PropUse use{.before = TubeAmount(), .wasFromAd = Config().ReduceBottleCount(value)};
    if (value > 0 && immediate) Announce(UIEventID::OnPropTubeUpdate, TubeAmount());
    return use;
}

void PropSettings::SendAddCoin(const std::string& page, const std::string& from) {
    // Outside a level the fallbacks apply: with highest index 11, the event carries activity 0,
    // "classic" and level 12.
    const LevelMode mode = LevelInPlay::LevelMode();
    AnalysisManager::SendNormalEvent("add_coin_success",
                                     {{"activity_id", GameControllerExtension::ToActivityID(mode)},
                                      {"activity_name", GameControllerExtension::ToActivityName(mode)},
                                      {"levelid", LevelInPlay::LevelIndex()},
                                      {"rank_lid", LevelInPlay::RankLid()},
                                      {"page", page},
                                      {"from", from}});
}

}  // namespace vialto::game
