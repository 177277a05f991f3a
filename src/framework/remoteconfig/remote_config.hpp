#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <boost/describe/enum.hpp>

#include "base/event.hpp"
#include "framework/runtime/api.hpp"

namespace vialto::nimbra {

BOOST_DEFINE_ENUM_CLASS(RemoteSource, Debug, Firebase)
/// No value for the key, a default, or a fetched value.
BOOST_DEFINE_ENUM_CLASS(ValueSource, None, Local, Remote)
BOOST_DEFINE_ENUM_CLASS(FetchResult, Success, Failure)

/// A key's value: text, which can be read as a number.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string data, ValueSource source) : _data(std::move(data)), _source(source) {}

    ValueSource Source() const { return _source; }
    const std::string& StringValue() const { return _data; }

    // Both throw `std::invalid_argument` for text that is no such number, as the empty text isn't, and
    // `std::out_of_range` for a number that doesn't fit. A double may have commas between groups of digits.
    int64_t LongValue() const;
    double DoubleValue() const;

private:
    std::string _data;
    ValueSource _source = ValueSource::None;
};

/// The remote configuration package. Until it is initialized there are no values and the fetch has failed; after that,
/// asking a source that is switched off throws. Main thread only.
class IRemoteConfig : public virtual IAPI, public virtual IStatus {
public:
    /// Raised after a real-time update has been applied, never for the first fetch.
    virtual Event<>& ConfigChangedEvent() = 0;

    /// How the source's one fetch ended.
    virtual Task<FetchResult> GetFetchResultAsync(RemoteSource source = RemoteSource::Firebase) = 0;

    virtual ConfigValue GetValue(std::string_view key, RemoteSource source = RemoteSource::Firebase) = 0;
};

}  // namespace vialto::nimbra
