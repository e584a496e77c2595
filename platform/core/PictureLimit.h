#pragma once

#include <QString>
#include <cstdint>

namespace platform {

// The largest picture any reader accepts, checked before anything is sized
// by a file's claim. Four times two 4K screens side by side (8192 x 8192 in
// area, 256 MB at 32 bits) leaves room for the editor's copies, undo states
// and effects; a larger claim is a damaged or hostile file. A side may be
// longer than 8192 (long scrolling captures) while the area stays within.
inline constexpr int64_t kMaxPicturePixels = int64_t(8192) * 8192;
inline constexpr int64_t kMaxPictureSide = 65535;

// The message shown when a file's picture is refused for its size.
inline constexpr uint32_t kPictureTooLargeMessage = 3971;

// Whether a picture of the size may be held; false for empty or negative
// sizes too.
bool PictureSizeAllowed(int64_t width, int64_t height);

// The reason a decoder gives for such a picture (the message's text).
QString PictureTooLargeText();

}  // namespace platform
