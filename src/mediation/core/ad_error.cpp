#include "mediation/core/ad_error.hpp"

#include <utility>

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/record.hpp"
#include "base/text.hpp"
#include "mediation/util/field_text.hpp"

namespace vialto::admux {
namespace {

struct NativeError {
    int code = 0;
    std::string message;
    std::string mediated_network_code;
    std::string mediated_network_message;
    std::optional<std::string> load_latency;
};
BOOST_DESCRIBE_STRUCT(NativeError, (), (code, message, mediated_network_code, mediated_network_message, load_latency))

constexpr char kNoError[] = "The error payload is empty.";

}  // namespace

SimpleErrorClient::SimpleErrorClient(MediationError code) : SimpleErrorClient(static_cast<int>(code), EnumName(code)) {}

SimpleErrorClient::SimpleErrorClient(int code, std::string message) : _errorCode(code), _errorMsg(std::move(message)) {}

AdError SimpleErrorClient::DestroyedErrorClient() {
    return MakeError(kOtherErrorCode, "destroyed");
}

AdError SimpleErrorClient::AdClientCreateFailureErrorClient() {
    return MakeError(kOtherErrorCode, "ad client create failure");
}

std::string SimpleErrorClient::ToString() const {
    return fmt::format("{}:<{}>", _errorCode, _errorMsg);
}

AdErrorClient::AdErrorClient(const ErrorPayload& source) {
    if (const auto* json = std::get_if<std::string>(&source)) {
        Read(*json);
        return;
    }
    const auto& error = std::get<AdError>(source);
    if (!error) throw JsonError(kNoError);
    if (const auto* native = dynamic_cast<const AdErrorClient*>(error.get())) *this = *native;
    _code = error->GetCode();
    _message = error->GetMessage();
}

void AdErrorClient::Read(std::string_view json) {
    auto error = FromJsonText<std::optional<NativeError>>(json);
    if (!error) throw JsonError(kNoError);
    _code = error->code;
    _message = std::move(error->message);
    _mediatedNetworkCode = std::move(error->mediated_network_code);
    _mediatedNetworkMessage = std::move(error->mediated_network_message);
    _loadLatency = std::move(error->load_latency);
}

std::optional<int> AdErrorClient::GetMediatedNetworkCode() const {
    return ParseInt(_mediatedNetworkCode);
}

std::string AdErrorClient::ToString() const {
    const std::optional<int> networkCode = GetMediatedNetworkCode();
    return FieldText({{"code", ToText(_code)},
                      {"message", _message},
                      {"mediated_network_code", networkCode ? ToText(*networkCode) : ""},
                      {"mediated_network_message", _mediatedNetworkMessage}});
}

AdError MakeError(MediationError code) {
    return std::make_shared<SimpleErrorClient>(code);
}

AdError MakeError(int code, std::string message) {
    return std::make_shared<SimpleErrorClient>(code, std::move(message));
}

}  // namespace vialto::admux
