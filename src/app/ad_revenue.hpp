#pragma once

#include "framework/valueevents/uservalue/paid_impression.hpp"

namespace vialto::app {

/// The ad library's paid impressions, as the framework's `AdRevenueSource`. Listening doesn't start the library.
Subscription ListenToAdRevenue(nimbra::PaidImpressionListener listener);

}  // namespace vialto::app
