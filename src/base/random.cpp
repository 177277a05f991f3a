/*
 * Draws numbers and ids from one process-wide engine behind a mutex. Both ranges scale what
 * `Value` gives, which comes from a replacement source if one is set. Ids bypass that source but
 * advance the engine, so they shift later engine draws.
 */
#include "base/random.hpp"

#include <mutex>
#include <random>

#include <uuid/uuid.h>

#include "base/immortal.hpp"

namespace vialto {
namespace {

struct RandomState {
    RandomState() {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        engine.seed(seed);
    }

    std::mutex mutex;
    std::mt19937_64 engine;
    std::function<double()> source;
};

RandomState& State() {
    static Immortal<RandomState> state;
    return *state;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    const std::scoped_lock lock(State().mutex);
    State().engine.seed(seed);
    // A source left in place would hide the new seed from `Value`.
    State().source = nullptr;
}

void Random::Use(std::function<double()> source) {
    const std::scoped_lock lock(State().mutex);
    State().source = std::move(source);
}

double Random::Value() {
    const std::scoped_lock lock(State().mutex);
    // The source runs with the mutex held, so it must not call back into this class.
    if (State().source) return State().source();
    // Keeps the top 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53 and
    // never rounds up to 1.
    return static_cast<double>(State().engine() >> 11) * 0x1p-53;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // As a double, since the difference of two ints can overflow an int.
    const double span = static_cast<double>(max) - min;
    return static_cast<int>(min + static_cast<int64_t>(Value() * span));
}

float Random::Range(float min, float max) {
    return min + static_cast<float>(Value()) * (max - min);
}

std::string Random::Guid() {
    uuid_t bytes;
    {
        // Straight from the engine: ids stay unique even when a test fixes the other draws.
        const std::scoped_lock lock(State().mutex);
        for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(State().engine());
    }
    bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version
    bytes[8] = (bytes[8] & 0x3F) | 0x80;  // variant
    char text[UUID_STR_LEN];
    uuid_unparse_lower(bytes, text);
    return text;
}

}  // namespace vialto
