#include "desktop/ad_plugin/plugin_context.hpp"

#include "base/main_queue.hpp"
#include "desktop/life_cycle.hpp"

namespace vialto::desktop {

void PluginContext::SetSetting(const std::string& group, const std::string& key, std::string value) {
    _settings[{group, key}] = std::move(value);
}

std::optional<std::string> PluginContext::GetSetting(const std::string& group, const std::string& key) const {
    const auto found = _settings.find({group, key});
    return found == _settings.end() ? std::nullopt : std::optional(found->second);
}

void PluginContext::AnswerOnOwnThread(Workers::Job answer) {
    if (!_thread) _thread.emplace("AdPlugin");
    _thread->Run(std::move(answer));
}

void PluginContext::CoverApp() {
    _fullscreenAdUp = true;
    _cover = _lifeCycle.Cover();
}

void PluginContext::UncoverApp() {
    // The app takes its answers from the main queue, so the resume has to go the same way to arrive behind them.
    AnswerOnOwnThread([context = Handle(this)] {
        MainQueue::Post([context] {
            if (!context) return;
            context->_cover.Reset();
            context->_fullscreenAdUp = false;
        });
    });
}

}  // namespace vialto::desktop
