#pragma once

namespace vialto::admux {

class IDeviceRecognizer {
public:
    virtual ~IDeviceRecognizer() = default;
    virtual bool IsPadDevice() const = 0;
};

/// A tablet is a device whose shorter side spans at least 600 dp.
class DefaultDeviceRecognizer final : public IDeviceRecognizer {
public:
    bool IsPadDevice() const override;
};

}  // namespace vialto::admux
