#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.hpp"
#include "base/json.hpp"
#include "base/mortal.hpp"
#include "base/task.hpp"
#include "desktop/phone.hpp"

namespace vialto::desktop {

/// How one call is to be answered, by the device file's "faults".
struct Conduct {
    enum class Mode { Normal, Silent, Failing };

    Mode mode = Mode::Normal;
    Seconds delay{};
};

/// Base of what stands in for an outside service. Its service name is its section in the device file, and its name in
/// the journal and under "faults". The protected members may be used from any thread.
///
///     void Fetch(std::function<void(bool)> done) override {
///         Record("fetch", {{"attempt", ++_attempts}});
///         Answer("fetch", 200ms, [this, done](bool works) { done(works && ThePhone().IsOnline()); });
///     }
class StandIn : public Mortal {
protected:
    StandIn(Phone& phone, std::string service) : _phone(phone), _service(std::move(service)) {}
    ~StandIn() = default;

    Phone& ThePhone() const { return _phone; }

    /// The value of "<service>.<key>" in the device file, as it is now.
    template <class T>
    T Setting(std::string_view key, T fallback = {}) const {
        return _phone.device.Get<T>(_service + '.' + std::string(key), std::move(fallback));
    }

    void Record(std::string_view call, const Json& fields = Json::object()) const;

    Conduct ConductOf(std::string_view call, Seconds usualDelay = {}) const;
    /// For calls that answer at once.
    bool Fails(std::string_view call) const { return ConductOf(call).mode == Conduct::Mode::Failing; }

    /// Calls `answer` on the main thread once the call's delay is over, with false if the call is to fail. It never
    /// does so inside this call, if the call is silent, or once this stand-in is gone.
    void Answer(std::string_view call, Seconds usualDelay, std::function<void(bool works)> answer) const;
    /// As `Answer`, for a coroutine on the main thread.
    Task<bool> Ask(std::string_view call, Seconds usualDelay) const;

private:
    Phone& _phone;
    const std::string _service;
    mutable std::mutex _mutex;
    mutable std::vector<std::function<void(bool)>> _unanswered;
};

}  // namespace vialto::desktop
