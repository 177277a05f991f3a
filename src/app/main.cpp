#include "app/launch.hpp"
#include "app/program.hpp"
#include "desktop/host/device_setup.hpp"
#include "desktop/host/window_host.hpp"
#include "desktop/launch_error.hpp"

namespace {

using namespace vialto;

/// Takes the data folder, or says in a box on the display why not, as when another instance already has it.
desktop::Phone& Claim(app::Launch& launch, const desktop::Display& display) {
    try {
        return launch.Claim(/*attended=*/true);
    } catch (const desktop::LaunchError& error) {
        display.Refuse(error.what());
        throw;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const app::Program program{"vialto", VIALTO_VERSION, "Sort the balls until every tube holds one colour."};
    return program.Main(argc, argv, [](const app::Options& options) {
        app::Launch& launch = app::Launch::Prepare(options);
        desktop::UseRealTime(launch.Device());
        const desktop::Display display;
        desktop::WindowHost window(display, Claim(launch, display));
        launch.Start();
        window.Run();
    });
}
