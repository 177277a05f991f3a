#pragma once

#include <limits>

#include "game/data/stored_config.hpp"
#include "localization/local_language.hpp"

namespace vialto::game {

/// Progress, language, wallet and one-time flags. Change the wallet through `PropSettings`, which tells the screens.
class UserConfig final : StoredConfig {
public:
    static constexpr int kDefaultRevokeCount = 5;
    static constexpr int kDefaultBottleCount = 2;
    /// The highest level index there can be: the level after it, and its number, must still be an int.
    static constexpr int kLastLevelIndex = std::numeric_limits<int>::max() - 1;

    UserConfig();

    /// Earlier versions kept the progress in the platform's preferences. Gives both stores the higher of the two.
    void ReconcileLegacyLevel();

    // Whatever is stored, levels read from 0 to `kLastLevelIndex`, and counts from 0 up; a count stops at the top.

    /// The highest unlocked normal level, as an index from 0.
    int MaxNormalLevel() const;
    void SetMaxNormalLevel(int index);

    // Level numbers, from 1; 0 before the first.
    int LastArrivedNormalLevel() const;
    int LastArrivedSpecialLevel() const;
    int LastPassedNormalLevel() const;
    int LastPassedSpecialLevel() const;
    void SetLastArrivedNormalLevel(int level);
    void SetLastArrivedSpecialLevel(int level);
    void SetLastPassedNormalLevel(int level);
    void SetLastPassedSpecialLevel(int level);

    /// The player's choice; until there is one, the device's language if the game has it, else English.
    localization::LocalLanguage LocaleLanguage() const;
    void SetLocaleLanguage(localization::LocalLanguage language);

    // Every change of the wallet refuses a count of 0 or less. None checks the balance.

    int GetGoldCount() const;
    void AddGold(int count);
    void ReduceGold(int count);

    int GetRevokeCount() const;
    void AddRevokeCount(int count, int countFromAd);
    /// Props that an ad granted go first. True if there were any.
    bool ReduceRevokeCount(int count);

    int GetTubeCount() const;
    int GetTubeFromAdCount() const;
    void AddTubeCount(int count, int countFromAd);
    /// As `ReduceRevokeCount`.
    bool ReduceBottleCount(int count);

    /// The wins it takes to open a chest.
    static constexpr int ChestLevel() { return 8; }
    /// The wins counted towards the next chest.
    int GetChestLevel() const;
    /// Counts a win; the one that opens the chest starts again from 0.
    void UpdateChestLevel();
    /// The chests that wins have filled and the player has not claimed yet: each stays until it is paid.
    int UnclaimedChests() const;
    void AddUnclaimedChest();
    /// One unclaimed chest has been paid.
    void ClaimChest();

    bool IsFirstOpen() const;
    /// Records that the first launch has happened.
    void SetFirstOpen();
    /// The player accepted the privacy dialog.
    bool IsPassWelcome() const;
    void SetPassWelcome(bool accepted);
    /// The player gave five stars in the rating dialog.
    bool IsScoreGuide() const;
    void SetScoreGuide();

private:
    void MirrorLevelOnceStored();

    struct Prop;
    static const Prop kRevoke;
    static const Prop kBottle;

    void ChangeGold(int count, int sign);
    void AddProps(const Prop& prop, int count, int countFromAd);
    bool ReduceProps(const Prop& prop, int count);
    void SendOnPropChanged() const;
};

}  // namespace vialto::game
