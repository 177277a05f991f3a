#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "base/mortal.hpp"
#include "base/subscription.hpp"
#include "base/workers.hpp"

namespace vialto::desktop {

class LifeCycle;

/// What the ad plug-in and its clients share. Main thread only.
class PluginContext final : public Mortal {
public:
    explicit PluginContext(LifeCycle& lifeCycle) : _lifeCycle(lifeCycle) {}

    void SetSetting(const std::string& group, const std::string& key, std::string value);
    std::optional<std::string> GetSetting(const std::string& group, const std::string& key) const;

    /// Runs `answer` on the plug-in's own thread, after those handed in before it.
    void AnswerOnOwnThread(Workers::Job answer);

    int NextAdNumber() { return ++_adsMade; }

    /// From `CoverApp` until the app has been resumed.
    bool IsFullscreenAdUp() const { return _fullscreenAdUp; }
    void CoverApp();
    /// Resumes the app once it has heard every answer so far.
    void UncoverApp();

private:
    LifeCycle& _lifeCycle;
    std::map<std::pair<std::string, std::string>, std::string> _settings;
    int _adsMade = 0;
    bool _fullscreenAdUp = false;
    Subscription _cover;
    std::optional<SerialQueue> _thread;
};

}  // namespace vialto::desktop
