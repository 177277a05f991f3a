#pragma once

namespace vialto::app {

struct Options;

/// Connects the sinks and events of lower libraries to the higher ones that serve them. It runs last in the third load
/// hook: every package has been started, and no scene exists yet.
void Wire(const Options& options);

}  // namespace vialto::app
