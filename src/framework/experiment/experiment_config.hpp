// How experiments are configured.
#pragma once

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "framework/experiment/experiment.hpp"

namespace vialto::nimbra {

struct BasicExperimentConfig {
    /// True if the id is from 1 to 999 and the name isn't blank.
    bool Check() const;
    /// Throws `std::invalid_argument` where `Check` is false.
    void Validate() const;

    int id = 0;
    std::string experimentName;
};
BOOST_DESCRIBE_STRUCT(BasicExperimentConfig, (), (id, experimentName))

/// Who is drawn into a local experiment. `OnlyExperimentUser` is nobody: only those who have a group keep it.
BOOST_DEFINE_ENUM_CLASS(ExperimentObject, All, OnlyNewInstallUser, OnlyUpgradeUser, OnlyExperimentUser, OnlyNewUser,
                        OnlyOldUser)

/// What happens to a stored group when the weights have changed. Only `RegroupAll` draws again: the other two name
/// players who can't have a stored group.
BOOST_DEFINE_ENUM_CLASS(GroupConflictStrategy, NotSupported, RegroupNewInstallUser, RegroupAll, RegroupNewUser)

/// An experiment whose groups are drawn on the device.
struct LocalExpConfig : BasicExperimentConfig {
    bool Check() const { return BasicExperimentConfig::Check() && !weights.empty(); }
    bool IsMatched(int group) const { return group >= 1 && group <= std::ssize(weights); }
    std::string ToString() const;

    /// One for each group, from A.
    std::vector<int> weights;
    ExperimentObject targetObject = ExperimentObject::All;
    GroupConflictStrategy strategy = GroupConflictStrategy::NotSupported;
};
BOOST_DESCRIBE_STRUCT(LocalExpConfig, (BasicExperimentConfig), (weights, targetObject, strategy))

/// A remote key and the text that it must have.
struct Argument {
    std::string ToString() const { return "key: " + key + ", value: " + value; }
    bool operator==(const Argument&) const = default;

    std::string key;
    std::string value;
};
BOOST_DESCRIBE_STRUCT(Argument, (), (key, value))

struct VariantInfo {
    std::string ToString() const;

    ExperimentGroup group = ExperimentGroup::Invalidate;
    std::vector<Argument> arguments;
};
BOOST_DESCRIBE_STRUCT(VariantInfo, (), (group, arguments))

/// An experiment whose group is that of the first variant which the remote values match.
struct RemoteExpConfig : BasicExperimentConfig {
    /// Also wants variants, each with a group and with the same, non-zero number of arguments.
    bool Check() const;
    std::string ToString() const;

    std::vector<VariantInfo> variantInfos;
};
BOOST_DESCRIBE_STRUCT(RemoteExpConfig, (BasicExperimentConfig), (variantInfos))

/// The text forms of `items`, with commas between them.
template <class T>
std::string ListText(const std::vector<T>& items) {
    std::string text;
    for (const T& item : items) text += (text.empty() ? "" : ",") + item.ToString();
    return text;
}

}  // namespace vialto::nimbra
