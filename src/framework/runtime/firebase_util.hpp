#pragma once

#include "base/task.hpp"
#include "framework/runtime/api.hpp"

namespace vialto::nimbra {

/// The one check that Firebase is usable, which everybody awaits before their first call to it. Main thread only.
class FirebaseUtil {
public:
    static FirebaseUtil& Instance();

    /// The first call starts the check, which runs after the first frame. All get the same task, which never throws.
    /// `Failure` holds for the rest of the process, even if a repair then succeeds.
    Task<InitResult> Initialize();

    /// True once the check has been started.
    bool IsInitialized() const { return _started; }

private:
    Task<> Check();

    TaskSource<InitResult> _result;
    bool _started = false;
};

}  // namespace vialto::nimbra
