/*
 * Converts font descriptions between stored bytes, the wide and narrow structs, and QFont. Both
 * structs share the 28 metric bytes, written and read by one pair of helpers, and differ only in
 * the 32-unit face name after them. A narrow record reaches Qt by way of toWide and then toQFont.
 * The QFont conversions carry over only part of the fields, so a trip through QFont does not
 * restore the original record.
 */
#include "platform/core/LogFont.h"

#include "platform/core/LittleEndian.h"
#include "platform/core/Windows1252.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Five 32-bit values and eight single bytes make the 28; readMetrics takes them from the same
// positions, so the order here is the stored format.
void appendMetrics(const LogFontMetrics& m, QByteArray& out)
{
    appendLE(out, m.lfHeight);
    appendLE(out, m.lfWidth);
    appendLE(out, m.lfEscapement);
    appendLE(out, m.lfOrientation);
    appendLE(out, m.lfWeight);
    for (uint8_t b : {m.lfItalic, m.lfUnderline, m.lfStrikeOut, m.lfCharSet, m.lfOutPrecision, m.lfClipPrecision,
                      m.lfQuality, m.lfPitchAndFamily})
        out.append(char(b));
}

// Reads 28 bytes without a bounds check; both parse methods compare the size with their larger
// kSize first.
LogFontMetrics readMetrics(const char* p)
{
    LogFontMetrics m;
    m.lfHeight = readLE<int32_t>(p);
    m.lfWidth = readLE<int32_t>(p + 4);
    m.lfEscapement = readLE<int32_t>(p + 8);
    m.lfOrientation = readLE<int32_t>(p + 12);
    m.lfWeight = readLE<int32_t>(p + 16);
    m.lfItalic = uint8_t(p[20]);
    m.lfUnderline = uint8_t(p[21]);
    m.lfStrikeOut = uint8_t(p[22]);
    m.lfCharSet = uint8_t(p[23]);
    m.lfOutPrecision = uint8_t(p[24]);
    m.lfClipPrecision = uint8_t(p[25]);
    m.lfQuality = uint8_t(p[26]);
    m.lfPitchAndFamily = uint8_t(p[27]);
    return m;
}

constexpr int64_t kMaxPixelHeight = 16384;

// Without a zero, find returns end() and the length is the whole array, so reading never runs past
// it.
template <typename Array>
qsizetype terminatedLength(const Array& a)
{
    return qsizetype(std::find(a.begin(), a.end(), 0) - a.begin());
}

}  // namespace

QString LOGFONTW::faceName() const
{
    return QString::fromUtf16(lfFaceName.data(), terminatedLength(lfFaceName));
}

void LOGFONTW::setFaceName(QStringView face)
{
    qsizetype n = std::min<qsizetype>(face.size(), qsizetype(lfFaceName.size()) - 1);
    // Only a cut can split a pair: with 40 units n is 31, and if unit 30 is a high surrogate its
    // partner is lost, so n drops to 30.
    if (n > 0 && n < face.size() && face[n - 1].isHighSurrogate())
        --n;
    // Clearing first supplies the terminator and keeps remains of a longer old name out of the
    // stored bytes and of operator==.
    lfFaceName.fill(0);
    std::copy_n(face.utf16(), n, lfFaceName.begin());
}

void LOGFONTW::appendTo(QByteArray& out) const
{
    appendMetrics(*this, out);
    for (char16_t c : lfFaceName)
        appendLE(out, uint16_t(c));
}

QByteArray LOGFONTW::toBytes() const
{
    QByteArray out;
    out.reserve(kSize);
    appendTo(out);
    return out;
}

std::optional<LOGFONTW> LOGFONTW::parse(QByteArrayView bytes)
{
    if (bytes.size() < kSize)
        return std::nullopt;
    LOGFONTW font;
    static_cast<LogFontMetrics&>(font) = readMetrics(bytes.data());
    // Each unit takes two bytes, so the name spans bytes 28 to 91.
    for (size_t i = 0; i < font.lfFaceName.size(); ++i)
        font.lfFaceName[i] = char16_t(readLE<uint16_t>(bytes.data() + LogFontMetrics::kSize + 2 * i));
    return font;
}

QString LOGFONTA::faceName() const
{
    return fromWindows1252(QByteArrayView(lfFaceName.data(), terminatedLength(lfFaceName)));
}

void LOGFONTA::setFaceName(QStringView face)
{
    // Converted before cutting, so the limit of 31 counts stored bytes.
    const QByteArray bytes = toWindows1252(face);
    lfFaceName.fill(0);
    std::copy_n(bytes.data(), std::min<qsizetype>(bytes.size(), qsizetype(lfFaceName.size()) - 1), lfFaceName.begin());
}

