#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Hands a URL to the desktop (its browser for a web page); false when no
// program took it.
using UrlOpener = std::function<bool(const QUrl&)>;

// Puts an opener in place of the desktop's and answers the one it replaces
// (empty for the desktop's own).
UrlOpener SetUrlOpener(UrlOpener opener);

// The user's guide: one HTML page made at build time and placed beside the
// program.
QString UserGuidePath();
// Help > User's Guide: opens the guide in the desktop's browser; a missing
// guide, or a desktop that opens nothing, is said in a message naming the
// file.
void OpenUserGuide();
