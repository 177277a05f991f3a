#pragma once

#include "mediation/bridge/ad_client.hpp"

namespace vialto::admux {

/// Drives one native ad client, whose handle is the ad client's unique id. A callback finds its client by that id when
/// it reaches the main thread, or nobody.
class AndroidAdClientBridge final : public IAdClientBridge {
public:
    /// Throws `std::invalid_argument` for a format that the plug-in doesn't have.
    explicit AndroidAdClientBridge(IBridgedAdClient& adClient);
    AndroidAdClientBridge(const AndroidAdClientBridge&) = delete;
    AndroidAdClientBridge& operator=(const AndroidAdClientBridge&) = delete;
    ~AndroidAdClientBridge() override;

    bool AdClientCreated() const override { return _adClientCreated; }
    int64_t UniqueId() const override { return _uniqueId; }
    bool IsDestroyed() const override { return _adClient.IsDestroyed(); }

    void LoadAd(const std::string& unitId, AdSize adSize, AdPosition adPosition) override;
    void LoadAd(const std::string& unitId) override;
    void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override;
    bool IsReady(const std::string& unitId) const override;
    void Show(const std::string& unitId) override;
    void Hide(const std::string& unitId) override;
    void Destroy(const std::string& unitId) override;

    void NotifyWin(const std::string& unitId) override;
    void NotifyLoss(const std::string& unitId) override;

    void SetInterceptAdCreativeRequest(const std::string& unitId, bool isIntercept) override;
    bool IsInterceptAdCreativeRequest(const std::string& unitId) const override;
    void NotifyLoadAdCreative(const std::string& unitId) override;
    void NotifyNotLoadAdCreative(const std::string& unitId) override;

private:
    IBridgedAdClient& _adClient;
    int64_t _uniqueId;
    bool _adClientCreated = false;
};

}  // namespace vialto::admux
