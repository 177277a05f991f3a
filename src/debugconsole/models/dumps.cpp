/*
 * Describes each sub-tab as data: a title, a heading, a function that makes the lines and the
 * buttons' functions. Building the environment dumps reads no measured value; that happens anew on
 * each call of `lines`, so a dump can be kept and asked again. The front end is copied into those
 * functions, because they run after the builder has returned. Settings dumps work the same way,
 * except that their titles are fixed when the list is built.
 */
#include "debugconsole/models/dumps.hpp"

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/memory_stats.hpp"
#include "base/text.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/frame_loop.hpp"
#include "framework/runtime/setting_store.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::console {
namespace {

using Lines = std::vector<std::string>;

const platform::IDevice& Device() {
    return platform::Get<platform::IDevice>();
}

std::string CompanyLine() {
    return "公司名称：" + Device().App().companyName;
}

Lines SystemLines() {
    // Indexed by the numeric value of `system.type`, so the order has to follow that enum. A value
    // of 4 or more makes `at` throw `std::out_of_range`.
    constexpr std::array kDeviceTypes{"Unknown", "Handheld", "Console", "Desktop"};
    const platform::SystemFacts& system = Device().System();
    const platform::GraphicsFacts& graphics = system.graphics;
    return {
        "操作系统：" + system.operatingSystem,
        fmt::format("系统内存：{}MB", system.memoryMegabytes),
        "处理器：" + system.processor,
        fmt::format("处理器数量：{}", system.processorCount),
        "显卡：" + graphics.name,
        "显卡类型：" + graphics.api,
        fmt::format("显存：{}MB", graphics.memoryMegabytes),
        fmt::format("显卡标识：{}", graphics.id),
        "显卡供应商：" + graphics.vendor,
        fmt::format("显卡供应商标识码：{}", graphics.vendorId),
        "设备模式：" + system.model,
        "设备名称：" + system.name,
        fmt::format("设备类型：{}", kDeviceTypes.at(static_cast<size_t>(system.type))),
        "设备标识：" + system.deviceId,
    };
}

Dump SystemDump() {
    return {"设备信息", "System Information", SystemLines};
}

Dump ScreenDump() {
    const auto lines = []() -> Lines {
        // Density is the ratio to this value: a screen of 320 DPI has density 2.
        constexpr float kBaseDpi = 160;
        const auto [display, refreshRate] = Graphics::CurrentResolution();
        return {
            "DPI：" + ToText(Screen::Dpi()),
            "Density:" + ToText(Screen::Dpi() / kBaseDpi),
            fmt::format("解析度：{} x {} @ {}Hz", display.x, display.y, refreshRate),
            fmt::format("分辨率：{}x{}", Screen::Size().x, Screen::Size().y),
        };
    };
    // The button reads the current mode when it is pressed, so the same one enters and leaves full
    // screen.
    return {"屏幕信息", "Screen Information", lines, {{"全屏", [] {
                                                           Graphics::SetFullScreen(!Graphics::IsFullScreen());
                                                       }}}};
}

Dump MemoryDump(FrontEnd frontEnd) {
    const auto lines = [frontEnd] {
        const auto line = [](std::string_view label, int64_t bytes) {
            // Decimal megabytes, rounded down by the integer division: 1,999,999 bytes show as
            // 1MB.
            return fmt::format("{}{}MB", label, bytes / 1'000'000);
        };
        const MemoryStats memory = MemoryStats::Now();
        Lines all{line("总内存：", memory.reserved), line("已占用内存：", memory.Allocated()),
                  line("空闲中内存：", memory.Unused()), line("总托管堆内存：", memory.heap),
                  line("已占用托管堆内存：", memory.heapUsed)};
        // The project dump carries this line for both front ends; here it is added for the
        // retained one alone.
        if (frontEnd == FrontEnd::Retained) all.push_back(CompanyLine());
        return all;
    };
    return {"内存信息",
            "Memory Information",
            lines,
            {{"卸载未使用的资源", Graphics::UnloadUnusedAssets}, {"使用GC垃圾回收", MemoryStats::TrimHeap}}};
}

Dump EnvironmentDump(FrontEnd frontEnd) {
    const auto lines = [frontEnd] {
        const platform::AppFacts& app = Device().App();
        Lines all{"项目名称：" + app.productName, "项目ID：" + app.id, "项目版本：" + app.version};
        // A fixed text, not a value that is read. It has to be added before the insertion below to
        // stand between the version and the build lines.
        if (frontEnd == FrontEnd::Legacy) all.emplace_back("测试数据：False");
        all.insert(all.end(),
                   {"开发构建：" + ToText(app.isDebugBuild), "引擎版本：" + app.engineVersion, CompanyLine()});
        return all;
    };
    Dump dump{"项目信息", "Project Information", lines};
    // The other front end gets no buttons here, as `actions` stays empty.
    if (frontEnd == FrontEnd::Legacy) dump.actions.push_back({"退出程序", [] { FrameLoop::RequestQuit(); }});
    return dump;
}

Dump QualityOperator() {
    const auto lines = []() -> Lines {
        const std::vector<std::string> names = Graphics::QualityNames();
        const auto level = static_cast<size_t>(Graphics::QualityLevel());
        // The level is an index into the names and has to be below their count. Of three names, 0
        // is marked as lowest, 2 as highest and 1 not at all; a sole name counts as lowest,
        // because that test comes first. The parentheses are needed, since + binds tighter than
        // the conditional.
        return {"图形质量：" + names[level] + (level == 0 ? " [最低]" : level + 1 == names.size() ? " [最高]" : "")};
    };
    // Both buttons step from the level at the time of the press, so repeated presses add up
    // without building the dump again.
    return {"美术品质",
            "Quality Information",
            lines,
            {{"降低一级图形质量", [] { Graphics::SetQualityLevel(Graphics::QualityLevel() - 1); }},
             {"提升一级图形质量", [] { Graphics::SetQualityLevel(Graphics::QualityLevel() + 1); }}}};
}

}  // namespace

std::vector<Dump> EnvironmentDumps(FrontEnd frontEnd) {
    return {SystemDump(), ScreenDump(), MemoryDump(frontEnd), EnvironmentDump(frontEnd), QualityOperator()};
}

std::vector<Dump> SettingsDumps() {
    std::vector<Dump> dumps;
    for (const nimbra::ISettings* settings : nimbra::SettingStore::GetAllSettings()) {
        // The longer word has to go first: "AudioSettings" becomes "Audio", whereas removing
        // "Setting" first would leave "Audios". `lines` keeps only the pointer, so the settings
        // object has to live as long as the dump is used.
        dumps.push_back({.title = ReplaceAll(ReplaceAll(settings->TypeName(), "Settings", ""), "Setting", ""),
                         .lines = [settings] { return Lines{settings->ToString()}; }});
    }
    return dumps;
}

// Keeps the order, so an index into the titles is also one into `dumps`.
std::vector<std::string> TitlesOf(const std::vector<Dump>& dumps) {
    std::vector<std::string> titles;
    titles.reserve(dumps.size());
    for (const Dump& dump : dumps) titles.push_back(dump.title);
    return titles;
}

}  // namespace vialto::console
