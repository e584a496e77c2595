#pragma once

#include <QPoint>
#include <QStringList>

#include <functional>

class QToolButton;
class XMainFrame;

// Real input for tests under the display harness, and the waits that go
// with it.

// Runs xdotool with the arguments and waits for it.
void xdotool(const QStringList& arguments);
// Handles events until the condition holds or five seconds have passed.
bool waitFor(const std::function<bool()>& done);
// The visible ribbon or toolbar button that runs the frame's command; null
// when none shows.
QToolButton* commandButton(XMainFrame& frame, unsigned id);
