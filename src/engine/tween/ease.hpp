#pragma once

#include <boost/describe.hpp>

namespace vialto {

/// How an animation spreads its progress over its time.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};
BOOST_DESCRIBE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
                    InBack, OutBack, InOutBack, OutElastic, OutBounce)

/// The progress at `time` in [0, 1]: exactly 0 at the start and 1 at the end, though it may
/// overshoot in between.
float Evaluate(Ease ease, float time);

}  // namespace vialto
