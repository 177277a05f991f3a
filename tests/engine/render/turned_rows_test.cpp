#include "engine/render/turned_rows.hpp"

#include <gtest/gtest.h>

namespace vialto {
namespace {

TEST(TurnedRows, TheSpanOfARowIsTheStretchThatCanShowThePicture) {
    constexpr int kCount = 10;
    const TurnedRows::Picture picture{nullptr, 4, 4, 4};
    struct Case {
        const char* row;
        double u;
        double v;
        double du;
        double dv;
        int first;
        int end;
    };
    // A row whose step is all but nil along an axis on which it starts outside the picture has its bounds billions of
    // pixels away, on either side as the step's sign says.
    const Case cases[] = {
        {"straight across", -3.5, 1, 1, 0, 3, 8},
        {"straight back", 6.5, 1, -1, 0, 3, 8},
        {"past the picture's side", -5, 1, 1e-10, 0, kCount, kCount},
        {"away from the picture's side", -5, 1, -1e-10, 0, 0, 0},
        {"away from below it", 1, -5, 0, -1e-10, 0, 0},
        {"along it, drifting slowly", 1, 1, 0, 1e-10, 0, kCount},
        {"missing it by a whole row", 1, -2, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int first = -1;
        int end = -1;
        TurnedRows::Span(picture, c.u, c.v, c.du, c.dv, kCount, first, end);
        EXPECT_EQ(first, c.first) << c.row;
        EXPECT_EQ(end, c.end) << c.row;
    }
}

}  // namespace
}  // namespace vialto
