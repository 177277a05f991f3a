#pragma once

#include <string>

#include "base/format.hpp"

namespace vialto::nimbra {

/// A number written with a fixed count of decimals. As an event parameter it is sent as that text.
struct FormatDecimal {
    FormatDecimal(float value, int decimalCount) : text(Fixed(value, decimalCount)) {}

    std::string text;
};

inline FormatDecimal ToFormatDecimal(float value, int decimalCount) {
    return {value, decimalCount};
}

}  // namespace vialto::nimbra
