#include "app/launch.hpp"
#include "app/program.hpp"
#include "desktop/host/device_setup.hpp"
#include "desktop/host/window_host.hpp"

int main(int argc, char** argv) {
    using namespace vialto;
    const app::Program program{"vialto", VIALTO_VERSION, "Sort the balls until every tube holds one colour."};
    return program.Main(argc, argv, [](const app::Options& options) {
        app::Launch& launch = app::Launch::Prepare(options);
        desktop::UseRealTime(launch.Device());
        const desktop::Display display;
        desktop::WindowHost window(display, launch.Claim(/*attended=*/true));
        launch.Start();
        window.Run();
    });
}
