#pragma once

#include <QStringList>

#include <functional>

namespace platform::test {

// Real input for tests under the display harness, and the wait that goes with
// it.

// Runs xdotool with the arguments, waits for it and gives what it printed.
QString xdotool(const QStringList& arguments);
// Handles events until the condition holds or the time has passed.
bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000);

}  // namespace platform::test
