#pragma once

#include "platform/log_cat.hpp"

namespace vialto::desktop {

class Phone;

/// Writes "I/tag: message" to standard error.
class DesktopLogCat final : public platform::ILogCat {
public:
    explicit DesktopLogCat(Phone& /*phone*/) {}

    void Println(int priority, std::string_view tag, std::string_view message) override;
};

}  // namespace vialto::desktop
