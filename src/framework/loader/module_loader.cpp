/*
 * Advances a chain of modules frame by frame and turns their progress into a fraction for a
 * loading bar. `Start` adds up the weights and hands `Run` to the host context. In each pass `Run`
 * lets `AdvanceModules` start what may start, report what has ended and sum the progress, which it
 * then smooths and raises. It ends when all modules are done and the bar has caught up, or when an
 * error interrupts.
 */
#include "framework/loader/module_loader.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/log.hpp"
#include "engine/scene/wait.hpp"
#include "framework/runtime/app_handler_context.hpp"

namespace vialto::nimbra {
namespace {

/// How much of the total the bar climbs in a frame at a smooth ratio of 1.
constexpr float kStepShare = 0.1f;

constinit bool debugLog = false;

void Write(LogType type, std::string_view message) {
    if (debugLog) Log::Write(type, fmt::format("{}: {}", ModuleLoader::kTag, message));
}

}  // namespace

ModuleLoader::LoaderConfig& ModuleLoader::LoaderConfig::After(std::shared_ptr<Module> module) {
    _modules.push_back(std::move(module));
    return *this;
}

void ModuleLoader::Start(int smoothRatio) {
    if (std::exchange(_started, true)) {
        Log("Module loader already started yet!");
        return;
    }
    // Added up only once, while the passes ask each module again, so a module's weight has to stay
    // constant.
    int total = 0;
    for (const auto& module : _config._modules) total += module->Total();
    IContext::HostContext().StartFrameStepRoutine(Run(total, smoothRatio));
}

Task<> ModuleLoader::Run(int total, int smoothRatio) {
    const auto whole = static_cast<float>(total);
    // For a total of 200 and a ratio of 2 the step is 10, so the bar needs 20 frames. A step of 0
    // means no smoothing.
    const float step = smoothRatio > 0 ? whole * kStepShare / static_cast<float>(smoothRatio) : 0;
    const Lifetime life = Life();
    float target = 0;
    float shown = 0;
    for (Pass pass = AdvanceModules(); pass.outcome != Outcome::Interrupted; pass = AdvanceModules()) {
        const bool finished = pass.outcome == Outcome::Finished;
        // The maximum keeps the bar from going back if a module reports less progress than before.
        target = std::max(target, static_cast<float>(finished ? total : pass.loaded));
        shown = step > 0 ? std::min(target, shown + step) : target;
        // Without any weight there is nothing to divide by, so the fraction is 0 until the modules
        // finish and then 1.
        ProgressCallback.Raise(total > 0 ? shown / whole : static_cast<float>(finished));
        // A progress handler may destroy the loader, after which no member may be touched.
        if (!life.IsAlive()) co_return;
        // Finished modules alone don't end the loop: the passes go on until the smoothed value
        // reaches the target.
        if (finished && shown >= target) break;
        co_await EndOfFrame();
    }
    CompletedCallback.Raise();
}

ModuleLoader::Pass ModuleLoader::AdvanceModules() {
    Pass pass;
    const Module* previous = nullptr;
    for (const auto& module : _config._modules) {
        // A module that completes within `LoadModule` lets the next one start in this same pass.
        if (!module->IsStarted() && (!previous || previous->IsCompleted())) {
            if (OnModuleStartCallback) Guard([&] { OnModuleStartCallback(*module); });
            module->LoadModule();
        }
        previous = module.get();

        // Read before `IgnoreError`, which turns the error into completion; the end is still
        // reported with the error code.
        const bool failed = module->IsError();
        _errorOccured |= failed;
        if (failed && _config.InterruptedWhenOccurError) {
            ReportEnd(*module, ErrorCode::UnknownError);
            return {Outcome::Interrupted};
        }
        module->IgnoreError();

        if (module->IsCompleted()) {
            pass.loaded += module->Total();
            ReportEnd(*module, failed ? ErrorCode::UnknownError : ErrorCode::Ok);
        } else {
            pass.loaded += module->Progress();
            pass.outcome = Outcome::Unfinished;
        }
    }
    return pass;
}

void ModuleLoader::ReportEnd(Module& module, ErrorCode code) const {
    if (OnModuleEndCallback) Guard([&] { OnModuleEndCallback(module, code); });
}

void ModuleLoader::SetDebugLog(bool enabled) {
    debugLog = enabled;
}

void ModuleLoader::Log(std::string_view message) {
    Write(LogType::Log, message);
}

void ModuleLoader::LogError(std::string_view message) {
    Write(LogType::Error, message);
}

}  // namespace vialto::nimbra
