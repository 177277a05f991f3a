#pragma once

namespace vialto::desktop {

class Phone;

/// Has the in-process backend serve the ad configuration: the device file's, or else the one that ships with the app.
void AddAdConfigRoute(Phone& phone);

}  // namespace vialto::desktop
