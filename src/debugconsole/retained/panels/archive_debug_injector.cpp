/*
 * Supplies two sub-panels that read archives through `ArchiveReader` and show them without
 * changing them. The preference panel keeps its rows in a member, from which a list view fetches
 * them by index; the object panel keeps no state and rebuilds its text box for each chosen file.
 * Files are looked up anew whenever a sub-tab is drawn.
 */
#include "debugconsole/retained/panels/archive_debug_injector.hpp"

#include "base/text.hpp"
#include "debugconsole/models/archive_reader.hpp"
#include "debugconsole/retained/ui_factory.hpp"
#include "engine/ui/list_view.hpp"

namespace vialto::console {
namespace {

using namespace UIFactory;

class PreferenceSubPanel final : public ISubPanel {
public:
    std::string Title() const override { return "偏好存储"; }

    void DrawGUI(SceneObject& parent) override {
        _names = ArchiveReader::GetPreferenceFiles();
        // Without a file there is no choice field or list, and `Load` must not run, as it indexes
        // `_names`.
        if (_names.empty()) {
            CreateLabel(parent, "未找到支持浏览的偏好文件");
            return;
        }
        const auto row = CreateRow(parent);
        _choice = CreateChoiceField(row, "preference_file", "选择Preference文件:", _names);
        _choice->Chosen.Subscribe(*_choice, [this](size_t) { Load(); });
        CreateButton(row, "refresh", "刷新").OnClick([this] { Load(); });
        _notice = CreateNotice(parent);
        const auto makeRow = [this](SceneObject& item) -> ListView::Bind {
            const auto label = AddUi<LineLabel>(item, "Text", "", Style()).Fill();
            // The label is made once for a row; this function then fills it for whatever index the
            // row is to show.
            return [this, label](size_t index) {
                // Cutting first keeps the replacement short. Line breaks become spaces, so "a\nb"
                // is shown as "a b" on one line.
                label->SetLine(ReplaceAll(TruncateUtf16(_entries[index], kMoreThanARowShows), "\n", " "));
            };
        };
        _list = AddUi<ListView>(CreateBorderBox(parent).Grow(), "Entries", kRowHeight, makeRow).Grow();
        // Comes last, since it uses the choice, the notice and the list.
        Load();
    }

private:
    static constexpr float kRowHeight = 32;
    static constexpr size_t kMoreThanARowShows = 200;

    void Load() {
        auto [rows, problem] = ArchiveReader::ReadPreferences(_names[_choice->Index()]);
        // The entries must be replaced before the list is refreshed, because its rows read them by
        // index.
        _entries = std::move(rows);
        ShowNotice(*_notice, std::move(problem));
        _list->Refresh(_entries.size());
    }

    std::vector<std::string> _names;
    std::vector<std::string> _entries;
    Handle<DropDown> _choice;
    Handle<Label> _notice;
    Handle<ListView> _list;
};

class ObjectSubPanel final : public ISubPanel {
public:
    std::string Title() const override { return "对象存储"; }

    void DrawGUI(SceneObject& parent) override {
        CreateTitleLabel(parent, "目前仅支持非二进制对象文件浏览");
        const std::vector<ArchiveReader::ObjectFile> files = ArchiveReader::GetSupportObjectFiles();
        if (files.empty()) {
            CreateLabel(parent, "未找到支持浏览的对象文件");
            return;
        }
        std::vector<std::string> names;
        names.reserve(files.size());
        for (const auto& file : files) names.push_back(file.name);
        // The names are in the order of `files`, so the chosen index fits both.
        const auto choice = CreateChoiceField(CreateRow(parent), "object_file", "选择对象文件:", std::move(names));
        CreateLabel(parent, "内容如下:");
        SceneObject& box = CreateBorderBox(parent).Grow();
        // `files` is copied into the handler, as the local vector is gone once `DrawGUI` returns.
        choice->Chosen.Subscribe(box, [&box, files](size_t index) { Show(box, files[index].path); });
        Show(box, files.front().path);
    }

private:
    static void Show(SceneObject& box, const Path& file) {
        const auto [text, problem] = ArchiveReader::ReadObject(file);
        // This also removes the previous file's notice, so a new one is made each time.
        Clear(box);
        ShowNotice(*CreateNotice(box), problem);
        CreateLongText(CreateScrollColumn(box, 0), text);
    }
};

}  // namespace

SubTabPanel::SubPanels ArchiveDebugInjector::CreateSubPanels() const {
    SubPanels subPanels;
    // This is the order of the sub-tabs, and the first is the one selected at the start.
    subPanels.push_back(std::make_unique<PreferenceSubPanel>());
    subPanels.push_back(std::make_unique<ObjectSubPanel>());
    return subPanels;
}

}  // namespace vialto::console
