#pragma once

#include "ChildProcess.h"

namespace testsupport {

// Whether the address space of a process can be limited: not under AddressSanitizer, which
// reserves terabytes of it for its shadow memory, nor on Windows.
bool memoryCanBeLimited();

// Runs `body` in a child process whose address space may grow by no more than `extraBytes`
// beyond what it has at the fork (RLIMIT_AS): an allocation past that fails as it fails on a
// machine without the memory, and a program that needs it ends with std::bad_alloc.
ChildOutcome runWithMemoryLimit(qint64 extraBytes, const std::function<QString()>& body);

} // namespace testsupport
