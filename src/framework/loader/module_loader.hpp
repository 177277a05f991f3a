#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/event.hpp"
#include "framework/loader/module.hpp"

namespace vialto::nimbra {

enum class ErrorCode { Ok, UnknownError };

/// Runs modules one after another and turns their progress into one fraction for the loading bar. It has no time limit,
/// and stops when it is destroyed. Main thread only.
///
///     _loader = ModuleLoader::WithConfig().After(first).After(second).Build();
class ModuleLoader final : public Mortal {
public:
    class LoaderConfig {
    public:
        /// Appends a module, which starts when the one before it has completed.
        LoaderConfig& After(std::shared_ptr<Module> module);
        std::unique_ptr<ModuleLoader> Build() const { return std::make_unique<ModuleLoader>(*this); }

        /// Whether a module's error ends the loading. Otherwise the module counts as completed.
        bool InterruptedWhenOccurError = false;

    private:
        friend class ModuleLoader;
        std::vector<std::shared_ptr<Module>> _modules;
    };

    static constexpr std::string_view kTag = "ModuleLoader";

    static LoaderConfig WithConfig() { return {}; }
    explicit ModuleLoader(LoaderConfig config) : _config(std::move(config)) {}

    /// Makes a first pass now and one at the end of every frame. With a `smoothRatio` of n, the fraction shown takes at
    /// least 10 n frames to fill; with 0 it follows the modules. A loader starts only once.
    void Start(int smoothRatio);

    bool IsErrorOccured() const { return _errorOccured; }

    /// Every pass, with a fraction that never goes down.
    Event<float> ProgressCallback;
    /// Once, also after an interrupting error.
    Event<> CompletedCallback;
    std::function<void(Module&)> OnModuleStartCallback;
    /// In every pass for every module that has ended. The code tells of an error only in the pass that finds it.
    std::function<void(Module&, ErrorCode)> OnModuleEndCallback;

    /// Switches the lines of all loaders and modules, which are off at first.
    static void SetDebugLog(bool enabled);
    static void Log(std::string_view message);
    static void LogError(std::string_view message);

private:
    enum class Outcome { Unfinished, Finished, Interrupted };

    struct Pass {
        Outcome outcome = Outcome::Finished;
        int loaded = 0;
    };

    Task<> Run(int total, int smoothRatio);
    Pass AdvanceModules();
    void ReportEnd(Module& module, ErrorCode code) const;

    const LoaderConfig _config;
    bool _started = false;
    bool _errorOccured = false;
};

}  // namespace vialto::nimbra
