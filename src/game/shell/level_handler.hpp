#pragma once

#include <memory>
#include <vector>

#include "game/data/singleton.hpp"

namespace vialto::game {

// Levels are given as the index of the current normal level, from 0.

class ILevelArriver {
public:
    virtual ~ILevelArriver() = default;
    virtual void OnLevelArrived(int level) = 0;
};

class ILevelPasser {
public:
    virtual ~ILevelPasser() = default;
    /// Whether it acted.
    virtual bool OnLevelPassed(int level) = 0;
};

/// Asks for a rating when the fourth level is won.
class ScoreGuidePasser final : public ILevelPasser {
public:
    bool OnLevelPassed(int level) override;
};

/// Tells features of a level's start and win, so that the puzzle needn't know them. The rating prompt is built in;
/// the app adds the skin offer.
class LevelHandler final : public Singleton<LevelHandler> {
public:
    /// Offers opened at a level's start and not yet answered. The level's entry waits for 0.
    static inline int OperationCount = 0;

    void RegisterLevelArriver(std::shared_ptr<ILevelArriver> arriver);
    void UnregisterLevelArriver(const std::shared_ptr<ILevelArriver>& arriver);
    void RegisterLevelPasser(std::shared_ptr<ILevelPasser> passer);
    void UnregisterLevelPasser(const std::shared_ptr<ILevelPasser>& passer);

    /// Each calls its hooks in the order they were registered.
    void OnLevelArrived(int level);
    void OnLevelPassed(int level);

private:
    friend class Singleton<LevelHandler>;
    LevelHandler();

    std::vector<std::shared_ptr<ILevelPasser>> _levelPassers;
    std::vector<std::shared_ptr<ILevelArriver>> _levelArrivers;
};

}  // namespace vialto::game
