/*
 * Stores print settings as a compact little-endian record and reads them back, all or nothing.
 * After the header come five 16-bit numbers, six 32-bit numbers and two length-prefixed UTF-8
 * texts, 48 bytes in total when both texts are empty. Writer and reader walk the fields in the
 * same order, so a change to one needs the same change in the other. Reading also requires values
 * in range and a record made for the printer asked about.
 */
#include "platform/print/DevMode.h"

#include "platform/core/LittleEndian.h"

namespace platform {

namespace {

constexpr char kMagic[4] = {'Q', 'V', 'D', 'M'};
// Magic, 16-bit version and 32-bit total length.
constexpr qsizetype kHeaderSize = 4 + 2 + 4;
// The longest media or printer name kept; a queue name is far shorter.
constexpr qsizetype kMaxName = 1024;
// Ten metres: more than any sheet or roll a printer reports.
constexpr int32_t kMaxPaper = 1000000;
constexpr int16_t kMaxDpi = 9600;

// The limit counts bytes, not characters; it keeps the length within its 16-bit prefix and within
// what Reader::text() accepts.
void appendText(QByteArray& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8().left(kMaxName);
    appendLE<uint16_t>(out, uint16_t(utf8.size()));
    out.append(utf8);
}

// Reads from a byte range that never goes past its end.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    template <typename T>
    std::optional<T> number()
    {
        // Compares against what is left; the position never passes the end, so the difference
        // cannot be negative.
        if (m_bytes.size() - m_pos < qsizetype(sizeof(T)))
            return std::nullopt;
        const T value = readLE<T>(m_bytes.data() + m_pos);
        m_pos += qsizetype(sizeof(T));
        return value;
    }

    std::optional<QString> text()
    {
        const auto length = number<uint16_t>();
        // On failure the position may already be past the prefix, so later reads mean nothing and
        // the caller has to reject the whole record.
        if (!length || *length > kMaxName || m_bytes.size() - m_pos < *length)
            return std::nullopt;
        const QByteArrayView utf8 = m_bytes.sliced(m_pos, *length);
        m_pos += *length;
        return QString::fromUtf8(utf8);
    }

    bool atEnd() const { return m_pos == m_bytes.size(); }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// Well-formed bytes can still carry any number, so each numeric field is held to its limits here.
// A resolution is either one of the two named constants or 1 to 9600.
bool inRange(const DevMode& d)
{
    const bool resolution =
        d.resolution == DMRES_DEFAULT || d.resolution == DMRES_HIGH || (d.resolution > 0 && d.resolution <= kMaxDpi);
    bool margins = true;
    for (int32_t m : d.margins)
        margins = margins && m >= 0 && m <= kMaxPaper;
    return (d.orientation == DMORIENT_PORTRAIT || d.orientation == DMORIENT_LANDSCAPE) && d.copies >= 1 &&
           d.copies <= DevMode::kMaxCopies && d.duplex >= DMDUP_SIMPLEX && d.duplex <= DMDUP_HORIZONTAL &&
           (d.color == DMCOLOR_MONOCHROME || d.color == DMCOLOR_COLOR) && resolution && d.paperWidth >= 0 &&
           d.paperWidth <= kMaxPaper && d.paperLength >= 0 && d.paperLength <= kMaxPaper && margins;
}

}  // namespace

QByteArray DevMode::toBytes() const
{
    QByteArray out(kMagic, 4);
    appendLE<uint16_t>(out, kVersion);
    appendLE<uint32_t>(out, 0);  // total length, filled in below
    for (int16_t v : {orientation, copies, duplex, color, resolution})
        appendLE<int16_t>(out, v);
    appendLE<int32_t>(out, paperWidth);
    appendLE<int32_t>(out, paperLength);
    for (int32_t m : margins)
        appendLE<int32_t>(out, m);
    appendText(out, mediaName);
    appendText(out, printerName);
    QByteArray length;
    appendLE<uint32_t>(length, uint32_t(out.size()));
    // Offset 6 lies behind the 4 magic bytes and the 2 version bytes. Four bytes replace four, so
    // the size just counted stays right.
    out.replace(6, 4, length);
    return out;
}

std::optional<DevMode> DevMode::fromBytes(QByteArrayView bytes, const QString& printer)
{
    if (bytes.size() < kHeaderSize || !bytes.startsWith(QByteArrayView(kMagic, 4)))
        return std::nullopt;
    Reader r(bytes.sliced(4));
    const auto version = r.number<uint16_t>();
    const auto length = r.number<uint32_t>();
    // An empty optional differs from any value, so a failed read is refused here too. The length
    // check catches records cut short or extended.
    if (version != kVersion || length != uint64_t(bytes.size()))
        return std::nullopt;
    DevMode d;
    for (int16_t* field : {&d.orientation, &d.copies, &d.duplex, &d.color, &d.resolution}) {
        const auto v = r.number<int16_t>();
        if (!v)
            return std::nullopt;
        *field = *v;
    }
    for (int32_t* field : {&d.paperWidth, &d.paperLength, &d.margins[0], &d.margins[1], &d.margins[2], &d.margins[3]}) {
        const auto v = r.number<int32_t>();
        if (!v)
            return std::nullopt;
        *field = *v;
    }
    auto media = r.text();
    auto owner = r.text();
    // A matching total length does not prove that the fields fill the record, so leftover bytes
    // are refused. The printer's name is compared without regard to case.
    if (!media || !owner || !r.atEnd() || !inRange(d) || owner->compare(printer, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    d.mediaName = std::move(*media);
    d.printerName = std::move(*owner);
    return d;
}

}  // namespace platform
