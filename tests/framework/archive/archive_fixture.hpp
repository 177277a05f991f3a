#pragma once

#include <gmock/gmock.h>

#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "base/workers.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/archives.hpp"
#include "support/phone_test.hpp"

namespace vialto::nimbra {

struct Progress {
    friend bool operator==(const Progress&, const Progress&) = default;

    int level = 0;
    std::string name;
    std::vector<double> times;
    std::map<std::string, bool> flags;
    std::optional<std::int64_t> best;
};
BOOST_DESCRIBE_STRUCT(Progress, (), (level, name, times, flags, best))

/// What one purchase changes: a skin in the shop's file, the coins in the user's, and a record in a third.
struct ShopValues {
    friend bool operator==(const ShopValues&, const ShopValues&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ShopValues& values) {
        return out << values.skin << " " << values.coins << " " << values.record;
    }

    int skin = 0;
    int coins = 0;
    std::string record;
};

class ArchiveTest : public test::PhoneTest {
protected:
    ~ArchiveTest() override {
        Workers::WaitIdle();
        // What a struck disk left owed belongs to this test's data folder: in a process that runs the next test too,
        // it would land there as that test writes.
        ArchiveIo::ForgiveAll();
        Files::Use(nullptr);
        // A test that strikes the disk thousands of times silences the log; the next one reads it again.
        Log::SetEnabled(true);
    }

    Path PreferencePath(const std::string& file) const { return DataFolder() / "Preferences" / file; }
    Path ObjectPath(const std::string& file) const { return DataFolder() / "ObjectFiles" / file; }

    static std::shared_ptr<IPreferenceArchive> Preferences() {
        return Archives::GetArchive<IPreferenceArchive>("user");
    }

    /// The archive as the next launch would find it.
    template <class Interface>
    static std::shared_ptr<Interface> Reopen(const std::string& name = "user") {
        Archives::GetArchive<Interface>(name)->Dispose();
        return Archives::GetArchive<Interface>(name);
    }

    /// The log so far, once the background work has ended.
    const std::vector<std::string>& Logged() const {
        Workers::WaitIdle();
        return _logged;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _logged;
    Subscription _listener = Log::Listen([this](LogType, std::string_view message) {
        const std::scoped_lock lock(_mutex);
        _logged.emplace_back(message);
    });
};

inline auto ThrowsWith(const std::string& message) {
    return testing::ThrowsMessage<std::exception>(testing::HasSubstr(message));
}

}  // namespace vialto::nimbra
