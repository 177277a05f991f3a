/*
 * Registers, starts and resolves packages whose start follows a script: wait some frames, then
 * succeed or throw. GameContext::Initialize, Resolve or a package's own Init begins a start,
 * RunFrames or Finish carries its coroutine on, and the outcome shows in the status, the InitTask
 * and the log. Market builds on this with a provider that hosts two scripted services. The last
 * tests turn to start-up arguments, the application's life cycle and the registry hooks.
 */
#include "framework/runtime/package.hpp"

#include <gmock/gmock.h>

#include <thread>

#include "engine/scene/frame_loop.hpp"
#include "engine/scene/wait.hpp"
#include "framework/runtime/app_context.hpp"
#include "framework/runtime/auto_registry_compat.hpp"
#include "framework/runtime/game_service_settings.hpp"
#include "framework/runtime/package_service.hpp"
#include "support/framework_test.hpp"

namespace vialto::nimbra {
namespace {

using test::Finish;
using test::RunFrames;
using testing::ElementsAre;
using testing::IsEmpty;

/// How a start goes: it waits some frames, then succeeds or throws.
struct Script {
    // With frames at 0 nothing is left for a later frame: the start succeeds or throws before Init
    // returns, and tests rely on that when they read the status without running frames.
    Task<> Play() const {
        co_await WaitFrames(frames);
        if (throws) throw std::runtime_error("boom");
    }

    int frames = 0;
    bool throws = false;
};

class IShop : public virtual IAPI {};

// A package whose switches and script are plain members, so a test can change them between
// registration and start. `starts` counts the runs of InitAsync, and the using declaration opens
// SetStatus to the tests.
template <class Base>
class Scripted : public Base, public IShop {
public:
    using Base::SetStatus;
    explicit Scripted(std::string id, Script start = {}) : script(start), _id(std::move(id)) {}

    std::string Id() const override { return _id; }
    bool AutoInit() const override { return autoInit; }
    bool Enable() const override { return enable; }
    const ILogger* Logger() const override { return &_logger; }

    Script script;
    bool autoInit = true;
    bool enable = true;
    int starts = 0;

private:
    Task<> InitAsync() override {
        ++starts;
        co_await script.Play();
        // A script that throws leaves the coroutine before this line, so Initialized is set only
        // after a complete start.
        SetStatus(Status::Initialized);
    }

    // Must stay above _logger, whose initializer reads it; members are built in the order of their
    // declaration.
    std::string _id;
    nimbra::Logger _logger = LogUtils::Provide(_id, LogLevel::All);
};

struct Shop final : Scripted<PackageModule> {
    using Scripted::Scripted;
};

// An extension whose owner is the Id of the module it has to wait for. With std::nullopt it is
// top-level, and Initialize starts it in its turn like a module.
struct Stall final : Scripted<PackageExtension> {
    Stall(std::string id, std::optional<std::string> owner) : Scripted(std::move(id)), module(std::move(owner)) {}
    std::optional<std::string> PackageId() const override { return module; }

