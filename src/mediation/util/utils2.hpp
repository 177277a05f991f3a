#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.hpp"

namespace vialto::admux {

class RequestParameter;
struct AdParameter;
enum class ConcurrentMode;

struct Utils2 {
    /// Whether the load method works with CS levels.
    static bool IsCsV10Plus(ConcurrentMode mode);

    /// A length in dp as whole screen pixels.
    static int Dp2Pixels(float dp);
    /// A length in dp as units of the design canvas, which fills the width of a phone and the height of a tablet.
    static float Dp2CanvasDimension(float dp, bool isPad);

    /// Colour markup is for an editor's console, so in the app the text stays as it is.
    static std::string WrapperColorInEditor(std::string text, std::string_view /*color*/) { return text; }
    static std::string WrapperWhiteColorInEditor(std::string text) { return text; }

    /// For build tooling. Throws `std::runtime_error` if there is no such folder.
    static void CopyDirectory(const Path& source, const Path& destination, bool recursive);
    /// Asks the property "IsRunning" of the type "Editor.PlayerBuild", which only build tooling registers.
    static bool IsBuildingPlayer();
};

struct FunctionSwitch {
    /// Whether a load over these units holds Facebook's creative back until its bid is known to win.
    static bool IsBiddingWinRateOptimizationOn(const RequestParameter& reqParam,
                                               const std::vector<const AdParameter*>& adParameters);
};

struct NetworkUtils {
    /// "None", "Mobile", "WIFI" or "Unknown".
    static std::string GetNetworkStatus();
    static bool NetAvailable();
};

struct LanguageUtil {
    /// The device's language as the backend spells it; "en" for one that it doesn't know.
    static std::string GetLanguageCode();
};

}  // namespace vialto::admux
