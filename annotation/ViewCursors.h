#pragma once

#include "common/ProgramCursors.h"

#include <QCursor>

// The system cursor for a hit code of an object's box or of the crop and
// eraser area: the corners' diagonals, the edges' arrows, size-all for the
// body; the arrow for anything else.
Qt::CursorShape SizingCursor(int hitCode);
