#pragma once

#include "mediation/testmode/editor_ad_client_bridge.hpp"

namespace vialto {
class SceneObject;
}

namespace vialto::admux {

/// A simulated banner, which refreshes every ten seconds while it is seen and opens a detail page when tapped.
class EditorBannerAdClientBridge final : public BaseEditorAdClientBridge {
public:
    explicit EditorBannerAdClientBridge(IBridgedAdClient& adClient) : BaseEditorAdClientBridge(adClient) {}
    ~EditorBannerAdClientBridge() override;

    void LoadAd(const std::string& unitId, AdSize adSize, AdPosition adPosition) override;
    /// Throws `std::logic_error`.
    void LoadAd(const std::string& unitId) override;
    bool IsReady(const std::string& unitId) const override;
    /// Throws `std::logic_error` if the monitor has the show fail: a banner has no way to report that.
    void Show(const std::string& unitId) override;
    void Hide(const std::string& unitId) override;
    void Destroy(const std::string& unitId) override;

private:
    bool PrepareAd(const std::string& unitId) override;
    void ConnectButtons();
    Task<> OpenDetailPage(std::string unitId);
    Task<> ShowCycle(std::string unitId);
    bool IsShown() const;

    AdSize _adSize;
    AdPosition _adPosition = AdPosition::Bottom;
    Handle<SceneObject> _bannerObject;
    /// One view serves all units of the client; taps belong to the unit that it last showed.
    std::string _shownUnitId;
    Task<> _showCycle;
    bool _showCalled = false;
};

}  // namespace vialto::admux
