#pragma once

#include <QRect>
#include <QSize>

class QPainter;

// The image windows' background: a horizontal gradient from the second view
// colour on the left to the first on the right, across the client area; only
// the part outside `covered` is filled.
void FillViewBackground(QPainter& painter, QSize client, const QRect& covered = {});
