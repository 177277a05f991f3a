/*
 * Builds consent strings bit by bit, decodes them with TcString, and checks which consent types
 * GoogleConsentModeController then hands to Firebase. The helpers at the top lay out the binary
 * fields and Encode turns them into web-safe Base64. ConsentModeTest puts such a string into the
 * plugin store, runs one update and reads the result from the fake phone's journal. Region and
 * shipped switch must be in place before that update, because both decide whether the string
 * counts at all.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "engine/assets/assets.hpp"
#include "framework/consent/google_consent_mode_controller.hpp"
#include "platform/ad_consent.hpp"
#include "platform/ad_plugin.hpp"
#include "platform/services.hpp"
#include "support/framework_test.hpp"

namespace vialto::nimbra {
namespace {

using Ranges = std::vector<TcString::IdRange>;

// Strings are put together from binary digits.

std::string Flags(const std::vector<int>& ids, size_t width) {
    // Ids start at 1, so id 1 is the first bit. Id 0 or an id above the width makes at() throw
    // instead of writing a wrong bit.
    std::string bits(width, '0');
    for (const int id : ids) bits.at(static_cast<size_t>(id) - 1) = '1';
    return bits;
}

// Sixteen bits for the highest id, a 0 that announces flags, then one flag per vendor up to that
// id.
std::string VendorField(int highest, const std::vector<int>& ids) {
    return fmt::format("{:016b}0", highest) + Flags(ids, static_cast<size_t>(highest));
}

// The 1 after the highest id announces ranges, followed by their number in twelve bits. A single
// id takes 17 bits and a true range 33, so {1}, {754-756}, {760} comes to 29 + 17 + 33 + 17 = 96
// bits.
std::string VendorRanges(int highest, const Ranges& ranges) {
    std::string bits = fmt::format("{:016b}1{:012b}", highest, ranges.size());
    for (const auto [first, last] : ranges) {
        bits += first == last ? fmt::format("0{:016b}", first) : fmt::format("1{:016b}{:016b}", first, last);
    }
    return bits;
}

/// Every field that isn't consent is all ones, as is legitimate interest in vendor 755, so a misread shows.
std::string Encode(const std::vector<int>& purposes, const std::string& vendors, int version = 2) {
    // One restriction, on purpose 2, holding a single entry for vendor 755. It follows the vendor
    // fields, so a reader that runs on too far meets 755 again.
    const std::string oneRestriction = fmt::format("{:012b}{:06b}01{:012b}0{:016b}", 1, 2, 1, 755);
    std::string bits = fmt::format("{:06b}", version) + std::string(146, '1') + Flags(purposes, 24) +
                       std::string(37, '1') + vendors + VendorRanges(755, {{755, 755}}) + oneRestriction;
    // Rounds up to whole bytes, as the loop below takes eight bits at a time: 213 bits would
    // become 216.
    bits.resize((bits.size() + 7) / 8 * 8, '0');
    std::string bytes;
    for (size_t at = 0; at < bits.size(); at += 8)
        bytes += static_cast<char>(std::stoi(bits.substr(at, 8), nullptr, 2));
    std::string text = Base64Encode(bytes);
    // Consent strings use the URL-safe alphabet without padding, which differs from plain Base64
    // in these two characters and the trailing '='.
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    std::erase(text, '=');
    return text;
}

TEST(TcStringTest, ReadsPurposesAndVendorsInBothEncodings) {
    for (const std::string& vendors :
         {VendorField(760, {1, 754, 755, 756, 760}), VendorRanges(760, {{1, 1}, {754, 756}, {760, 760}})}) {
        // The part after the dot is a further segment, which must not disturb the reading of the
        // first.
        const TcString consent = TcString::Decode(Encode({1, 7, 24}, vendors) + ".YAAAAAAAAAAA");
        std::vector<int> purposes;
        std::vector<int> vendorIds;
        // Runs from below the first valid id to far above the highest vendor, 760, so ids out of
        // range must answer false rather than throw.
        for (int id = -1; id < 1000; ++id) {
            if (consent.HasPurposeConsent(id)) purposes.push_back(id);
            if (consent.HasVendorConsent(id)) vendorIds.push_back(id);
        }
        EXPECT_THAT(purposes, testing::ElementsAre(1, 7, 24));
        EXPECT_THAT(vendorIds, testing::ElementsAre(1, 754, 755, 756, 760));
    }
}

TEST(TcStringTest, RefusesDamagedStrings) {
    const std::string vendors = VendorRanges(755, {{700, 755}});
    const std::string good = Encode({1}, vendors);
    // Besides broken text and a wrong version, the list holds a range that runs backwards (755 to
    // 700) and one that passes its declared highest id (755 over 700). The loop below adds the
    // cut-off prefixes, starting with length 0.
    std::vector<std::string> damaged = {
        "====",
        "." + good,
        good + "é",
        Encode({1}, vendors, 1),
        Encode({1}, VendorRanges(755, {{755, 700}})),
        Encode({1}, VendorRanges(700, {{700, 755}})),
        Encode({1}, std::string(16, '1') + '0'),  // Promises 65535 flags.
    };
    // The last two characters may be all filling.
    for (size_t length = 0; length + 2 < good.size(); ++length) damaged.push_back(good.substr(0, length));
    for (const std::string& text : damaged) EXPECT_THROW(TcString::Decode(text), std::invalid_argument) << text;
}

class ConsentModeTest : public test::FrameworkTest {
protected:
    /// Makes the app's resource say that, or leaves it out. Only the first update of a process reads it.
    void ShipSwitch(std::optional<std::string_view> resource) const {
        // Without a resource nothing is written, but a file from an earlier call would stay.
        const Path assets = DataFolder() / "assets";
        std::filesystem::create_directories(assets / "settings");
        if (resource) Files::WriteAtomically(assets / "settings/GoogleConsentModeSettings.json", *resource);
        Assets::SetFolder(assets);
    }

    void LiveIn(std::string_view region) {
        StartPhone(fmt::format(R"({{"consent": {{"region": "{}"}}}})", region));
        // The region counts only once this request has been answered, hence the second of running
        // time. Before that the status is unknown.
        platform::Get<platform::IAdConsent>().UpdateConsentInformation([](const auto&) {});
        test::RunFor(1s);
    }

    /// The types that an update grants, or "unchanged".
    std::string UpdateWith(const std::string& tcString) {
        platform::Get<platform::IAdPluginStore>().PutString("IABTCF_TCString", tcString);
        // Counting first keeps a call from an earlier update from being taken for this one. An
        // update that grants nothing returns an empty list of names, which differs from
        // "unchanged", where no call was made.
        const size_t before = Journal("firebase", "consent").size();
        test::Finish(GoogleConsentModeController::UpdateConsentMode());
        const std::vector<Json> calls = Journal("firebase", "consent");
        if (calls.size() == before) return "unchanged";

        const Json& types = calls.back()["types"];
        EXPECT_EQ(types.size(), 4U);
        std::vector<std::string> granted;
        for (const auto& [type, status] : types.items()) {
            if (status == "Granted") granted.push_back(type);
        }
        // Names keep the journal's order, so kAll and the other expectations must list them in
        // that order.
        return Join(granted, " ");
    }

    static constexpr char kAll[] = "AdStorage AnalyticsStorage AdUserData AdPersonalization";
};

TEST_F(ConsentModeTest, InTheEeaThePurposesAndTheVendorDecide) {
    LiveIn("eea");
    const std::string google = VendorField(755, {755});
    EXPECT_EQ(UpdateWith(Encode({1, 3, 4, 7}, google)), kAll);
    // Dropping purposes shows what depends on them: without 3, AdPersonalization goes; without 1,
    // the other three types go.
    EXPECT_EQ(UpdateWith(Encode({1, 3}, google)), "AdStorage AnalyticsStorage");
    EXPECT_EQ(UpdateWith(Encode({1, 4, 7}, google)), "AdStorage AnalyticsStorage AdUserData");
    EXPECT_EQ(UpdateWith(Encode({3, 4, 7}, google)), "AdPersonalization");
    // All purposes are granted, but only the neighbours of vendor 755 have consent. An update is
    // still sent, and it denies all four types.
    EXPECT_EQ(UpdateWith(Encode({1, 3, 4, 7}, VendorField(756, {754, 756}))), "");
}

TEST_F(ConsentModeTest, AnUnreadableStringIsLoggedAndChangesNothing) {
    LiveIn("eea");
    int errors = 0;
    // The subscription is held in a variable so that it listens through both updates.
    const Subscription log = Log::Listen([&](LogType type, std::string_view) { errors += type == LogType::Error; });
    EXPECT_EQ(UpdateWith(""), "unchanged");
    EXPECT_EQ(UpdateWith("not a consent string"), "unchanged");
    EXPECT_EQ(errors, 2);
}

TEST_F(ConsentModeTest, AnUnknownStatusOrAnotherRegionGrantsEverything) {
    // Neither a purpose nor a vendor has consent, so a grant can't come from the string. The first
    // update runs before LiveIn, while the status is unknown.
    const std::string refusal = Encode({}, VendorField(0, {}));
    EXPECT_EQ(UpdateWith(refusal), kAll);
    LiveIn("other");
    EXPECT_EQ(UpdateWith(refusal), kAll);
}

struct Resource {
    const char* name;
    /// Null for a resource that is missing.
    const char* text;
};

class SwitchedOffTest : public ConsentModeTest, public testing::WithParamInterface<Resource> {};

TEST_P(SwitchedOffTest, SetsNothingForTheRestOfTheProcess) {
    ShipSwitch(GetParam().text ? std::optional<std::string_view>(GetParam().text) : std::nullopt);
    // In this region an active controller grants everything, so "unchanged" can come only from the
    // switch.
    LiveIn("other");
    EXPECT_EQ(UpdateWith(""), "unchanged");
    ShipSwitch(R"({"enableGoogleConsentMode": true})");
    EXPECT_EQ(UpdateWith(""), "unchanged") << "the resource is read once a process";
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(, SwitchedOffTest,
                         testing::Values(Resource{"Off", R"({"enableGoogleConsentMode": false})"},
                                         Resource{"Missing", nullptr}, Resource{"Damaged", R"({"enableGoogle)"}),
                         [](const auto& each) { return each.param.name; });

}  // namespace
}  // namespace vialto::nimbra
