#pragma once

namespace vialto::desktop {

class Phone;

/// Provides a stand-in for every platform interface. A port to a phone replaces this list with the real services.
void InstallStandIns(Phone& phone);

}  // namespace vialto::desktop
