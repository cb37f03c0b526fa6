#pragma once

#include "ChildProcess.h"

#include <QString>

#include <functional>
#include <optional>

namespace testsupport {

// Runs `body` in a child process (fork) in which the existing, empty folder `folder` is a file
// system of its own of `bytes` (rounded up to whole pages): a tmpfs in a mount namespace of the
// child alone, so that neither this process nor any other sees it, and it is gone with the child.
// A write that does not fit fails with ENOSPC, as on a real full disk. Empty where this system
// allows no such namespace (neither root nor user namespaces). As with runInChild(),
// `body` must not use GoogleTest assertions: it returns what the parent should check.
std::optional<ChildOutcome> runOnSmallFileSystem(const QString& folder, qint64 bytes,
                                                 const std::function<QString()>& body);

// Fills the file system of `folder` with the file "filler" in it until only `freeBytes` are left
// (a multiple of the page size; 0 for a full disk). False when that cannot be done.
bool fillLeaving(const QString& folder, qint64 freeBytes);

} // namespace testsupport
