#pragma once

#include <QCursor>

// The program's own cursors: the picture dragged over the My Work pane (802),
// a picture dragged off the print page (809), the label tool over the canvas
// (810), the picture dragged elsewhere (811), the colour checker over the
// canvas (812), an image layer under the pointer or a picture dragged over the
// print page (813) and the picture dragged over the explorer tree (814).
enum ProgramCursorId : int {
    kCursorOverMyWork = 802,
    kCursorDropOut = 809,
    kCursorLabelTool = 810,
    kCursorDragPicture = 811,
    kCursorColorChecker = 812,
    kCursorImageLayer = 813,
    kCursorOverExplorer = 814,
};

// The same cursor object for the id every time, so that its pixmap's cache
// key names it; an unknown id gives the arrow.
const QCursor& ProgramCursor(int id);
