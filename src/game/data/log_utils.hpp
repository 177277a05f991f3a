#pragma once

#include <string>
#include <string_view>

#include <boost/describe/enum.hpp>

/// The game's log: `LogUtils::LevelLog("created", "start")` writes "[Level]<start>created". Categories write in debug
/// packages only. Main thread only.
namespace vialto::game::LogUtils {

/// A longer content is written in numbered parts.
inline constexpr size_t kMaxLogLength = 3072;

struct Category {
    void operator()(std::string_view content, std::string_view tag = {}) const;

    std::string_view name;
    std::string_view lead = {};  ///< Goes before every content.
};

inline constexpr Category DebugLog{"Debug"};
inline constexpr Category ApplicationLog{"Application"};
inline constexpr Category NotificationLog{"Notification"};
inline constexpr Category LoadingLog{"Loading"};
inline constexpr Category LanguageLog{"Language"};
inline constexpr Category ToolLog{"Tool"};
inline constexpr Category ExpLog{"Exp"};
inline constexpr Category UIEventLog{"UIEvent"};
inline constexpr Category PanelLog{"Panel"};
inline constexpr Category LayoutLog{"Layout"};
inline constexpr Category AdaptionLog{"Adapt"};
inline constexpr Category LevelLog{"Level"};
inline constexpr Category GameLog{"Game"};
inline constexpr Category DataLog{"Data"};
inline constexpr Category AudioLog{"Audio"};
inline constexpr Category PropLog{"Prop"};
inline constexpr Category AdLog{"Advertisement"};
inline constexpr Category ShopLog{"Shop"};
inline constexpr Category ChestLog{"Chest"};
inline constexpr Category SolverLog{"Solver"};
inline constexpr Category PerformanceTunerLog{"Android Performance Tuner"};
inline constexpr Category Exp11V7Log{"Exp10_dda_v7", ": "};

/// Writes in every package.
void LogWarning(std::string_view content, std::string_view tag = {});

/// The engine's log has no stack traces, so all states but `Close` log alike.
enum class LogState { Normal, Close, NoTrace, FullTrace };
BOOST_DESCRIBE_ENUM(LogState, Normal, Close, NoTrace, FullTrace)

LogState State();
/// Steps to the next state and gives its name.
std::string SwitchLogState();

}  // namespace vialto::game::LogUtils
