#pragma once

#include <optional>
#include <string>

namespace vialto::desktop {

/// The pieces of a web address, still escaped.
struct Url {
    /// Nothing unless `text` is a well-formed http or https address.
    static std::optional<Url> Parse(const std::string& text);

    /// Whether the host is `platform::kPlaceholderDomain` or lies under it.
    bool IsPlaceholder() const;
    /// The value of a query parameter, unescaped.
    std::optional<std::string> Parameter(const std::string& name) const;

    std::string scheme;
    std::string host;
    std::string path;
    std::string query;
};

}  // namespace vialto::desktop
