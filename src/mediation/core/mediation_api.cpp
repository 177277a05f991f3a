/*
 * Binds a decorator to the API that the mediation holds at construction.
 */
#include "mediation/core/mediation_api.hpp"

#include "mediation/core/mediation.hpp"

namespace vialto::admux {

MergeMediationApi::MergeMediationApi() : _originApi(Mediation::Instance().Api()) {}

}  // namespace vialto::admux
