#pragma once

#include <QList>
#include <QPixmap>
#include <QStringList>

// The five 16x16 icons of the shadow "Direction" rows (lower right, lower
// left, upper right, upper left, custom) and their names.
QList<QPixmap> ShadowDirectionIcons();
QStringList ShadowDirectionNames();
