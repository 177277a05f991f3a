#pragma once

#include <optional>
#include <string>

#include "base/text.hpp"
#include "framework/archive/archives.hpp"
#include "framework/experiment/experiment_log.hpp"

namespace vialto::nimbra {

/// The records of one kind of experiment, each in the JSON archive named by a prefix and the experiment's name.
template <class Record>
class ExperimentStore {
public:
    constexpr explicit ExperimentStore(const char* prefix) : _prefix(prefix) {}

    /// Nothing if it is missing or can't be read.
    std::optional<Record> Load(const std::string& name) const {
        return Archives::GetJsonArchive<Record>(_prefix + name)->Value();
    }

    Task<> Save(const Record& record) const {
        const auto archive = Archives::GetJsonArchive<Record>(_prefix + record.Name());
        archive->SetValue(record);
        return archive->Save();
    }

    /// False, with a warning, for a blank name.
    bool Delete(const std::string& name) const {
        if (IsBlank(name)) {
            ExperimentLog().Warn(kBlankExperimentName);
            return false;
        }
        Archives::DeleteArchive<IJsonArchive<Record>>(_prefix + name);
        return true;
    }

private:
    const char* _prefix;
};

}  // namespace vialto::nimbra
