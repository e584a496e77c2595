/*
 * Makes the snapshot button pictures: a background, either a skin PNG or a panel drawn by the Qt
 * style, with a glyph painted over it. CreateSnapshotButtonImages drives the work: it clears the
 * old set, fixes the button size, derives each button's piece from the enabled settings and
 * renders each state. The size has to be known before rendering, which scales the skin and centres
 * the glyph by it. Pixels outside a drawn face carry the key colour, which becomes transparent
 * under composition.
 */
#include "capture/SnapshotButtonImages.h"

#include "annotation/AlphaPNGFile.h"
#include "capture/SnapshotButtonTable.h"
#include "settings/SnapshotButtonSettings.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <exception>

namespace {

constexpr int kLargeGlyph = 14;
// Pixels of a panel at most this opaque are left out of the face.
constexpr int kFaceAlphaCut = 128;

const char* const kPieceNames[] = {"left", "middle", "right"};
const char* const kStateSuffixes[] = {"", "o", "d"};

QRect centredBox(platform::Size size, int side)
{
    // Division drops the half pixel: a 14-pixel box in a 36 x 27 button starts at (11, 6), with 7
    // rows left below.
    return QRect((size.cx - side) / 2, (size.cy - side) / 2, side, side);
}

// Key colour where the face is not, opaque elsewhere; with composition the
// key becomes transparent.
QImage faceFor(platform::Size size, int state, bool composited)
{
    QImage face = DrawSnapshotButtonFace(QSize(size.cx, size.cy), state);
    if (!composited)
        return face;
    // The key colour is opaque, so premultiplying left its value unchanged and an exact comparison
    // finds it; 0 is the fully transparent pixel.
    for (int y = 0; y < face.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x)
            if (row[x] == kSnapshotKeyColor)
                row[x] = 0;
    }
    return face;
}

}  // namespace

platform::Size SnapshotButtonSize(bool composited, int captionButton, int32_t buttonSize)
{
    switch (buttonSize) {
    case 1:
        return {36, 27};
    case 2:
        return {48, 36};
    case 3:
        return {60, 45};
    case 4:
        return {72, 54};
    default:
        // Codes above 4 end here, while 0 and negative codes go on to the size derived from
        // composition or the caption.
        if (buttonSize > 4)
            return {36, 27};
        break;
    }
    if (composited)
        return {kSkinWidth, kSkinHeight};
    // No visual theme draws our title bars on X11: the classic size.
    return {std::max(1, captionButton - 2), std::max(1, captionButton - 4)};
}

bool UsesLargeGlyph(int32_t buttonSize)
{
    return buttonSize == 3 || buttonSize == 4;
}

std::array<SnapshotPiece, 7> SnapshotPiecePositions(const SnapshotButtonSettings& settings)
{
    const auto& table = SnapshotButtonTable();
    int enabled = 0;
    for (const SnapshotButton& button : table)
        enabled += settings.*button.setting != 0 ? 1 : 0;
    std::array<SnapshotPiece, 7> positions{};
    int seen = 0;
    SnapshotPiece current = kPieceLeft;
    for (size_t i = 0; i < table.size(); ++i) {
        if (settings.*table[i].setting != 0) {
            ++seen;
            // With buttons 0, 2 and 5 enabled the result is left, left, middle, middle, middle,
            // right, right. The test for the first comes before the one for the last, so a single
            // enabled button is a left piece.
            current = seen == 1 ? kPieceLeft : seen == enabled ? kPieceRight : kPieceMiddle;
        }
        positions[i] = current;
    }
    return positions;
}

