#pragma once

namespace vialto::nimbra {
struct EventInfo;
}

namespace vialto::game {

// What a launch notes in the player's profile.

/// Reports and stores a first launch; on a later one, an upgrade if there was one.
void RecordLaunch();

/// Gives the player the first skin of each kind of which none is worn, or, once the catalog is loaded, of which it
/// lacks the one worn.
void InitSkins();

/// If `event` is the ad library's report that an earlier run was closed during the interstitial after a classic win,
/// notes how; see `PrefsManager::IsAdKilled`.
void RecordKilledAd(const nimbra::EventInfo& event);

}  // namespace vialto::game
