#pragma once

#include <QString>

#include <functional>

namespace testsupport {

struct ChildOutcome {
    bool exitedNormally = false; // false when the child crashed or was killed
    QString report;              // what `body` returned
};

// Runs `body` in a child process (fork) once `prepare` has limited it (a resource limit, a
// signal); `prepare` returning false ends the child at once. The report comes back through a
// pipe. `body` must not use GoogleTest assertions (they would be lost with the child): it
// returns what the parent should check.
ChildOutcome runInChild(const std::function<bool()>& prepare, const std::function<QString()>& body);

} // namespace testsupport
