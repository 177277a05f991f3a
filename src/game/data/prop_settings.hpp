#pragma once

#include <string>

#include <boost/describe/enum.hpp>

namespace vialto::game {

enum class PropType { Gold, Tube, Revoke, Hint };
BOOST_DESCRIBE_ENUM(PropType, Gold, Tube, Revoke, Hint)

/// Where coins and props are gained ("Get") and spent ("Use"). Main thread only.
///
/// Every change gives the amount held before it, for screens to animate from. With `immediate` the new amount is posted
/// on the UI bus; a caller that animates the change posts it itself. A `value` of 0 or less changes, posts and reports
/// nothing. The caller checks the balance before spending. `page` and `from` say where the change comes from.
class PropSettings {
public:
    struct PropUse {
        int before = 0;
        bool wasFromAd = false;  ///< A rewarded ad had granted some of the props held.

        bool operator==(const PropUse&) const = default;
    };

    static int GoldAmount();
    static int TubeAmount();
    static int RevokeAmount();

    static int GetGold(int value, const std::string& page, const std::string& from, bool isAd, bool immediate);
    static int UseGold(int value, const std::string& from, bool immediate);

    static int GetPropRevoke(int value, const std::string& from, bool isAd, bool immediate);
    static PropUse UsePropRevoke(int value, const std::string& from, bool immediate);

    static int GetPropAddTube(int value, const std::string& from, bool isAd, bool immediate);
    static PropUse UsePropTube(int value, const std::string& from, bool immediate);

    /// Reports coins gained to analytics, as `GetGold` does.
    static void SendAddCoin(const std::string& page, const std::string& from);
};

}  // namespace vialto::game
