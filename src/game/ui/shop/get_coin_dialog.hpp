#pragma once

#include <string>

#include "game/shell/base_panel.hpp"

namespace vialto::game {

/// Offers free coins for a rewarded ad, once a cooldown. It grants nothing itself: after the ad it closes and posts
/// `OnCoinDialogReward`, which the screen below answers with `Grant`.
class GetCoinDialog final : public BasePanel {
public:
    static constexpr int kGoldAmount = 200;
    /// What the coins are wanted for: 0 to 2 are the shop's pages, and a prop is this plus its `PropType`.
    static constexpr int kCoinTypeID = 3;

    /// Pushes the dialog and has it initialised.
    static void Open(int typeID, int itemID, std::string from);
    /// Adds the coins and flies them to `goldPoint`. `page` and `from` go into the report.
    static void Grant(const std::string& page, const std::string& from, const SceneObject& goldPoint);

    /// Throws `std::out_of_range` for an unknown `typeID`.
    void Init(int typeID, int itemID, std::string from);

private:
    void OnCreate() override;

    void OnClickGoldButton();
    void Close();
    void ReportClick(const char* where) const;
    const char* GetTypeStr() const;

    int _typeID = kCoinTypeID;
    int _itemID = 0;
    std::string _from;
};

}  // namespace vialto::game
