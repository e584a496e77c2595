/*
 * Maps hit codes to resize cursors: opposite handles are four codes apart and share a shape, as 1
 * and 5 do.
 */
#include "annotation/ViewCursors.h"

Qt::CursorShape SizingCursor(int hitCode)
{
    switch (hitCode) {
    case 1:
    case 5:
        return Qt::SizeFDiagCursor;
    case 2:
    case 6:
        return Qt::SizeVerCursor;
    case 3:
    case 7:
        return Qt::SizeBDiagCursor;
    case 4:
    case 8:
        return Qt::SizeHorCursor;
    case 9:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}
