/*
 * Shows log entries in a list and the selected one in a box below it. While the panel is enabled,
 * a frame subscription passes the current state of the filter fields to `_lines`, and the list is
 * redrawn only if that reports a change. Rows fetch their entries by index, so each change of
 * `_lines` or `_selected` has to be followed by a refresh of the list.
 */
#include "debugconsole/retained/panels/console_panel.hpp"

#include "base/text.hpp"
#include "engine/scene/frame_loop.hpp"

namespace vialto::console {
namespace {

using namespace UIFactory;

constexpr float kSearchRowHeight = 46;
constexpr float kClearButtonWidth = 100;
constexpr float kRowHeight = 48;
constexpr float kDetailHeight = 200;
/// The clipboard gets all of a longer message.
constexpr size_t kMostDetailUnits = 8000;
constexpr Color kSelectedRow = DebugSettings::kAccent.WithAlpha(0.4f);

}  // namespace

void ConsolePanel::OnEnable() {
    // The subscription lasts until `OnDisable` resets it.
    _everyFrame = FrameLoop::On(FramePhase::Animation).Subscribe([this] { RefreshLogList(); });
}

void ConsolePanel::OnCreateView(SceneObject& parent) {
    // The view is built at the first selection of the tab and then kept, with its filters.
    if (_logListView) return;
    CreateFilterRows(parent);
    _notice = CreateNotice(parent);
    const auto makeRow = [this](SceneObject& row) { return MakeRow(row); };
    _logListView = AddUi<ListView>(CreateBorderBox(parent).Grow(), "LogList", kRowHeight, makeRow).Grow();
    _detail = CreateBorderBox(parent).Size(kDetailHeight);
}

void ConsolePanel::CreateFilterRows(SceneObject& parent) {
    const auto search = CreateRow(parent, kSearchRowHeight);
    _searchBar = CreateTextField(search, "log_search", "搜索:");
    _regexToggle = CreateToggle(search, "log_regex", "正则匹配", false);
    CreateButton(search, "log_clear", "清空").Size(kClearButtonWidth, DebugSettings::kControlHeight).OnClick([this] {
        _lines.Clear();
        // Besides emptying the detail box, this refreshes the list with its new length.
        Select(nullptr);
    });

    const auto options = CreateRow(parent);
    _virtualLogToggle = CreateToggle(options, "log_virtual", "虚拟日志");
    _debugLogToggle = CreateToggle(options, "log_debug", "调试日志");
    _captureToggle = CreateToggle(options, "log_capture", "持续监听", LogCache::IsEnable());
    _captureToggle->ValueChanged.Subscribe(*_captureToggle, LogCache::SetEnable);
    _lockScrollToggle = CreateToggle(options, "log_lock", "锁定滚动");
    _logLevelField = EnumField(options, "log_level", "日志等级", LogLevel::Verbose);
    _logLevelField->SetPlaceholder("—");
}

ListView::Bind ConsolePanel::MakeRow(SceneObject& row) {
    // A pointer to a pointer, shared by the click handler and the binder. A row that showed entry
    // 3 and is now bound to entry 20 therefore selects 20 when clicked, and holds that entry alive
    // meanwhile.
    const auto shown = std::make_shared<std::shared_ptr<const LogEntry>>();
    const auto plate = AddUi<Image>(row, "log_row").Fill();
    const auto label = AddUi<LineLabel>(plate, "Text", "", Style()).Fill();
    Ui(plate.Object().Add<Button>()).OnClick([this, shown] { Select(*shown); });

    return [this, shown, plate, label](size_t index) {
        const auto& entry = *shown = _lines.Entries()[index];
        // Compares pointers, so another entry with the same text isn't highlighted.
        plate->SetColor(entry == _selected ? kSelectedRow : Color::Clear());
        label->SetColor(LogLevelExtension::Color(entry->level));
        label->SetLine(LogList::RowText(*entry));
    };
}

LogFilter ConsolePanel::Filter() const {
    const LogLevel level = _logLevelField.Value();
    // Verbose is turned into the set of all levels; another level is passed on by itself.
    return {.levels = level == LogLevel::Verbose ? kEveryLogLevel : level,
            .search = _searchBar->Text(),
            .isRegex = _regexToggle->IsOn(),
            .virtualLog = _virtualLogToggle->IsOn(),
            .debugLog = _debugLogToggle->IsOn()};
}

void ConsolePanel::RefreshLogList() {
    // Folding the window hides the list without disabling the panel, so the subscription alone
    // doesn't tell whether the list can be seen.
    if (!_logListView || !_logListView->IsActiveAndEnabled()) return;
    // Another view may have switched it.
    _captureToggle->SetOn(LogCache::IsEnable());
    // The fields are read anew each frame, which is why they need no change handlers of their own.
    if (!_lines.Refresh(Filter())) return;

    ShowNotice(*_notice, _lines.Problem());
    _logListView->Refresh(_lines.Entries().size());
    if (!_lockScrollToggle->IsOn()) _logListView->ScrollTo(_lines.Entries().size());
}

void ConsolePanel::Select(std::shared_ptr<const LogEntry> entry) {
    // Set before the refresh, since the rows compare themselves with it. `entry` is a copy, so it
    // survives the refresh, in which the clicked row may be bound to another entry.
    _selected = std::move(entry);
    _logListView->Refresh(_lines.Entries().size());
    Clear(*_detail);
    if (!_selected) return;

    const auto column = CreateScrollColumn(*_detail);
    const auto message =
        AddUi<Stack>(column, "log_detail", Axis::Vertical, StackOptions{.stretch = true, .fitLength = true});
    // The button is on the message alone; the stack trace below is not part of it.
    Ui(message.Object().Add<Button>()).OnClick([this] { LogList::CopyToClipboard(*_selected, "\n"); });
    TextStyle style = Style();
    style.color = LogLevelExtension::Color(_selected->level);
    style.richText = true;
    CreateLongText(message, TruncateUtf16(_selected->tag + _selected->message, kMostDetailUnits), style);
    CreateLongText(column, TruncateUtf16(_selected->stacktrace.value_or(""), kMostDetailUnits));
}

}  // namespace vialto::console
