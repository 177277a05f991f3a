#pragma once

#include "game/data/analysis_archive.hpp"
#include "game/data/configs.hpp"
#include "game/data/dynamic_archive.hpp"
#include "game/data/shop_config.hpp"
#include "game/data/singleton.hpp"
#include "game/data/user_config.hpp"

namespace vialto::game {

/// Everything the game remembers about the player. The first use opens all its archives. Main thread only, as are all
/// its parts.
class GameArchive final : public Singleton<GameArchive> {
public:
    game::UserConfig& UserConfig() { return _user; }
    game::SettingConfig& SettingConfig() { return _setting; }
    game::ShopConfig& ShopConfig() { return _shop; }
    game::TimeConfig& TimeConfig() { return _time; }
    game::VersionConfig& VersionConfig() { return _version; }
    game::AnalysisArchive& AnalysisArchive() { return _analysis; }
    game::DynamicArchive& DynamicArchive() { return _dynamic; }

    /// Writes the per-level counters. Everything else saves itself as it changes.
    void Save() { _analysis.SaveArchives(); }

private:
    friend Singleton;
    GameArchive();

    game::UserConfig _user;
    game::SettingConfig _setting;
    game::ShopConfig _shop;
    game::TimeConfig _time;
    game::VersionConfig _version;
    game::AnalysisArchive _analysis{_user};
    game::DynamicArchive _dynamic;
};

}  // namespace vialto::game
