// Internal to engine/render.
#pragma once

#include <cstdint>

namespace vialto::SoftwarePaint::WideRows {

/// Whether this processor has the wide vectors that these need.
bool Available();

/// As `SoftwarePaint`'s rows, eight pixels at a time: how many of `count` they made, a multiple of eight. Only where
/// `Available`.
int Blend(const uint32_t* source, uint32_t* target, int count);
int Modulated(const uint32_t* source, uint32_t* target, int count, uint32_t mod, bool add);
int Fill(uint32_t colour, uint32_t* target, int count);

}  // namespace vialto::SoftwarePaint::WideRows
