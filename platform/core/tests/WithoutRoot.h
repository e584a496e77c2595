#pragma once

#include <QString>

#include <functional>

namespace platform::test {

// Runs body as a user who may not write what is not theirs. CI runs as root,
// who may write and delete anything, so a check that a read-only file stays
// unwritten would never run there: for root, body runs in a child process
// that has become the "nobody" user and owns `folder` with everything in it
// (the folders above it must be open to all, as the temporary folder is).
// A failure inside the child fails the calling test.
void RunWithoutRoot(const QString& folder, const std::function<void()>& body);

}  // namespace platform::test
