/*
 * Checks which object the settings store returns after loading, registering and replacing, in what
 * order it lists them, and how settings are written as text. The BOOST_DESCRIBE_STRUCT lists give
 * the text form the members to go through, including those of nested settings.
 */
#include "framework/runtime/settings.hpp"

#include <gmock/gmock.h>

#include "framework/runtime/core_setting.hpp"
#include "support/framework_test.hpp"

namespace vialto::nimbra {
namespace {

struct Account final : PackageServiceSettings<Account> {
    std::string Token = "hunter2";
    // Fields named here are masked in the text form, even when the object sits in a list of
    // another setting.
    static constexpr std::string_view kSecretFields[] = {"Token"};
};
BOOST_DESCRIBE_STRUCT(Account, (PackageServiceSettings<Account>), (Token))

struct ShopSetting final : PackageModuleSettings<ShopSetting> {
    // One default Account: an int can't become an Account, so the 1 is taken as the vector's size.
    std::vector<Account> Accounts{1};
    std::optional<int> Limit;
};
BOOST_DESCRIBE_STRUCT(ShopSetting, (PackageModuleSettings<ShopSetting>), (Accounts, Limit))

using SettingsTest = test::FrameworkTest;

TEST_F(SettingsTest, TypesStandInTheOrderOfTheirFirstRegistrationAndAReplacedObjectStaysUsable) {
    ShopSetting& loaded = ShopSetting::LoadSettings();
    EXPECT_EQ(&ShopSetting::LoadSettings(), &loaded);
    SettingStore::RegisterSettings(std::make_shared<CoreSetting>());
    // A null pointer registers nothing, which is why the log below has a single line for
    // ShopSetting.
    SettingStore::RegisterSettings(std::shared_ptr<ShopSetting>());
    const auto shop = std::make_shared<ShopSetting>();
    SettingStore::RegisterSettings(shop);
    const auto core = std::make_shared<CoreSetting>();
    SettingStore::RegisterSettings(core);

    // The type that was only loaded before takes the place of its registration; a replacement keeps its place.
    std::vector<const ISettings*> ours;
    for (const ISettings* settings : SettingStore::GetAllSettings()) {
        if (settings->TypeName() == "ShopSetting" || settings->TypeName() == "CoreSetting") ours.push_back(settings);
    }
    EXPECT_THAT(ours, testing::ElementsAre(core.get(), shop.get()));
    EXPECT_EQ(&ShopSetting::LoadSettings(), shop.get());
    // The replaced object has to outlive its replacement, since callers may still hold the
    // reference.
    EXPECT_TRUE(loaded.AutoInit);
    EXPECT_EQ(Logged("注册Settings配置：ShopSetting"), 1);
}

TEST_F(SettingsTest, TextFormsNameFlagsAndMaskSecretsAtAnyDepth) {
    ShopSetting shop;
    EXPECT_EQ(shop.ToString(), "AutoInit: True\n Enable: True\nLogLevel: All\n Debug: False");

    // 30 is 2 + 4 + 8 + 16, four flags at once, and the text names four levels for it.
    shop.LogLevel = static_cast<LogLevel>(30);
    // The qualified call picks the base version, which goes on to the type's own members;
    // ShopSetting's usual text stops after the four common ones.
    EXPECT_EQ(shop.ISettings::ToString(),
              "AutoInit: True\nEnable: True\nLogLevel: Info, Warn, Error, Fatal\nDebug: False\n"
              "Accounts: [{Enable: True, Token: " +
                  Mask("hunter2") + "}]\nLimit: null");
}

}  // namespace
}  // namespace vialto::nimbra
