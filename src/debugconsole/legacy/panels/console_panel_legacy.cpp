/*
 * Draws the log panel from top to bottom: level switches, search and capture controls, the
 * filtered list and the selected entry. The two upper rows change the filter fields, which
 * `OnDraw` gives to `_lines` before the list is drawn, so a change takes effect in the same pass.
 * The list sets `_selectedEntry`, which the details then read.
 */
#include "debugconsole/legacy/panels/console_panel_legacy.hpp"

#include <fmt/format.h>

#include "base/enum_names.hpp"

namespace vialto::console {
namespace {

constexpr Vec2 kLevelSize{74, 20};
constexpr float kLevelFontSize = 12;
constexpr Vec2 kCheckBoxSize{78, 24};
constexpr float kSearchWidth = 160;
constexpr float kStacktraceHeight = 180;
constexpr float kGap = 5;
constexpr Color kSelectedRow = Color::Rgb(0x2F62F5, 0.4f);

/// Gives the new state.
bool CheckBox(std::string_view name, std::string_view label, bool on) {
    gui::SameLine();
    // A press flips the state: pressed while on gives false, and without a press `on` comes back
    // unchanged.
    return gui::TextButton(name, fmt::format("{}{}", on ? "☑" : "☐", label), kCheckBoxSize) != on;
}

}  // namespace

void ConsolePanelLegacy::OnDraw() {
    DrawLevelRow();
    DrawControlRow();
    _lines.Refresh({.levels = _logLevel, .search = _searchFilter, .isRegex = _isRegex});
    if (!_lines.Problem().empty()) gui::Label(_lines.Problem(), {.color = LogLevelExtension::Color(LogLevel::Warning)});
    DrawList();
    DrawDetails();
}

void ConsolePanelLegacy::DrawLevelRow() {
    // A copy, so that indexing a level with no lines adds a zero here and leaves the cache alone.
    std::map<LogLevel, int> counts = LogCache::LogsCount();
    for (const LogLevel level : LogCache::AllLogLevels()) {
        if (level != LogLevel::Verbose) gui::SameLine(2);
        const int mask = static_cast<int>(_logLevel);
        const int flag = static_cast<int>(level);
        const std::string text = fmt::format("{}{}[{}]", mask & flag ? "✔" : "  ", EnumName(level), counts[level]);
        const gui::TextLook look{kLevelFontSize, LogLevelExtension::Color(level), Align::Center};
        if (gui::TextButton("log_" + EnumName(level), text, kLevelSize, look)) {
            // Flips one bit and keeps the others: mask 6 with flag 2 becomes 4, and a second press
            // makes it 6 again.
            _logLevel = static_cast<LogLevel>(mask ^ flag);
        }
    }
}

void ConsolePanelLegacy::DrawControlRow() {
    if (gui::Button("log_clear", "清除")) {
        _lines.Clear();
        // The shared pointer would otherwise keep the cleared entry on show.
        _selectedEntry = nullptr;
    }
    gui::SameLine(kGap);
    gui::TextField("log_search", _searchFilter, kSearchWidth);
    _isRegex = CheckBox("log_regex", "正则匹配", _isRegex);
    _lockScroll = CheckBox("log_lock", "锁定滚动", _lockScroll);

    const bool capture = CheckBox("log_capture", "监听中", LogCache::IsEnable());
    if (capture == LogCache::IsEnable()) return;
    // The flag decides whether any line is stored, while `Start` and `Stop` only attach and detach
    // the listener to the engine's log.
    LogCache::SetEnable(capture);
    capture ? LogCache::Start() : LogCache::Stop();
}

void ConsolePanelLegacy::DrawList() {
    const LogCache::Entries& entries = _lines.Entries();
    ListViewState& list = _listViewState;
    list.totalRows = static_cast<int>(entries.size());
    // Set anew in every pass while locked, to the lower edge of the last row: 100 rows of 20 give
    // 2000.
    if (_lockScroll) list.scrollPos.y = static_cast<float>(list.totalRows * list.rowHeight);

    const auto drawRow = [&](const gui::Surface& surface, const ListViewElement& element) {
        const auto& entry = entries[static_cast<size_t>(element.Row)];
        // Compares entries and not row numbers, so the highlight stays with its line when
        // filtering or trimming shifts the rows.
        if (entry == _selectedEntry) surface.Fill(element.Position, kSelectedRow);
        surface.Text(element.Position, LogList::RowText(*entry), {.color = LogLevelExtension::Color(entry->level)});
    };
    if (!ListViewGUI::ListView("log_list", list, -(kStacktraceHeight + kGap), drawRow)) return;
    const auto& entry = entries[static_cast<size_t>(list.row)];
    // Another entry starts at the top, while selecting the same one again keeps the reading
    // position.
    if (std::exchange(_selectedEntry, entry) != entry) _stackScrollPosition = {0, 0};
}

void ConsolePanelLegacy::DrawDetails() {
    gui::ScrollArea("details", _stackScrollPosition, {.boxed = true}, [this](Vec2) {
        if (!_selectedEntry) return;
        const LogEntry& entry = *_selectedEntry;
        const bool pressed = gui::Clickable("log_detail", [&] {
            gui::Label(entry.message, {.color = LogLevelExtension::Color(entry.level)});
            gui::Label("\n" + entry.stacktrace.value_or(""));
        });
        if (pressed) LogList::CopyToClipboard(entry, "\n\n");
    });
}

}  // namespace vialto::console