    std::optional<std::string> module;
};

using PackageTest = test::FrameworkTest;

TEST_F(PackageTest, StartsOnceInRegistrationOrderWithoutWaiting) {
    GameContext::Register<Shop>("slow", Script{.frames = 3});
    GameContext::Register<Shop>("replaced");
    GameContext::Register<Stall>("stall", std::nullopt);
    GameContext::Register<Shop>("manual").autoInit = false;
    GameContext::Register<Shop>("off").enable = false;
    auto& replacement = GameContext::Register<Shop>("replaced");
    // Five lines for four ids, because registering "replaced" a second time is logged too.
    EXPECT_EQ(Logged("注册模块包[Shop]."), 5);
    EXPECT_EQ(Logged("注册扩展包 [Stall]."), 1);
    ForgetLogLines();

    GameContext::Initialize();
    // Neither a second Initialize nor Init on a started package may start anything again, hence
    // the count of 1 below.
    GameContext::Initialize();
    replacement.Init();
    RunFrames(3);

    // "replaced" comes before "stall", so the second registration took over the place of the
    // first. "slow" starts first but succeeds last, after its three frames, which shows that the
    // others did not wait for it.
    EXPECT_THAT(LogLines(),
                ElementsAre("Info [slow] Initializing....", "Info [replaced] Initializing....",
                            "Info [replaced] Initialize success.", "Info [stall] Initializing....",
                            "Info [stall] Initialize success.", "Warn [Game-Services] [Shop] 未开启自动初始化. ",
                            "Warn [Game-Services] [Shop] 模块未启用. ", "Info [slow] Initialize success."));
    EXPECT_EQ(replacement.starts, 1);
}

TEST_F(PackageTest, ResolvingStartsATopLevelPackageOnlyBeforeTheSecondHook) {
    EXPECT_EQ(GameContext::Resolve<IShop>(), nullptr);
    auto& owned = GameContext::Register<Stall>("owned", "elsewhere");
    auto& first = GameContext::Register<Shop>("first");
    auto& second = GameContext::Register<Shop>("second");

    // `owned` was registered earlier and is an IShop too, but it belongs to a module, so the
    // search passes over it. Asking for Stall itself does find it, without starting it.
    EXPECT_EQ(GameContext::Resolve<IShop>(), &first);
    EXPECT_EQ(GameContext::Resolve<Stall>(), &owned);
    EXPECT_EQ(first.CurrentStatus(), Status::Initialized);
    EXPECT_EQ(owned.starts + second.starts, 0);

    GameContext::Initialize();
    auto& late = GameContext::Register<Shop>("first");
    // The interface keeps giving the object it gave before, while Resolve<Shop>, asked here for
    // the first time, gives the replacement. `late` stays Idle because resolving after Initialize
    // starts nothing.
    EXPECT_EQ(GameContext::Resolve<IShop>(), &first);
    EXPECT_EQ(GameContext::Resolve<Shop>(), &late);
    EXPECT_EQ(late.CurrentStatus(), Status::Idle);
}

TEST_F(PackageTest, AStartThatThrowsBeforeOrAfterAWaitFailsAndCanBeRetried) {
    for (const int frames : {0, 2}) {
        Shop shop("shop", {.frames = frames, .throws = true});
        // Taken before Init, so the failure must also reach somebody who was waiting before the
        // start began.
        const Task<InitResult> waiting = shop.InitTask();
        ForgetLogLines();
        shop.Init();
        EXPECT_EQ(Finish(waiting), InitResult::Failure);
        EXPECT_THAT(LogLines(), ElementsAre("Info [shop] Initializing....", "Error [Game-Services] boom",
                                            "Error [shop] Initialize failed."));

        // The default script has no wait and no throw, so the retry is complete when Init returns.
        shop.script = {};
        shop.Init();
        EXPECT_EQ(shop.InitTask().Result(), InitResult::Success);
    }
}

TEST_F(PackageTest, RefusesIdleUnknownStatusesAndOtherThreads) {
    Shop shop("shop");
    std::thread([&] {
        EXPECT_THROW(shop.SetStatus(Status::Initialized), std::logic_error);
        // From another thread SetStatus throws, but InitAuto just logs and leaves the package
        // Idle.
        GameContext::InitAuto(&shop);
    }).join();
    EXPECT_EQ(shop.CurrentStatus(), Status::Idle);
    EXPECT_EQ(Logged("未在主线程初始化"), 1);

    shop.Init();
    // Idle is turned down with a log line, an unknown value with an exception; both leave the
    // status as it was.
    shop.SetStatus(Status::Idle);
    EXPECT_THROW(shop.SetStatus(static_cast<Status>(9)), std::out_of_range);
    EXPECT_EQ(shop.CurrentStatus(), Status::Initialized);
    EXPECT_EQ(Logged("The Idle state is not allowed to be set externally."), 1);
}

TEST_F(PackageTest, ExtensionsStartAfterTheirModuleUnlessItFails) {
    GameContext::Register<Shop>("good", Script{.frames = 2});
    GameContext::Register<Shop>("bad", Script{.frames = 2, .throws = true});
    auto& ofGood = GameContext::Register<Stall>("a", "good");
    auto& ofBad = GameContext::Register<Stall>("b", "bad");
    Boot();
    EXPECT_EQ(ofGood.CurrentStatus(), Status::Idle);

    RunFrames(4);
    EXPECT_EQ(ofGood.CurrentStatus(), Status::Initialized);
    // Idle rather than InitializeFailed: with its module failed, the extension's own start is not
    // even tried.
    EXPECT_EQ(ofBad.CurrentStatus(), Status::Idle);
    EXPECT_EQ(Logged("[bad] Extension [Stall] failed to initialize automatically .because the [Shop] it depends on"),
              1);
}

// Till needs the name for its base class, while Market holds Till objects by value and so has to
// be defined after it.
class Market;

// A scripted service of Market. Number serves only to make distinct types, so that GetService can
// tell them apart; it does not show in the log, where each is called Till.
template <int Number>
class Till final : public HostedService<Market, Till<Number>> {
public:
    using HostedService<Market, Till>::HostedService;
    bool Enable() const override { return enable; }

    Script script;
    bool enable = true;

private:
    Task<> OnInitializing() override {
        // The service reports its own progress, Initializing before the wait and Initialized after
        // it. `this->` is required because the base class depends on the template parameter.
        this->SetStatus(Status::Initializing);
        co_await script.Play();
        this->SetStatus(Status::Initialized);
    }
};

class Market final : public PackageExtensionServiceProvider {
public:
    std::string Id() const override { return "Market"; }
    const ILogger* Logger() const override { return &_logger; }

    Script script;
    // Market is still being built when it is handed over here, and _logger below does not exist
    // yet, so the services' constructors must not log through it.
    Till<1> first{*this};
    Till<2> second{*this};

private:
    std::vector<IProviderService*> ProviderService() override { return {&first, &second}; }
    Task<> OnInitialize() override { return script.Play(); }

