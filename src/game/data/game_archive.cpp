#include "game/data/game_archive.hpp"

namespace vialto::game {

GameArchive::GameArchive() {
    // Last, because it reports to analytics, whose listeners may read any part of the profile.
    _user.ReconcileLegacyLevel();
}

}  // namespace vialto::game
