// Internal to engine/render: the rows of `SoftwarePaint`, written once for vectors of any width. `V` holds the
// operations on one vector of `V::kPixels` pixels, and on the same widened to 16 bits a channel in two halves. A file
// that includes this defines its `V` in an unnamed namespace, so that what it makes stays its own.
//
// It includes nothing but <cstdint>: a file built for another processor must share no inline function with the rest.
#pragma once

#include <cstdint>

namespace vialto::SoftwarePaint::rows {

/// x / 255, rounded down, in each 16-bit lane, for x up to 255 × 255.
template <class V>
typename V::Vector Divide255(typename V::Vector x) {
    return V::ShiftRight16(V::MultiplyHigh16(x, V::Splat16(0x8081)), 7);
}

/// The colour lanes take `colour`, the alpha lanes `alpha`.
template <class V>
typename V::Vector ByLane(typename V::Vector colour, typename V::Vector alpha) {
    return V::Or(V::And(colour, V::ColourLanes()), V::AndNot(V::ColourLanes(), alpha));
}

/// A plain blended copy of two pixels: each term divided by 256.
template <class V>
typename V::Vector BlendHalf(typename V::Vector from, typename V::Vector alpha, typename V::Vector behind) {
    const auto inverse = V::Subtract16(V::Splat16(255), alpha);
    return V::Add16(V::ShiftRight16(V::Multiply16(from, alpha), 8), V::ShiftRight16(V::Multiply16(behind, inverse), 8));
}

/// The premultiplied, modulated source of two pixels, with its alpha in the alpha lanes.
template <class V>
typename V::Vector ModulateHalf(typename V::Vector from, typename V::Vector mod, typename V::Vector& alpha) {
    const auto modulated = Divide255<V>(V::Multiply16(from, mod));
    alpha = V::SpreadAlpha(modulated);
    return Divide255<V>(V::Multiply16(modulated, ByLane<V>(alpha, V::Splat16(255))));
}

template <class V>
typename V::Vector CoverHalf(typename V::Vector premultiplied, typename V::Vector alpha, typename V::Vector behind,
                             bool add) {
    if (add) return ByLane<V>(V::AddSaturated16(premultiplied, behind), behind);
    const auto inverse = V::Subtract16(V::Splat16(255), alpha);
    return V::Add16(premultiplied, Divide255<V>(V::Multiply16(behind, inverse)));
}

/// How many of `count` pixels it blended: a multiple of `V::kPixels`.
template <class V>
int Blend(const uint32_t* source, uint32_t* target, int count) {
    const auto zero = V::Zero();
    const auto alphaMask = V::Splat32(0xFF000000);
    int done = 0;
    for (; done + V::kPixels <= count; done += V::kPixels) {
        const auto from = V::Load(source + done);
        const auto alpha = V::And(from, alphaMask);
        const auto clear = V::Equal32(alpha, zero);
        // A transparent pixel leaves what is behind, an opaque one replaces it.
        if (V::All(clear)) continue;
        const auto opaque = V::Equal32(alpha, alphaMask);
        if (V::All(opaque)) {
            V::Store(target + done, from);
            continue;
        }
        const auto behind = V::Load(target + done);
        // The alpha channel is blended as though the source's were opaque.
        const auto full = V::Or(from, alphaMask);
        const auto low = BlendHalf<V>(V::Low(full), V::SpreadAlpha(V::Low(from)), V::Low(behind));
        const auto high = BlendHalf<V>(V::High(full), V::SpreadAlpha(V::High(from)), V::High(behind));
        auto out = V::Pack(low, high);
        out = V::Or(V::And(opaque, from), V::AndNot(opaque, out));
        out = V::Or(V::And(clear, behind), V::AndNot(clear, out));
        V::Store(target + done, out);
    }
    return done;
}

template <class V>
int Modulated(const uint32_t* source, uint32_t* target, int count, uint32_t mod, bool add) {
    const auto zero = V::Zero();
    const auto alphaMask = V::Splat32(0xFF000000);
    const auto mods = V::Low(V::Splat32(mod));
    int done = 0;
    for (; done + V::kPixels <= count; done += V::kPixels) {
        const auto from = V::Load(source + done);
        // Nothing of a transparent source shows, blended or added.
        if (V::All(V::Equal32(V::And(from, alphaMask), zero))) continue;
        const auto behind = V::Load(target + done);
        typename V::Vector alpha;
        const auto lowFrom = ModulateHalf<V>(V::Low(from), mods, alpha);
        const auto low = CoverHalf<V>(lowFrom, alpha, V::Low(behind), add);
        const auto highFrom = ModulateHalf<V>(V::High(from), mods, alpha);
        const auto high = CoverHalf<V>(highFrom, alpha, V::High(behind), add);
        V::Store(target + done, V::Pack(low, high));
    }
    return done;
}

template <class V>
int Fill(uint32_t colour, uint32_t* target, int count) {
    typename V::Vector alpha;
    const auto from = ModulateHalf<V>(V::Low(V::Splat32(colour)), V::Splat16(255), alpha);
    int done = 0;
    for (; done + V::kPixels <= count; done += V::kPixels) {
        const auto behind = V::Load(target + done);
        V::Store(target + done, V::Pack(CoverHalf<V>(from, alpha, V::Low(behind), false),
                                        CoverHalf<V>(from, alpha, V::High(behind), false)));
    }
    return done;
}

}  // namespace vialto::SoftwarePaint::rows
