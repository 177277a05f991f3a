#pragma once

namespace vialto::desktop {

class Phone;

/// Has the in-process backend answer value predictions: with the device file's answer, or else the sample one.
void AddPredictionRoute(Phone& phone);

}  // namespace vialto::desktop
