#include "app/launch.hpp"

#include <fmt/format.h>

#include "app/content.hpp"
#include "app/manifest.hpp"
#include "app/wiring.hpp"
#include "base/memory_stats.hpp"
#include "base/text.hpp"
#include "desktop/host/quit_signals.hpp"
#include "desktop/launch_error.hpp"
#include "desktop/stand_ins.hpp"
#include "engine/assets/assets.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/text/text_layout.hpp"

namespace vialto::app {
namespace {

/// Most assets are read long after start-up, when it is too late to refuse politely.
void CheckAssets() {
    for (const std::string& name : Split(Files::Read(Assets::Folder() / "required.txt"), '\n')) {
        if (name.empty() || name.starts_with('#')) continue;
        const Path file = Assets::Folder() / name;
        if (!Files::Exists(file)) throw desktop::LaunchError(fmt::format("The asset {} is missing", file.string()));
    }
}

/// Lays out and draws a line in the default font, plain and bold, before the first frame. The first text that the
/// main thread lays out loads the font configuration and the fonts, which would cost the frame that builds the first
/// dialog, the consent dialog or home, ten milliseconds or more.
void WarmUpText() {
    for (const bool bold : {false, true}) {
        (void)TextLayout("Ag", TextStyle{.bold = bold}, {TextLayout::kUnbounded, TextLayout::kUnbounded}).Rasterize(1);
    }
}

}  // namespace

Launch& Launch::Prepare(Options options) {
    static Launch* const launch = new Launch(std::move(options));
    return *launch;
}

Launch::Launch(Options options)
    : _options(std::move(options)),
      _device(std::make_unique<desktop::DeviceFile>(Assets::Folder() / "device.json", _options.deviceFile)) {
    MemoryStats::KeepLargeBlocksApart();
    CheckAssets();
    const bool debugPackage = _options.debug || _device->Get<std::string>("app_id").ends_with(".test");
    if (_options.console != ConsoleKind::None && !debugPackage) {
        throw desktop::CommandLineError("The console is for debug packages only: add --debug");
    }
}

desktop::Phone& Launch::Claim(bool attended) {
    _lock.emplace(_options.dataFolder);
    return _phone.emplace(desktop::PhoneSetup{.assetsFolder = Assets::Folder(),
                                              .dataFolder = _options.dataFolder,
                                              .journalFile = _options.journalFile,
                                              .debugPackage = _options.debug,
                                              .attended = attended},
                          std::move(_device));
}

void Launch::Start() {
    WarmUpText();
    desktop::WatchQuitSignals();
    desktop::InstallStandIns(*_phone);
    RegisterContent();
    const LoadHooks hooks{
        .afterAssembliesLoaded = Manifest::Boost,
        .beforeSplashScreen = Launcher::StartApplication,
        .beforeSceneLoad =
            [this] {
                AutoRegistry::InitializedWhenBeforeSceneLoad();
                Wire(_options);
            },
    };
    FrameLoop::Start(hooks, kFirstScene);
    // The first screen's pictures are rasterised as it is first drawn: in memory now rather than in the window's first
    // frame, which they would cost 12 to 20 ms. They are kept at the sizes drawn, so that frame only copies them.
    (void)Renderer::Screenshot();
}

}  // namespace vialto::app
