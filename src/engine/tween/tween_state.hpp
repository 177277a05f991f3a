#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/tween.hpp"

namespace vialto {

/// What a `Tween` refers to. Internal to engine/tween.
struct TweenState {
    using Apply = std::function<void(float)>;
    enum class Status { Active, Completed, Killed };

    struct Step {
        Seconds at;
        std::shared_ptr<TweenState> tween;
    };

    /// Delay and loops included.
    Seconds Span() const;
    bool IsActive() const { return status == Status::Active && life.IsAlive(); }

    /// Shows the moment `time`, which a looping sequence may also move backwards, and runs the callbacks passed on the
    /// way forwards. A negative time is "not yet started".
    void Seek(Seconds time);

    /// Drops everything that it holds, so that a handle which outlives it keeps nothing alive.
    void End(Status outcome);

    const Mortal* target = nullptr;
    Lifetime life;
    Seconds length{};
    Seconds delay{};
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool nested = false;
    Status status = Status::Active;

    std::function<Apply()> begin;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::optional<TaskSource<>> completion;

    std::vector<Step> steps;
    Seconds lastAppendedAt{};

    /// The time given to the last `Seek`.
    Seconds position{-1};

private:
    void Show(int64_t loop, double share);
    void SeekSteps(Seconds time);

    Apply _apply;
    int64_t _loop = 0;
    Seconds _stepTime{-1};
    bool _started = false;
    bool _atEnd = false;
};

}  // namespace vialto
