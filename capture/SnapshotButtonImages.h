#pragma once

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

struct SnapshotButtonSettings;

// Where a button sits in the strip, and how it is drawn.
enum SnapshotPiece { kPieceLeft = 0, kPieceMiddle = 1, kPieceRight = 2 };
enum SnapshotButtonState { kStateNormal = 0, kStateHover = 1, kStatePressed = 2 };

// Pixels of this colour are not part of an opaque strip: the window is cut
// to the others.
inline constexpr QRgb kSnapshotKeyColor = 0xFFFF00FF;
// The skins are drawn for this size and stretched to the button's.
inline constexpr int kSkinWidth = 24;
inline constexpr int kSkinHeight = 18;

// What the button pictures depend on besides the settings.
struct SnapshotImageStyle {
    bool composited = false;  // a compositing manager draws the desktop
    int captionButton = 0;    // the width of a title-bar button (the caption height)
    QString skinFolder;       // the folder of the skin pictures ("controlsbmp")
};

// The button size: the skins' size with composition, else a title-bar
// button less its edges; the size code 1-4 overrides it, a code above 4
// counts as 1.
platform::Size SnapshotButtonSize(bool composited, int captionButton, int32_t buttonSize);
// Whether the glyph is drawn at twice its size (skins of size codes 3 and 4).
bool UsesLargeGlyph(int32_t buttonSize);
// The piece of each button among the enabled ones: the first is a left
// piece, the last a right one, those between middle pieces; a disabled
// button takes the position current at its place.
std::array<SnapshotPiece, 7> SnapshotPiecePositions(const SnapshotButtonSettings& settings);

// The skin picture of a piece and state, premultiplied at its own size;
// throws when it is missing or not an 8-bit RGBA PNG.
QImage LoadSnapshotSkin(const QString& skinFolder, int position, int state);
// A push-button panel of the style in the state; key colour wherever the
// panel leaves the rectangle uncovered.
QImage DrawSnapshotButtonFace(QSize size, int state);
// The glyph centred in the box of the target. With composition its white
// turns transparent and its ink opaque black (`black`) or `color`, blended
// over the target; without it the ink is black, the rest of the target
// stays as it was.
void DrawSnapshotGlyph(QImage& target, const QImage& glyph, const QRect& box, bool composited, bool black,
                       platform::COLORREF color);
// One button picture of the button size: the skin with the glyph in the
// button colour with composition (the drawn face when the skin cannot be
// read), else the drawn face with the black glyph. Premultiplied ARGB.
QImage RenderSnapshotButtonImage(const QImage& glyph, int position, int state, const SnapshotImageStyle& style,
                                 platform::Size size, int32_t buttonSize, platform::COLORREF color);
// A 24 x 18 preview of one button for the settings dialogs: the skin of the
// position with composition (position 0-2), else the drawn face; the glyph
// in black.
QImage DrawSnapshotButtonSkin(const QImage& glyph, int position, int state, const SnapshotImageStyle& style);

// Every button in its three states, and the strip of the enabled ones.
struct SnapshotButtonImages {
    platform::Size size;
    std::array<std::array<QImage, 3>, 7> images;
    QImage strip;

    void Delete();
};

// Deletes the images, sets the button size from the settings and makes the
// 21 pictures; a picture that cannot be made from its skin gets the drawn
// face, so nothing is thrown.
void CreateSnapshotButtonImages(SnapshotButtonImages& images, const SnapshotButtonSettings& settings,
                                const SnapshotImageStyle& style);
