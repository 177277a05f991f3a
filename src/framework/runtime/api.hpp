// The interfaces of packages and services. A package's own API derives from them virtually:
//
//     class IRemoteConfig : public virtual IAPI, public virtual IStatus { ... };
#pragma once

#include <optional>
#include <string>
#include <typeindex>

#include <boost/describe/enum.hpp>

#include "base/task.hpp"

namespace vialto::nimbra {

BOOST_DEFINE_ENUM_CLASS(Status, Idle, Initializing, Initialized, InitializeFailed)
BOOST_DEFINE_ENUM_CLASS(InitResult, Success, Failure)

/// What `GameContext::Resolve` can find.
class IAPI {
public:
    virtual ~IAPI() = default;
    virtual void Init() = 0;
};

class IPackageAPI : public virtual IAPI {
public:
    virtual bool AutoInit() const = 0;
    virtual bool Enable() const = 0;
    virtual std::string Id() const = 0;
};

class IPackageExtension : public virtual IPackageAPI {
public:
    /// The id of the module that starts it. Without one it is a top-level package.
    virtual std::optional<std::string> PackageId() const = 0;
};

class IStatus {
public:
    virtual ~IStatus() = default;
    virtual Status CurrentStatus() const = 0;
};

class IAwaitInit {
public:
    virtual ~IAwaitInit() = default;

    /// Completes once the start has succeeded or failed, and never throws. It waits for ever for what is never started.
    virtual Task<InitResult> InitTask() = 0;
};

class IService {
public:
    virtual ~IService() = default;
    virtual bool Enable() const = 0;
    virtual void Init() = 0;
};

/// A service of a `PackageExtensionServiceProvider`.
class IProviderService : public virtual IService {
public:
    /// The interface that it is filed under.
    virtual std::type_index API() const = 0;
    /// Completes when the service is ready, and fails if it never will be.
    virtual Task<> InitTask() = 0;
};

}  // namespace vialto::nimbra
