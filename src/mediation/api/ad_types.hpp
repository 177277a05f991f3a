#pragma once

#include <cstddef>
#include <string>

#include <boost/describe/enum.hpp>

namespace vialto::admux {

enum class AdFormat { UnKnown = -1, Banner = 0, Interstitial = 1, Reward = 2 };
BOOST_DESCRIBE_ENUM(AdFormat, UnKnown, Banner, Interstitial, Reward)

/// An ad network, by its network id. A configuration may name ids that aren't listed.
enum class Platform { CoreFramework = 0, Facebook = 50001, Admob = 50002, Adx = 50025, Applovin = 50027, Aps = 50030 };
BOOST_DESCRIBE_ENUM(Platform, CoreFramework, Facebook, Admob, Adx, Applovin, Aps)

enum class AdPosition { Top = 0, Bottom = 1, Center = 6 };
BOOST_DESCRIBE_ENUM(AdPosition, Top, Bottom, Center)

/// The build target of the native layer.
BOOST_DEFINE_ENUM_CLASS(Target, Android, IOS)

struct TargetExtensions {
    /// "android" or "ios".
    static std::string ToLowerInvariantString(Target target);
};

struct AdFormatName {
    /// "banner", "interstitial" or "reward"; empty for any other value.
    static std::string Name(AdFormat adFormat);
};

/// The size of a banner, in dp.
struct AdSize {
    static const AdSize Banner;
    static const AdSize LeaderBoard;
    static const AdSize MediumRectangle;

    bool IsBannerOrLeaderBoard() const { return *this == Banner || *this == LeaderBoard; }
    bool IsMediumRectangle() const { return *this == MediumRectangle; }
    bool Supported() const { return IsBannerOrLeaderBoard() || IsMediumRectangle(); }

    /// "320x50".
    std::string ToString() const;
    bool operator==(const AdSize&) const = default;

    int width = 0;
    int height = 0;
};

inline constexpr AdSize AdSize::Banner{320, 50};
inline constexpr AdSize AdSize::LeaderBoard{728, 90};
inline constexpr AdSize AdSize::MediumRectangle{300, 250};

}  // namespace vialto::admux
