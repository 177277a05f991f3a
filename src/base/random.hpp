#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vialto {

/// The one source of chance. It may be used from any thread, but only the main thread's draws are repeatable.
class Random {
public:
    /// Makes every later draw follow from `seed`. Without it each launch differs.
    static void Seed(uint64_t seed);

    /// For tests that need a certain outcome: every draw is made from `source`, which gives values in [0, 1).
    static void Use(std::function<double()> source);

    /// In [0, 1).
    static double Value();
    /// In [min, max); `min` if that is empty.
    static int Range(int min, int max);
    static float Range(float min, float max);

    /// A version 4 GUID in lower case, with dashes.
    static std::string Guid();
};

}  // namespace vialto
