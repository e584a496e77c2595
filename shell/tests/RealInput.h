#pragma once

#include "platform/x11/tests/Xdotool.h"

#include <QPoint>

class QToolButton;
class QWidget;
class XMainFrame;

// Real input for tests under the display harness against the main frame.

using platform::test::waitFor;
using platform::test::xdotool;

// Moves the pointer to the point of the screen and clicks the left button.
void clickAt(QPoint global);
// Clicks the middle of the widget as it shows on the screen.
void clickMiddleOf(const QWidget& widget);

// The visible ribbon or toolbar button that runs the frame's command; null
// when none shows.
QToolButton* commandButton(XMainFrame& frame, unsigned id);
