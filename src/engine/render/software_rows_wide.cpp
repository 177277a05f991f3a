// Built for processors with 256-bit integer vectors, and called only where the processor has them.
#include "engine/render/software_rows_wide.hpp"

#if defined(__AVX2__)

#include <immintrin.h>

#include "engine/render/software_rows.hpp"

namespace vialto::SoftwarePaint::WideRows {
namespace {

/// Eight pixels at a time: each 128-bit half as four, which is how these instructions widen and pack.
struct Wide {
    using Vector = __m256i;
    // Eight 32-bit pixels fill the 256 bits. A row of 21 takes two rounds and returns 16, with the
    // last five untouched.
    static constexpr int kPixels = 8;

    static Vector Load(const uint32_t* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
    static void Store(uint32_t* at, Vector value) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), value); }
    static Vector Zero() { return _mm256_setzero_si256(); }
    static Vector Splat32(uint32_t value) { return _mm256_set1_epi32(static_cast<int>(value)); }
    static Vector Splat16(int value) { return _mm256_set1_epi16(static_cast<short>(value)); }
    // The arguments run from the highest lane down, so each 0 falls in a pixel's fourth lane,
    // where the alpha of 0xAARRGGBB lands.
    static Vector ColourLanes() { return _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1); }
    static Vector And(Vector a, Vector b) { return _mm256_and_si256(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    // It is the first operand that is inverted: `b` survives where `a` is clear.
    static Vector AndNot(Vector a, Vector b) { return _mm256_andnot_si256(a, b); }
    static Vector Equal32(Vector a, Vector b) { return _mm256_cmpeq_epi32(a, b); }
    static bool All(Vector mask) { return _mm256_movemask_epi8(mask) == -1; }
    // Widening stays within each 128-bit half: `Low` takes pixels 0, 1, 4 and 5, `High` takes 2,
    // 3, 6 and 7. `Pack` works by the same halves, which restores the order.
    static Vector Low(Vector pixels) { return _mm256_unpacklo_epi8(pixels, _mm256_setzero_si256()); }
    static Vector High(Vector pixels) { return _mm256_unpackhi_epi8(pixels, _mm256_setzero_si256()); }
    // Clamps to 255, as added paint needs: 200 onto 100 makes 300, stored as 255.
    static Vector Pack(Vector low, Vector high) { return _mm256_packus_epi16(low, high); }
    static Vector Add16(Vector a, Vector b) { return _mm256_add_epi16(a, b); }
    static Vector AddSaturated16(Vector a, Vector b) { return _mm256_adds_epu16(a, b); }
    static Vector Subtract16(Vector a, Vector b) { return _mm256_sub_epi16(a, b); }
    static Vector Multiply16(Vector a, Vector b) { return _mm256_mullo_epi16(a, b); }
    // Must be unsigned, since the 0x8081 of `Divide255` would be negative in a signed lane.
    static Vector MultiplyHigh16(Vector a, Vector b) { return _mm256_mulhi_epu16(a, b); }
    static Vector ShiftRight16(Vector value, int bits) { return _mm256_srli_epi16(value, bits); }
    // 0xFF picks lane 3 four times, first for the lower pixel of each half, then for the upper.
    static Vector SpreadAlpha(Vector wide) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(wide, 0xFF), 0xFF); }
};

}  // namespace

bool Available() {
    // Asked at run time, because the machine that built this may differ from the one that runs it.
    return __builtin_cpu_supports("avx2");
}

int Blend(const uint32_t* source, uint32_t* target, int count) {
    return rows::Blend<Wide>(source, target, count);
}

int Modulated(const uint32_t* source, uint32_t* target, int count, uint32_t mod, bool add) {
    return rows::Modulated<Wide>(source, target, count, mod, add);
}

int Fill(uint32_t colour, uint32_t* target, int count) {
    return rows::Fill<Wide>(colour, target, count);
}

}  // namespace vialto::SoftwarePaint::WideRows

#else

namespace vialto::SoftwarePaint::WideRows {

// Built without AVX2, this says no whatever the processor has, and the rows below report no pixels
// made.
bool Available() {
    return false;
}

int Blend(const uint32_t* /*source*/, uint32_t* /*target*/, int /*count*/) {
    return 0;
}

int Modulated(const uint32_t* /*source*/, uint32_t* /*target*/, int /*count*/, uint32_t /*mod*/, bool /*add*/) {
    return 0;
}

int Fill(uint32_t /*colour*/, uint32_t* /*target*/, int /*count*/) {
    return 0;
}

}  // namespace vialto::SoftwarePaint::WideRows

#endif
