#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace vialto::app {

/// What outside services know this app by. Secrets: never log or show them.
struct ServiceKeys {
    /// From assets/settings/service_keys.json. If that can't be read, the error is logged and the keys are empty.
    static ServiceKeys Load();

    std::string adjustAppToken;
    std::string appsFlyerDevKey;
};
BOOST_DESCRIBE_STRUCT(ServiceKeys, (), (adjustAppToken, appsFlyerDevKey))

}  // namespace vialto::app
