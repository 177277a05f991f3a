#pragma once

#include <memory>
#include <vector>

#include "base/mortal.hpp"
#include "base/task.hpp"
#include "debugconsole/panel.hpp"

namespace vialto {
class Label;
class ListView;
}  // namespace vialto

namespace vialto::nimbra {
class IExperiment;
}

namespace vialto::console {

/// The open experiments, with buttons to force a group, to stop forcing one and to close an experiment.
class ExperimentUIPanel final : public IUIDebugPanel, public Mortal {
public:
    std::string Title() const override { return "分组实验"; }
    int Priority() const override { return 70; }
    int Height() const override { return 800; }

    void OnInitialized() override { _waiting = ReloadOnceInitialized(); }
    void OnCreateView(SceneObject& parent) override;
    void OnDestroy() override { _waiting.Stop(); }

private:
    Task<> ReloadOnceInitialized();
    void Reload();

    Task<> _waiting;
    std::vector<std::shared_ptr<nimbra::IExperiment>> _experiments;
    Handle<Label> _emptyLabel;
    Handle<ListView> _experimentListView;
};

}  // namespace vialto::console
