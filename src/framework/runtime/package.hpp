// The bases of every package. `GameContext` owns packages for the process; they live on the main thread.
#pragma once

#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/logging/logger.hpp"
#include "framework/runtime/api.hpp"
#include "framework/runtime/life_cycle.hpp"

namespace vialto::nimbra {

class AbstractPackage : public virtual IPackageAPI, public virtual IAwaitInit, public LifeCycle {
public:
    /// Starts the package unless it is starting or ready. One that failed starts again.
    void Init() final;
    Task<InitResult> InitTask() override { return InitOutcome(); }

    bool AutoInit() const override { return true; }
    bool Enable() const override { return true; }

    /// Null for a package that writes no lines.
    virtual const ILogger* Logger() const = 0;

protected:
    /// The package's own start, which sets `Initialized` or `InitializeFailed` when it knows. An exception, before or
    /// after a wait, is logged and means `InitializeFailed`.
    virtual Task<> InitAsync() = 0;
    /// After each start, as soon as `InitAsync` has reached its first wait.
    virtual void PostInitialized() {}
    /// After each accepted `SetStatus`, even one that repeats the status.
    virtual void OnStatusChanged(Status /*status*/) {}

    void SetStatus(Status status) final;
    /// Writes through `Logger`, if there is one.
    void Log(std::string_view message, LogLevel level) const final;
};

/// A package that starts the extensions which name it, once it is ready itself.
class PackageModule : public AbstractPackage {
protected:
    void PostInitialized() override;

private:
    Task<> StartExtensions();
};

/// A module whose switches and log level come from its settings, a `PackageModuleSettings<T>`.
template <class T>
class PackageModuleBenchmark : public PackageModule {
public:
    T& PackageSettings() const { return _settings; }

    bool AutoInit() const override { return _settings.AutoInit; }
    bool Enable() const override { return _settings.Enable; }

    /// Never null. Made on first use, because the id isn't known while this base is constructed.
    const ILogger* Logger() const override {
        if (!_logger) _logger = LogUtils::ProvideLogger(this, _level);
        return &*_logger;
    }

private:
    T& _settings = T::LoadSettings();
    LogLevel _level = _settings.LogLevel;
    mutable std::optional<nimbra::Logger> _logger;
};

template <class T>
using PackageModuleBenchmark2 = PackageModuleBenchmark<T>;

class PackageExtension : public AbstractPackage, public virtual IPackageExtension {
public:
    std::optional<std::string> PackageId() const override { return std::nullopt; }
};

/// An extension that hosts services by interface, and is ready when all its enabled ones are.
class PackageExtensionServiceProvider : public PackageExtension {
public:
    /// The service filed under `T`, or null.
    template <class T>
    T* GetService() const {
        return dynamic_cast<T*>(FindService(typeid(T)));
    }

protected:
    /// The services to host, which the derived class owns. A later one replaces an earlier one of the same API.
    virtual std::vector<IProviderService*> ProviderService() = 0;
    /// The extension's own start, which runs before its services'.
    virtual Task<> OnInitialize() = 0;

private:
    Task<> InitAsync() final;
    void FileServices();
    IProviderService* FindService(std::type_index api) const;

    std::vector<IProviderService*> _services;
};

}  // namespace vialto::nimbra
