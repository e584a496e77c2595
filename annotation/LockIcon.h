#pragma once

#include <QIcon>
#include <QRect>

class QPainter;

// The padlock that marks locked objects, drawn to fit the rectangle.
void DrawLockIcon(QPainter& painter, const QRect& rect);
QIcon LockIcon(int size);