void LOGFONTA::appendTo(QByteArray& out) const
{
    appendMetrics(*this, out);
    out.append(lfFaceName.data(), qsizetype(lfFaceName.size()));
}

QByteArray LOGFONTA::toBytes() const
{
    QByteArray out;
    out.reserve(kSize);
    appendTo(out);
    return out;
}

std::optional<LOGFONTA> LOGFONTA::parse(QByteArrayView bytes)
{
    if (bytes.size() < kSize)
        return std::nullopt;
    LOGFONTA font;
    static_cast<LogFontMetrics&>(font) = readMetrics(bytes.data());
    std::copy_n(bytes.data() + LogFontMetrics::kSize, font.lfFaceName.size(), font.lfFaceName.begin());
    return font;
}

LOGFONTW toWide(const LOGFONTA& font)
{
    LOGFONTW wide;
    static_cast<LogFontMetrics&>(wide) = font;
    // Windows-1252 maps byte for byte, so all 32 bytes fit.
    const QString face = font.faceName();
    // The rest of the array is still zero from its initializer; bytes after the first zero in the
    // narrow name are not carried over.
    std::copy_n(face.utf16(), face.size(), wide.lfFaceName.begin());
    return wide;
}

LOGFONTA toNarrow(const LOGFONTW& font)
{
    LOGFONTA narrow;
    static_cast<LogFontMetrics&>(narrow) = font;
    narrow.setFaceName(font.faceName());
    return narrow;
}

QFont toQFont(const LOGFONTW& lf)
{
    QFont font(lf.faceName());
    // Without a face name the application font is the base, and the fields below still change its
    // style.
    if (lf.faceName().isEmpty())
        font = QGuiApplication::font();

    // The high four bits hold the family and the low two the pitch: 0x31 asks for a monospace hint
    // and fixed pitch.
    switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN:
        font.setStyleHint(QFont::Serif);
        break;
    case FF_SWISS:
        font.setStyleHint(QFont::SansSerif);
        break;
    case FF_MODERN:
        font.setStyleHint(QFont::Monospace);
        break;
    case FF_SCRIPT:
        font.setStyleHint(QFont::Cursive);
        break;
    case FF_DECORATIVE:
        font.setStyleHint(QFont::Decorative);
        break;
    default:
        break;
    }
    if ((lf.lfPitchAndFamily & 0x3) == FIXED_PITCH)
        font.setFixedPitch(true);
    if (lf.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);
    else if (lf.lfQuality == ANTIALIASED_QUALITY || lf.lfQuality == CLEARTYPE_QUALITY)
        font.setStyleStrategy(QFont::PreferAntialias);

    // Weight and style are set before the measurements below, since they can change the metrics.
    // The cap of 1000 is the top of Qt's weight range.
    font.setWeight(QFont::Weight(lf.lfWeight <= 0 ? FW_NORMAL : std::min(lf.lfWeight, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);

    // A damaged record must not ask for glyphs larger than any font
    // renderer draws.
    const int height = int(std::clamp<int64_t>(std::abs(int64_t(lf.lfHeight)), 0, kMaxPixelHeight));
    // Height 0 takes neither branch and leaves the size the font already has.
    if (lf.lfHeight < 0) {
        font.setPixelSize(height);
    } else if (lf.lfHeight > 0) {
        // Sets the wanted cell height as a trial em size, measures the cell it gives, then scales.
        // For height 20 and a measured cell of 25, the result is 20 * 20 / 25 = 16 pixels.
        font.setPixelSize(height);
        const qreal cell = QFontMetricsF(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, int(std::lround(double(height) * height / cell))));
    }
    // Measured after the final size is set, because the average width depends on it. An average of
    // 8 and a wanted width of 10 give a stretch of 125 percent.
    if (lf.lfWidth > 0) {
        const qreal average = QFontMetricsF(font).averageCharWidth();
        if (average > 0)
            font.setStretch(std::clamp(int(std::lround(100.0 * lf.lfWidth / average)), 1, 4000));
    }
    return font;
}

LOGFONTW logFontFromQFont(const QFont& font)
{
    LOGFONTW lf;
    // pixelSize() is -1 for a font sized in points; then 12 points become 12 * 96 / 72 = 16
    // pixels.
    const int pixels =
        font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * kLogPixelsY / 72.0));
    lf.lfHeight = -pixels;
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = font.styleStrategy() & QFont::NoAntialias ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY;
    lf.lfPitchAndFamily = font.fixedPitch() ? FIXED_PITCH : DEFAULT_PITCH;
    lf.setFaceName(font.family());
    return lf;
}

}  // namespace platform
