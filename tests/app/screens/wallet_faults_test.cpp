// Each action of the player that changes the wallet, with one file operation after another going wrong: the next
// launch finds the action whole or not at all, and the game, which lives on, stores it whole.
#include <gmock/gmock.h>

#include <functional>
#include <iostream>
#include <map>
#include <ostream>

#include "base/enum_names.hpp"
#include "framework/archive/archive_batch.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/data_client.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/prop_settings.hpp"
#include "game/shell/timer_controller.hpp"
#include "game/ui/shop/buy_prop_dialog.hpp"
#include "game/ui/shop/get_coin_dialog.hpp"
#include "support/faulty_disk.hpp"
#include "support/frames.hpp"
#include "support/screen_test.hpp"
#include "support/ui_robot.hpp"

namespace vialto::test {
namespace {

using namespace game;
namespace fs = std::filesystem;

/// What the actions change, in two files.
struct Wallet {
    friend bool operator==(const Wallet&, const Wallet&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Wallet& wallet) {
        return out << wallet.coins << " coins, " << wallet.tubes << " tubes of which " << wallet.tubesFromAds
                   << " from ads, " << (wallet.coolingDown ? "cooling down" : "free coins ready");
    }

    int coins = 0;
    int tubes = 0;
    int tubesFromAds = 0;
    bool coolingDown = false;
};

class WalletOnAFaultyDisk : public ScreenTest, public testing::WithParamInterface<Fault> {
protected:
    WalletOnAFaultyDisk() {
        // Between the changes of one action, the archives' thread may write what it has been given so far, as it can
        // at any moment: the test lets it, so that a batch is all that keeps the changes together.
        Analytics().onProperty = [this](const std::string& key) {
            if (key == "resource_hold") nimbra::ArchiveIo::WaitFor(Profile("key_user_config"));
        };
    }

    ~WalletOnAFaultyDisk() override {
        for (const auto& [outcome, count] : _outcomes) std::cout << outcome << ": " << count << "\n";
    }

    Path Profile(const std::string& archive) const { return DataFolder() / "Preferences" / (archive + ".prefs"); }

    /// What the game holds.
    static Wallet Held() {
        const UserConfig& user = GameArchive::Instance().UserConfig();
        return {PropSettings::GoldAmount(), PropSettings::TubeAmount(), user.GetTubeFromAdCount(),
                TimerController::InGoldCollingDown()};
    }

    /// As the next launch finds it, once it has completed what a batch left.
    Wallet Stored() const {
        const Path launch = DataFolder().parent_path() / "launch";
        fs::remove_all(launch);
        fs::copy(DataFolder(), launch, fs::copy_options::recursive);
        nimbra::ArchiveBatch::CompleteInterrupted(launch);
        const auto records = [&](const std::string& archive) {
            const Path file = launch / "Preferences" / (archive + ".prefs");
            const Path backup = launch / "Preferences" / (archive + ".tmp");
            const auto image = Files::ReadIfExists(fs::exists(backup) ? backup : file);
            return nimbra::DataClient::Bytes2FileHandle(image.value_or("")).dataFromFile;
        };
        const auto user = records("key_user_config");
        const auto count = [&](const char* key, int absent) {
            const auto found = user.find(key);
            return found == user.end() ? absent : std::get<int32_t>(found->second.data);
        };
        return {count("key_gold", 0), count("key_bottle_prop", UserConfig::kDefaultBottleCount),
                count("key_bottle_prop_from_ad", 0), records("key_time_config").contains("key_gold_timer_start")};
    }

    /// Strikes the disk at each file operation of `act` in turn, which changes the wallet as `change` says. `prepare`
    /// readies it on a sound disk, and `settle` lets the screens settle afterwards.
    void StrikeEveryOperation(const std::function<void()>& prepare, const std::function<void()>& act,
                              const std::function<Wallet(Wallet)>& change, const std::function<void()>& settle = {}) {
        for (int operation = 0;; ++operation) {
            SCOPED_TRACE(operation);
            prepare();
            Workers::WaitIdle();
            const Wallet before = Stored();
            ASSERT_EQ(before, Held());

            const auto disk = std::make_shared<FaultyDisk>(GetParam(), operation, DataFolder());
            Files::Use(disk);
            act();
            Workers::WaitIdle();
            Files::Use(nullptr);
            const Wallet found = Stored();
            const Wallet after = change(before);
            ASSERT_EQ(Held(), after);
            ++_outcomes[found == after ? "whole" : found == before ? "not at all" : "split"];
            EXPECT_THAT(found, testing::AnyOf(after, disk->HasStruck() ? before : after));

            // The game lives on, and writes again what it still owes.
            if (settle) settle();
            nimbra::ArchiveIo::RetryOwed();
            Workers::WaitIdle();
            ASSERT_EQ(Stored(), after);
            if (!disk->HasStruck()) {
                EXPECT_GT(operation, 3);
                return;
            }
        }
    }

private:
    std::map<std::string, int> _outcomes;
};

TEST_P(WalletOnAFaultyDisk, FreeCoinsComeWithTheirCooldownOrNotAtAll) {
    ShowHome(3);
    Press("shop");
    RunFor(500ms);
    const auto prepare = [] {
        if (TimerController::InGoldCollingDown()) TimerController::EndCountdown();
        Press("coins");
        RunFor(600ms);
        Press("get_coins");
    };
    const auto grant = [](Wallet wallet) {
        wallet.coins += GetCoinDialog::kGoldAmount;
        wallet.coolingDown = true;
        return wallet;
    };
    StrikeEveryOperation(prepare, [this] { Ads().Reward(); }, grant, [] { RunFor(3s); });
}

TEST_P(WalletOnAFaultyDisk, APropKeepsItsShareFromAdsWhenGainedAndWhenUsed) {
    ShowHome(3);
    const auto gain = [](Wallet wallet) {
        ++wallet.tubes;
        ++wallet.tubesFromAds;
        return wallet;
    };
    StrikeEveryOperation([] {}, [] { PropSettings::GetPropAddTube(1, "game", true, true); }, gain);

    const auto use = [](Wallet wallet) {
        --wallet.tubes;
        --wallet.tubesFromAds;
        return wallet;
    };
    StrikeEveryOperation([] { PropSettings::GetPropAddTube(1, "game", true, true); },
                         [] { PropSettings::UsePropTube(1, "game", true); }, use);
}

TEST_P(WalletOnAFaultyDisk, PropsBoughtWithCoinsComeWithTheirPriceOrNotAtAll) {
    constexpr int kPrice = 100;
    constexpr int kTubes = 2;
    EnterLevel(3);
    const auto prepare = [] {
        PropSettings::GetGold(kPrice, "game", "test", false, true);
        Open(PanelType::BuyProp,
             [](BasePanel& panel) { panel.As<BuyPropDialog>().Init(PropType::Tube, kTubes, kPrice); });
    };
    const auto buy = [](Wallet wallet) {
        wallet.coins -= kPrice;
        wallet.tubes += kTubes;
        return wallet;
    };
    StrikeEveryOperation(prepare, [] { Press("buy"); }, buy, [] { RunFor(1s); });
}

INSTANTIATE_TEST_SUITE_P(, WalletOnAFaultyDisk, testing::ValuesIn(EnumValues<Fault>()),
                         [](const auto& test) { return EnumName(test.param); });

}  // namespace
}  // namespace vialto::test
