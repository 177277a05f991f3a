#pragma once

#include <string>
#include <string_view>

#include <boost/describe/enum.hpp>

#include "framework/runtime/api.hpp"

namespace vialto::nimbra {

/// `Invalidate` is no group. The numbers are stored.
BOOST_DEFINE_ENUM_CLASS(ExperimentGroup, Invalidate, A, B, C, D, E, F, G, H)

/// Whether the group is drawn on the device or follows remote values.
BOOST_DEFINE_ENUM_CLASS(ExperimentMode, Local, Remote)

/// Assigned, forced from the debug console, or imposed by the remote distribution.
enum class GroupSource { OriginGroup = 1, ForceGroup, DistributeGroup };
BOOST_DESCRIBE_ENUM(GroupSource, OriginGroup, ForceGroup, DistributeGroup)

/// An experiment that the player takes part in.
class IExperiment {
public:
    virtual ~IExperiment() = default;

    virtual const std::string& Name() const = 0;
    virtual ExperimentGroup Group() const = 0;
    virtual nimbra::ExperimentMode ExperimentMode() const = 0;
    virtual int GroupCount() const = 0;
    virtual int Id() const = 0;
    virtual nimbra::GroupSource GroupSource() const = 0;
};

/// The experiments package. Await `InitTask` before asking for a group. Main thread only.
class IGroupExperiment : public virtual IAPI, public virtual IAwaitInit, public virtual IStatus {
public:
    /// `Invalidate` if no such experiment is open for this player.
    virtual ExperimentGroup WhichGroup(std::string_view name) const = 0;
};

}  // namespace vialto::nimbra
