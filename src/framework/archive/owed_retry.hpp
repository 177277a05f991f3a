#pragma once

#include <functional>
#include <string>

#include "base/files.hpp"

namespace vialto::nimbra {

/// Tries the owed files again while the app runs (see `ArchiveIo::Owe`): every few seconds for as long as one is owed,
/// and whenever the app pauses or quits. From any thread, when a file becomes owed.
void RetryOwedWhileRunning();

/// On the archives' thread: runs `write`, which replaces `file` whole with a value that it holds. If the disk refuses
/// it with a `FileError`, the file is owed, and `write` is tried again until it lands or a later write of the file
/// takes its place; the log, under `name`, is told once that it is owed and once that it has landed, and a
/// `ReportedError` is thrown. Any other failure is thrown as it is. `owedBefore` says that the file was owed by another
/// means that has since been forgotten, such as a batch.
void WriteOrOwe(const Path& file, const std::string& name, const std::function<void()>& write, bool owedBefore = false);

}  // namespace vialto::nimbra
