#pragma once

class QPainter;
class QPalette;
class QRect;

// The sunken frame of a preview's page: shadow outside at the top left,
// highlight outside at the bottom right, the window frame and the face inside
// them. The rectangle's edges are the frame's outer lines.
void DrawSunkenFrame(QPainter& painter, const QRect& frame, const QPalette& colors);
