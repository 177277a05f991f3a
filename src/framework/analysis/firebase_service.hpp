#pragma once

#include <string>

#include "framework/analysis/analysis_service_base.hpp"

namespace vialto::nimbra {

namespace analysis {

/// Passes events and user properties to Firebase Analytics.
class FirebaseService final : public AnalysisServiceBase {
public:
    explicit FirebaseService(AnalysisModule& module);

    Platform GetPlatform() const override { return Platform::Firebase; }
    bool Enable() const override;

private:
    Task<> OnInitializing() override;
    void OnSendEvent(const EventInfo& event) override;
    void OnSetUserProperty(const PropertyInfo& property) override;
};

}  // namespace analysis

/// Firebase's id of this install, which is asked for at most once a run and then kept for good. Main thread only.
struct FirebaseUtility {
    /// Starts the request.
    static void Initialize();

    /// The empty text if Firebase can't give one.
    static Task<std::string> GetFirebaseUserPseudoIdAsync();
};

}  // namespace vialto::nimbra
