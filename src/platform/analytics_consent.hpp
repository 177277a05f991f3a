#pragma once

#include <map>

#include <boost/describe/enum.hpp>

namespace vialto::platform {

/// What the analytics SDK asks permission for.
BOOST_DEFINE_ENUM_CLASS(ConsentType, AdStorage, AnalyticsStorage, AdUserData, AdPersonalization)
BOOST_DEFINE_ENUM_CLASS(ConsentDecision, Granted, Denied)

using ConsentSettings = std::map<ConsentType, ConsentDecision>;

}  // namespace vialto::platform
