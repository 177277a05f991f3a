/*
 * Builds length-limited texts for analytics events, among them one made from an ad error, and
 * checks arguments by throwing.
 */
#include "mediation/util/extensions.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/text.hpp"
#include "mediation/core/ad_error.hpp"

namespace vialto::admux {

std::string Extensions::ToAnalysisEventValue(std::string_view text) {
    constexpr size_t kMaxLength = 100;
    return std::string(TruncateUtf16(text, kMaxLength));
}

std::string Extensions::ToAnalyticsErrorMessage(const IAdErrorClient& error) {
    std::string text = fmt::format("{}_{}", error.GetCode(), error.GetMessage());
    if (const auto* native = dynamic_cast<const AdErrorClient*>(&error)) {
        const std::optional<int> code = native->GetMediatedNetworkCode();
        const std::string& message = native->GetMediatedNetworkMessage();
        // Either half is enough: a message without a code gives "/_message".
        if (code || !IsBlank(message)) text += fmt::format("/{}_{}", code ? ToText(*code) : "", message);
    }
    // Cutting comes last, so the limit covers the whole text, and a long first message can push
    // out the network's part.
    return ToAnalysisEventValue(text);
}

void Preconditions::CheckNotNull(const void* reference, const char* message) {
    if (!reference) throw std::invalid_argument(message);
}

void Preconditions::CheckNotNullNotEmpty(std::string_view text, const char* message) {
    // Only empty text is refused; spaces alone pass.
    if (text.empty()) throw std::invalid_argument(message);
}

}  // namespace vialto::admux
