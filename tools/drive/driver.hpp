#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/launch.hpp"
#include "base/clock.hpp"
#include "base/geometry.hpp"
#include "base/json.hpp"

namespace vialto::drive {

/// Hosts the game on a virtual clock and does to it what a player could.
class Driver {
public:
    /// Starts the game. No frame has run yet.
    explicit Driver(app::Launch& launch);

    /// Carries out a command and reports what can be seen afterwards. If the command was malformed or failed, the
    /// report also has an "error".
    Json Execute(std::string_view line);

    bool IsRunning() const;
    /// Pauses and quits the game, unless that has happened.
    void Quit();

private:
    void Dispatch(std::string_view command, std::string_view rest);
    void Wait(Seconds time);
    void Touch(Vec2 from, Vec2 to, int movingFrames);
    void SetAway(bool away);
    void Step();

    std::shared_ptr<ManualTimeSource> _time;
    desktop::Phone& _phone;
    bool _quit = false;
};

}  // namespace vialto::drive
