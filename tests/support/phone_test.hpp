#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "desktop/phone.hpp"
#include "support/frames.hpp"
#include "support/journal_reader.hpp"
#include "support/temp_folder.hpp"

namespace vialto::test {

enum class Package { Store, Debug };
/// Whether a person sits at a real window, so that stand-ins may hand work to the desktop.
enum class Seat { Empty, Taken };

/// A test on a phone: every stand-in is installed, on an empty data folder, with the shipped device file.
class PhoneTest : public testing::Test {
protected:
    PhoneTest() { StartPhone(); }
    /// A disk that the test put in place goes with it, as it would with its process.
    ~PhoneTest() override;

    /// Installs new stand-ins on the same data folder, as the next launch would, under the device overlay given as
    /// JSON text. The journal starts afresh. Singletons of the app are not reset.
    void StartPhone(std::string_view overlay = "{}", Package package = Package::Store, Seat seat = Seat::Empty);

    /// Merges `changes` into the overlay of the running phone, as if the file had been edited.
    void ChangeDevice(std::string_view changes);

    desktop::Phone& ThePhone() const { return *_phone; }
    Path DataFolder() const { return _folder / "data"; }

    /// What has been journalled since `StartPhone`; see `ReadJournal`.
    std::vector<Json> Journal(std::string_view service = {}, std::string_view call = {}) const;

private:
    void WriteOverlay() const;

    TempFolder _folder;
    Json _overlay;
    desktop::Phone* _phone = nullptr;
};

}  // namespace vialto::test
