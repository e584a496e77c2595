/*
 * Holds the menu capture's shared results, starting without a menu window or click.
 */
#include "capture/MenuCaptureState.h"

platform::WindowId g_hMenuWnd = 0;
bool g_bMenuIsPopup = false;
bool g_bMenuFrameFound = false;
platform::Rect g_rcMenuBar;
platform::Rect g_rcMenuBarStrip;
platform::Rect g_rcMenuItem;
std::optional<platform::Point> g_ptLastClick;
