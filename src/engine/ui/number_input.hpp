#pragma once

#include <concepts>
#include <optional>

#include "base/format.hpp"
#include "base/text.hpp"
#include "engine/ui/text_input.hpp"

namespace vialto {

/// Reads a text input as a number.
template <class Number>
    requires std::same_as<Number, int> || std::same_as<Number, double>
class NumberInput {
public:
    NumberInput() = default;
    explicit NumberInput(TextInput& input, Number value = 0) : _input(input) { input.SetText(ToText(value)); }

    TextInput& Field() const { return *_input; }

    /// Nothing while the text is no such number.
    std::optional<Number> Value() const {
        if constexpr (std::integral<Number>) {
            return ParseInt(_input->Text());
        } else {
            return ParseDouble(_input->Text());
        }
    }

private:
    Handle<TextInput> _input;
};

}  // namespace vialto
