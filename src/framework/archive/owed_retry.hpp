#pragma once

namespace vialto::nimbra {

/// Tries the owed files again while the app runs (see `ArchiveIo::Owe`): every few seconds for as long as one is owed,
/// and whenever the app pauses or quits. From any thread, when a file becomes owed.
void RetryOwedWhileRunning();

}  // namespace vialto::nimbra