    nimbra::Logger _logger = LogUtils::Provide("Market", LogLevel::All);
};

TEST_F(PackageTest, AProviderIsReadyWhenItsEnabledServicesAre) {
    Market market;
    // Market's own script needs no frames, so after four frames this service alone holds it in
    // Initializing. The disabled one is not waited for and stays Idle.
    market.first.script.frames = 5;
    market.second.enable = false;
    market.Init();
    RunFrames(4);
    EXPECT_EQ(market.CurrentStatus(), Status::Initializing);

    EXPECT_EQ(Finish(market.InitTask()), InitResult::Success);
    EXPECT_EQ(market.GetService<Till<2>>()->CurrentStatus(), Status::Idle);
    EXPECT_EQ(market.GetService<Till<3>>(), nullptr);
    EXPECT_EQ(Logged("Info [Market] |Till:Initializing...."), 1);
}

TEST_F(PackageTest, AProviderFailsWithItsOwnStartOrAnyServices) {
    Market own;
    own.script = {.frames = 1, .throws = true};
    own.Init();
    EXPECT_EQ(Finish(own.InitTask()), InitResult::Failure);
    // The provider's own start comes first; when it throws, the services are left alone.
    EXPECT_EQ(own.first.CurrentStatus(), Status::Idle);

    for (const int frames : {0, 2}) {
        Market market;
        market.first.script = {.frames = frames, .throws = true};
        market.Init();
        EXPECT_EQ(Finish(market.InitTask()), InitResult::Failure);
        EXPECT_EQ(market.first.CurrentStatus(), Status::InitializeFailed);
        // One service's failure does not keep the other from starting, though it fails the
        // provider.
        EXPECT_EQ(market.second.CurrentStatus(), Status::Initialized);
    }
}

TEST(AppConfigTest, ReadsKeysAndTheTokensAfterThem) {
    using Map = std::map<std::string, std::string>;
    EXPECT_THAT(AppConfig("").ConfigData, IsEmpty());
    // "stray" follows no key and is dropped. The token after a key is its value even with a dash
    // in front, as in -3, and a repeated key takes its last value.
    EXPECT_EQ(AppConfig("stray -mode d -level -3 -mode s").ConfigData, (Map{{"mode", "s"}, {"level", "-3"}}));
    // The double space yields an empty token, which becomes the value of "gap", so "lost" follows
    // no key and is dropped.
    EXPECT_EQ(AppConfig("-gap  lost -last").ConfigData, (Map{{"gap", ""}, {"last", ""}}));

    const AppConfig flags("-a YES -b off -c maybe");
    EXPECT_EQ(flags.Flag("a"), true);
    EXPECT_EQ(flags.Flag("b"), false);
    EXPECT_EQ(flags.Flag("c"), std::nullopt);
}

TEST_F(PackageTest, AnApplicationHearsTheLifeCycle) {
    struct App final : IAppContext {
        void OnCreate(const AppConfig& config) override { heard += "create " + config.ConfigData.at("level"); }
        void OnPaused() override { heard += ", paused"; }
        void OnFocusChanged(bool focused) override { heard += focused ? ", focus" : ", blur"; }
        void OnResumed() override { heard += ", resumed"; }
        void OnDestroy() override { heard += ", destroy"; }
        std::string heard;
    };
    // Has to be set before RunApplication, as OnCreate reads "level" with at(), which throws if
    // the key is absent.
    GameServiceSettings::LoadSettings().StartupArguments = "-level 3";
    const auto app = std::make_shared<App>();
    GameContext::RunApplication(app);
    RunFrames();
    FrameLoop::SetFocused(true);
    FrameLoop::SetPaused(true);
    FrameLoop::SetPaused(false);
    FrameLoop::Quit();
    EXPECT_EQ(app->heard, "create 3, focus, paused, resumed, destroy");
}

struct Registry {
    // Names the load types the engine calls by itself; CallWithLoadType leaves these out so that
    // they don't run twice.
    static constexpr LoadType kBoundToEngine[] = {LoadType::BeforeSceneLoad};
    // The summands tell which hooks ran: 1 is this one alone, 11 would be both. There is no hook
    // for AfterAssembliesLoaded, and that call passes quietly.
    static void InitializedWhenBeforeSplashScreen() { calls += 1; }
    static void InitializedWhenBeforeSceneLoad() { calls += 10; }
    static inline int calls = 0;
};

TEST(AutoRegistryCompatTest, CallsWhatExistsAndTheEngineDoesNot) {
    for (const auto type : {LoadType::AfterAssembliesLoaded, LoadType::BeforeSplashScreen, LoadType::BeforeSceneLoad}) {
        AutoRegistryCompat<Registry>::CallWithLoadType(type);
    }
    EXPECT_EQ(Registry::calls, 1);
}

}  // namespace
}  // namespace vialto::nimbra
