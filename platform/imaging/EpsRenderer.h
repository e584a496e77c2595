#pragma once

#include "platform/imaging/PackedDib.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

// Renders the first page of an EPS file at 72 dpi into a 24-bit picture.
// PostScript is a program: it runs in a Ghostscript process of its own, in
// safe mode (no file access beyond its input, no other programs), with a time
// limit, never inside ours.
std::optional<PackedDib> RenderEps(QByteArrayView eps, QString* error = nullptr);

}  // namespace platform
