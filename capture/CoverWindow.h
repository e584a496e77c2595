#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <QImage>

#include <functional>
#include <optional>
#include <vector>

class QObject;
class QWidget;

// The interactive selection: a window over the whole virtual screen that
// shows a frozen copy of it, on which the user drags a rectangle, draws a
// freehand outline or points at a window or an item in it. The frozen copy
// outlives the window: the Region, Freehand and Object grabs read from it,
// so the picture is what the user saw when the selection started.
//
// Coordinates of the selection are frozen-screen coordinates: (0, 0) is the
// virtual screen's top-left corner.

enum CoverShape : int {
    COVER_RECTANGLE = 0,
    COVER_PICK = 1,  // the window or item under the pointer
    COVER_FREEHAND = 3,
};

// String-table id of the message shown when the cover cannot be opened.
constexpr int IDS_COVER_UNAVAILABLE = 3953;

// An item inside another program's window, as accessibility reports it.
struct CoverItem {
    enum Kind { Other, List, Tree, Toolbar };
    platform::Rect rect;  // screen coordinates
    Kind kind = Other;
};
// Finds the item at a screen point inside a client window; nullopt when
// there is none or the program does not answer in time. Empty: no lookup,
// the window's rectangle is taken.
using CoverItemLookup = std::function<std::optional<CoverItem>(platform::WindowId client, platform::Point at)>;
// The items as other programs' accessibility interface (AT-SPI) reports them.
std::optional<CoverItem> AccessibleCoverItem(platform::WindowId client, platform::Point at);

// Freezes the screen and opens the cover window with the keyboard and the
// pointer grabbed. hideCursor leaves the pointer out of the frozen copy.
// receiver gets the "CoverWndCapture" message when the selection ends with
// the button's release (null: nothing is sent); itemLookup finds the items
// within a picked window. False, with nothing open and nothing frozen, when
// the screen cannot be grabbed or the window cannot be made; the caller
// undoes its state.
bool ShowCoverWindow(bool hideCursor, int shape, QObject* receiver, CoverItemLookup itemLookup);
// Closes the window without a notification; the frozen screen stays.
void CloseCoverWindow();
bool IsCoverWindowOpen();
// The open cover window; null when closed.
QWidget* CoverWindowWidget();

// The number of the "CoverWndCapture" message.
unsigned CoverWndCaptureMessage();

platform::Rect GetCoverSelectionRect();
platform::WindowId GetCoverSelectionWindow();
const std::vector<platform::Point>& GetFreehandPoints();
// The last frozen screen (Format_RGB32); null before the first selection.
const QImage* GetFrozenScreen();

// The frame colours of what is picked (0x00BBGGRR): blue for list items,
// green for tree items, yellow for toolbar buttons, red for anything else.
uint32_t CoverFrameColor(CoverItem::Kind kind);
// Darkens a frozen screen as the cover shows it outside the selection:
// black at alpha 0x20 over each pixel.
QImage DimmedScreen(const QImage& frozen);
