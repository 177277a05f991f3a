#pragma once

#include "mediation/engine/groups/cs_level_update_core.hpp"
#include "mediation/engine/groups/parallax_request_group.hpp"

namespace vialto::admux {

/// A parallel group that asks only the chosen tiers of its CS network, and moves their level by the outcome.
class CsV10RequestGroup final : public ParallaxRequestGroup {
public:
    CsV10RequestGroup(BaseLogic& logic, CsConfProvider::Conf conf);

    const CsConfProvider::Conf& GetCsConf() const { return _csConf; }

private:
    const CsConfProvider::Conf _csConf;
    const std::unique_ptr<AbsCsLevelUpdateCore> _levelUpdate;
};

}  // namespace vialto::admux
