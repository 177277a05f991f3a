#pragma once

#include <set>

#include "mediation/testmode/editor_ad_client_bridge.hpp"

namespace vialto::admux {

class FullScreenComponent;

/// A simulated interstitial or rewarded ad: a page on which the tester can click, close, or make the show fail.
class EditorFullScreenAdClientBridge final : public BaseEditorAdClientBridge {
public:
    explicit EditorFullScreenAdClientBridge(IBridgedAdClient& adClient) : BaseEditorAdClientBridge(adClient) {}
    ~EditorFullScreenAdClientBridge() override;

    /// Throws `std::logic_error`.
    void LoadAd(const std::string& unitId, AdSize adSize, AdPosition adPosition) override;
    void LoadAd(const std::string& unitId) override;
    bool IsReady(const std::string& unitId) const override;
    void Show(const std::string& unitId) override;
    /// Throws `std::logic_error`.
    void Hide(const std::string& unitId) override;
    void Destroy(const std::string& unitId) override;

private:
    bool PrepareAd(const std::string& unitId) override;
    void CreatePage(const std::string& unitId);

    Handle<FullScreenComponent> _page;
    std::set<std::string> _readyUnits;
};

}  // namespace vialto::admux
