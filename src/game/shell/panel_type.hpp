#pragma once

#include <boost/describe/enum.hpp>

namespace vialto::game {

// Every dialog and full-screen panel. Its prefab has the address "Panel/" and its name.
BOOST_DEFINE_ENUM_CLASS(PanelType, Setting, Privacy, Victory, SpecialEntry, SpecialQuit, ScoreGuide, SkinShop,
                        SkinShop_New, SkinReward, GetCoin, Language, Home, StartBanner, VictoryBanner, BuyProp, Chest)

}  // namespace vialto::game
