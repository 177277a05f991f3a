#include "desktop/stand_in.hpp"

#include <utility>

#include "base/main_queue.hpp"

namespace vialto::desktop {

void StandIn::Record(std::string_view call, const Json& fields) const {
    _phone.journal.Record(_service, call, fields);
}

Conduct StandIn::ConductOf(std::string_view call, Seconds usualDelay) const {
    const Json faults = _phone.device.At("faults");
    // The most specific name wins whole, without merging: for "push.message", then "push", then
    // "*", a "push.message" entry holding only a delay hides a "fail" under "*".
    for (const std::string& name : {_service + '.' + std::string(call), _service, std::string("*")}) {
        const auto fault = faults.find(name);
        if (fault == faults.end()) continue;
        Conduct conduct{.delay = Seconds(fault->value("delay", usualDelay.count()))};
        const std::string mode = fault->value("mode", "");
        if (mode == "silent") conduct.mode = Conduct::Mode::Silent;
        if (mode == "fail") conduct.mode = Conduct::Mode::Failing;
        return conduct;
    }
    return {.delay = usualDelay};
}

void StandIn::Answer(std::string_view call, Seconds usualDelay, std::function<void(bool works)> answer) const {
    const Conduct conduct = ConductOf(call, usualDelay);
    if (conduct.mode == Conduct::Mode::Silent) {
        // The caller goes on waiting, so what it handed over must stay alive.
        const std::scoped_lock lock(_mutex);
        _unanswered.push_back(std::move(answer));
        return;
    }
    MainQueue::PostAfter(conduct.delay, [life = Life(), conduct, answer = std::move(answer)] {
        if (life.IsAlive()) answer(conduct.mode == Conduct::Mode::Normal);
    }).Detach();
}

Task<bool> StandIn::Ask(std::string_view call, Seconds usualDelay) const {
    const TaskSource<bool> answer;
    // The callback holds its own copy of the source, as it runs after this function has returned.
    Answer(call, usualDelay, [answer](bool works) { answer.SetResult(works); });
    return answer.GetTask();
}

}  // namespace vialto::desktop
