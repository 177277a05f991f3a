#pragma once

#include <boost/describe/enum.hpp>

#include "framework/runtime/api.hpp"

namespace vialto::nimbra {

struct Vibrator {
    enum class HapticMode { Light, Medium, Heavy };
    BOOST_DESCRIBE_NESTED_ENUM(HapticMode, Light, Medium, Heavy)
};

/// The haptics package. Calls that vibrate answer whether the device did. Main thread only.
class IVibration : public virtual IAPI {
public:
    virtual bool Haptic(Vibrator::HapticMode mode) = 0;
    virtual bool HasVibrator() = 0;
    virtual bool HasAmplitudeControl() = 0;
    /// Plays the level at this index of `VibrationSettings`. False if there is none.
    virtual bool VibrateCustomLevel(int level) = 0;
    virtual void Cancel() = 0;
};

}  // namespace vialto::nimbra
