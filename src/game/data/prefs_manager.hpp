#pragma once

#include <boost/describe/enum.hpp>

namespace vialto::game {

/// The few values that the game keeps in the platform's preferences rather than in its archives. Main thread only.
class PrefsManager {
public:
    /// How the app was closed during an interstitial in an earlier run. Analytics receive these names.
    enum class AdKillSceneEnum { none, long_watch_kill, short_watch_repeat_kill };
    BOOST_DESCRIBE_NESTED_ENUM(AdKillSceneEnum, none, long_watch_kill, short_watch_repeat_kill)

    /// The highest unlocked level's index, where earlier versions kept it.
    static int Userlevel();
    static void SetUserlevel(int index);

    /// The level at which the app was last closed during an interstitial; -1 if it never was.
    static int AdKilledLevel();
    static void SetAdKilledLevel(int level);
    static int AdKilledCount();
    static void SetAdKilledCount(int count);

    /// Not stored: every launch starts with `none`.
    static AdKillSceneEnum Ad_Kill_Scene() { return _adKillScene; }
    static void SetAdKillScene(AdKillSceneEnum scene) { _adKillScene = scene; }
    /// There is a scene, and the player is in the experiment's group that is spared the ad a second time.
    static bool IsAdKilled();

private:
    static inline AdKillSceneEnum _adKillScene = AdKillSceneEnum::none;
};

}  // namespace vialto::game