QImage LoadSnapshotSkin(const QString& skinFolder, int position, int state)
{
    // Position and state index the name tables unchecked, so both must be 0 to 2; position 2 with
    // state 1 reads "righto.png".
    const QString path = skinFolder + QLatin1Char('/') + QLatin1String(kPieceNames[position]) +
                         QLatin1String(kStateSuffixes[state]) + QStringLiteral(".png");
    return AlphaPNGFile(path).CreatePremultipliedBitmap().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage DrawSnapshotButtonFace(QSize size, int state)
{
    QImage panel(size, QImage::Format_ARGB32_Premultiplied);
    panel.fill(Qt::transparent);
    QStyleOptionButton option;
    option.rect = QRect(QPoint(0, 0), size);
    option.state = QStyle::State_Enabled;
    if (state == kStatePressed)
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    else
        option.state |= QStyle::State_Raised;
    if (state == kStateHover)
        option.state |= QStyle::State_MouseOver;
    {
        // The inner scope ends the painter before the panel is converted and read.
        QPainter painter(&panel);
        // Widget styles need a QApplication; under a plainer application object, or none, a flat
        // grey panel stands in.
        if (QApplication::instance() && qobject_cast<QApplication*>(QApplication::instance()))
            QApplication::style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
        else
            painter.fillRect(option.rect, QColor(0xE0, 0xE0, 0xE0));
    }
    // Straight alpha is needed here: forcing a premultiplied pixel opaque would leave its colour
    // darkened. Alpha 128 still becomes the key colour, 129 becomes opaque.
    QImage face = panel.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < face.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x)
            row[x] = qAlpha(row[x]) <= kFaceAlphaCut ? kSnapshotKeyColor : (row[x] | 0xFF000000u);
    }
    return face.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void DrawSnapshotGlyph(QImage& target, const QImage& glyph, const QRect& box, bool composited, bool black,
                       platform::COLORREF color)
{
    const int left = box.left() + (box.width() - glyph.width()) / 2;
    const int top = box.top() + (box.height() - glyph.height()) / 2;
    const QRgb ink = !composited || black
                         ? 0xFF000000u
                         : qRgb(platform::GetRValue(color), platform::GetGValue(color), platform::GetBValue(color));
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            // The glyph serves as a mask: white pixels of whatever alpha are skipped, and any
            // other colour is replaced by the ink.
            if ((glyph.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu)
                continue;
            const QPoint at(left + x, top + y);
            // A glyph larger than the button gets negative or too large coordinates, which
            // setPixel does not accept, so it is clipped.
            if (target.rect().contains(at))
                target.setPixel(at, ink);
        }
    }
}

QImage RenderSnapshotButtonImage(const QImage& glyph, int position, int state, const SnapshotImageStyle& style,
                                 platform::Size size, int32_t buttonSize, platform::COLORREF color)
{
    // Without composition no skin is read, and the glyph keeps its normal size even for size codes
    // 3 and 4.
    if (!style.composited) {
        QImage image = faceFor(size, state, false);
        DrawSnapshotGlyph(image, glyph, centredBox(size, kSnapshotGlyphSize), false, true, color);
        return image;
    }
    QImage image;
    try {
        // Loading throws for a skin that cannot be read; the handler then draws the face at the
        // final size, so both ways leave an image of the same size.
        image = LoadSnapshotSkin(style.skinFolder, position, state)
                    .scaled(size.cx, size.cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } catch (const std::exception&) {
        image = faceFor(size, state, true);
    }
    if (UsesLargeGlyph(buttonSize)) {
        const QImage large = glyph.scaled(kLargeGlyph, kLargeGlyph, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        DrawSnapshotGlyph(image, large, centredBox(size, kLargeGlyph), true, false, color);
    } else {
        DrawSnapshotGlyph(image, glyph, centredBox(size, kSnapshotGlyphSize), true, false, color);
    }
    return image;
}

QImage DrawSnapshotButtonSkin(const QImage& glyph, int position, int state, const SnapshotImageStyle& style)
{
    QImage image;
    // The range check keeps a bad position away from the name table; such a preview gets the drawn
    // face through the null test below.
    if (style.composited && position >= kPieceLeft && position <= kPieceRight) {
        try {
            image = LoadSnapshotSkin(style.skinFolder, position, state);
        } catch (const std::exception&) {
            image = QImage();
        }
    }
    if (image.isNull())
        image = faceFor({kSkinWidth, kSkinHeight}, state, style.composited);
    // The box is a 7-pixel square centred in 24 x 18: (24 - 7) / 2 = 8 and (18 - 7) / 2 = 5.
    DrawSnapshotGlyph(image, glyph, QRect(8, 5, 7, 7), true, true, 0);
    return image;
}

void SnapshotButtonImages::Delete()
{
    size = {};
    // QImage shares its pixels, so copies held elsewhere stay valid after this.
    for (auto& states : images)
        for (QImage& image : states)
            image = QImage();
    strip = QImage();
}

void CreateSnapshotButtonImages(SnapshotButtonImages& images, const SnapshotButtonSettings& settings,
                                const SnapshotImageStyle& style)
{
    // This also empties the strip, which stays null when the function returns.
    images.Delete();
    images.size = SnapshotButtonSize(style.composited, style.captionButton, settings.buttonSize);
    const std::array<SnapshotPiece, 7> positions = SnapshotPiecePositions(settings);
    for (int button = 0; button < kSnapshotButtonCount; ++button) {
        // Fetched once per button, since the three states differ only in their background.
        const QImage glyph = SnapshotGlyph(button);
        for (int state = kStateNormal; state <= kStatePressed; ++state)
            images.images[size_t(button)][size_t(state)] = RenderSnapshotButtonImage(
                glyph, positions[size_t(button)], state, style, images.size, settings.buttonSize, settings.buttonColor);
    }
}
