#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/runtime/package.hpp"

namespace vialto::nimbra {

/// The part of `PackageService` that doesn't depend on the owner's type.
class ServiceBase : public virtual IService, public LifeCycle {
public:
    /// Starts the service if it is enabled, and idle or failed. A start that fails doesn't throw.
    void Init() final;

    /// Names the service in its owner's log: its type's name unless overridden.
    virtual std::string ServiceTag() const;

protected:
    explicit ServiceBase(const AbstractPackage& owner) : _owner(owner) {}

    /// The service's own start, which sets `Initialized` or `InitializeFailed` when it knows. An exception, before or
    /// after a wait, is logged and means `InitializeFailed`.
    virtual Task<> OnInitializing() = 0;

    /// Ignores the status that it already has.
    void SetStatus(Status status) override;
    /// Writes "|tag:message" through the owner's logger.
    void Log(std::string_view message, LogLevel level) const override;

private:
    const AbstractPackage& _owner;
};

/// A part of package `T` with a life cycle of its own. The package owns it.
template <class T>
class PackageService : public ServiceBase {
public:
    explicit PackageService(T& module) : ServiceBase(module), _module(module) {}

    T& MainModule() const { return _module; }

private:
    T& _module;
};

/// A service that provider `T` files under `Api`, whose `InitTask` follows its status.
template <class T, class Api>
class HostedService : public PackageService<T>, public virtual IProviderService {
public:
    using PackageService<T>::PackageService;

    std::type_index API() const override { return typeid(Api); }

    Task<> InitTask() override {
        if (co_await this->InitOutcome() == InitResult::Failure) {
            throw std::runtime_error(this->ServiceTag() + " failed to initialize.");
        }
    }
};

}  // namespace vialto::nimbra
