#pragma once

#include <atomic>
#include <cstdint>
#include <limits>

namespace vialto::admux {

/// Counts upwards, and from 1 again after the largest value. Safe on any thread.
class UniqueIdGenerator {
public:
    explicit UniqueIdGenerator(int64_t firstId = 1) : _nextId(firstId) {}

    int64_t Generate() {
        int64_t id = _nextId;
        while (!_nextId.compare_exchange_weak(id, id == std::numeric_limits<int64_t>::max() ? 1 : id + 1)) {
        }
        return id;
    }

private:
    std::atomic<int64_t> _nextId;
};

}  // namespace vialto::admux
