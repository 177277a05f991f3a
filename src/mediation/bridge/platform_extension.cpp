/*
 * Answers what the library needs to know about an ad network from one constant table: which client
 * class serves it, whether start-up needs its success and where it needs an app key. FindNetwork
 * is the lookup behind the factory and both attribute readers; where a platform has no row, the
 * factory throws and the readers return nullopt. GetPlatformClient keeps what the factory makes
 * for later calls, while CreateAdClient goes past the table to MakeAdClient.
 */
#include "mediation/bridge/platform_extension.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>

#include "base/enum_names.hpp"
#include "base/immortal.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/bridge/platform_client.hpp"
#include "mediation/engine/clients/ad_clients.hpp"

namespace vialto::admux {
namespace {

struct Network {
    Platform platform;
    // A plain function pointer keeps the row a literal type, so the table can be constexpr.
    std::unique_ptr<IPlatformClient> (*makeClient)();
    PlatformConfigurationAttribute configuration;
    MatchKeys matchKeys;
};

template <class Client>
std::unique_ptr<IPlatformClient> Make() {
    return std::make_unique<Client>();
}

// The lookup stops at the first row with the platform, so a second row for the same one would have
// no effect.
constexpr Network kNetworks[] = {
    {Platform::Facebook, Make<FaceBookPlatformClient>, {.initSucceedRequired = false}, {.android = true}},
    {Platform::Admob, Make<GooglePlatformClient>, {.initSucceedRequired = false}, {}},
    {Platform::Adx, Make<AdxPlatformClient>, {.initSucceedRequired = true}, {}},
    {Platform::Applovin, Make<ApplovinPlatformClient>, {.initSucceedRequired = true}, {.android = true, .iOS = true}},
    {Platform::Aps, Make<AmazonPlatformClient>, {.initSucceedRequired = true}, {.android = true, .iOS = true}},
};

// The result points into the static table, so it stays valid for the whole run; null means there
// is no row.
const Network* FindNetwork(Platform platform) {
    const Network* found = std::ranges::find(kNetworks, platform, &Network::platform);
    return found == std::end(kNetworks) ? nullptr : found;
}

}  // namespace

IPlatformClient& PlatformExtension::GetPlatformClient(Platform platform) {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    static Immortal<std::map<Platform, std::unique_ptr<IPlatformClient>>> platformClients;
    // The subscript adds an empty slot for a new platform. If the factory then throws, the slot
    // stays null and the next call tries again, so the dereference below is not reached with null.
    std::unique_ptr<IPlatformClient>& client = (*platformClients)[platform];
    if (!client) client = CreatePlatformClient(platform);
    return *client;
}

std::unique_ptr<IPlatformClient> PlatformExtension::CreatePlatformClient(Platform platform) {
    const Network* network = FindNetwork(platform);
    if (!network) throw std::invalid_argument("Dot support for platform " + EnumName(platform));
    return network->makeClient();
}

std::optional<std::string> PlatformExtension::GetTestAppId(Platform platform) {
    // Asks a temporary client and leaves the shared map alone, so the main thread check of
    // GetPlatformClient does not apply. Throws for a platform without a row.
    return CreatePlatformClient(platform)->GetTestAppId();
}

std::shared_ptr<IAdClient> PlatformExtension::CreateAdClient(Platform platform, AdFormat adFormat) {
    return MakeAdClient(platform, adFormat);
}

bool PlatformExtension::IsInitSucceedRequired(Platform platform) {
    const auto configuration = GetAttributeOfType<PlatformConfigurationAttribute>(platform);
    if (!configuration) {
        throw std::out_of_range("Don't found PlatformConfiguration Annotation for platform " + EnumName(platform));
    }
    return configuration->initSucceedRequired;
}

template <>
std::optional<PlatformConfigurationAttribute> PlatformExtension::GetAttributeOfType(Platform platform) {
    const Network* network = FindNetwork(platform);
    return network ? std::optional(network->configuration) : std::nullopt;
}

template <>
std::optional<MatchKeys> PlatformExtension::GetAttributeOfType(Platform platform) {
    // Has no row in the table, yet gets a record with both flags false instead of nullopt.
    if (platform == Platform::CoreFramework) return MatchKeys();
    const Network* network = FindNetwork(platform);
    return network ? std::optional(network->matchKeys) : std::nullopt;
}

}  // namespace vialto::admux
