/*
 * Answers questions about printers by asking a CUPS server and copying the replies into the
 * program's own types. Apart from the network search, each query opens a bounded connection, and
 * owners release that connection and what the library allocated on every way out.
 * NetworkPrinters() depends on an earlier InstalledPrinters(): unless the last listing was
 * answered, it returns an empty list without searching. A printer that cannot be reached or
 * described gives an empty optional.
 */
#include "platform/print/CupsSpooler.h"

#include <cups/cups.h>

#include <memory>

namespace platform {

namespace {

using Millis = std::chrono::milliseconds;

// Gives up the wait that timed out, and notes it.
int giveUp(http_t*, void* timedOut)
{
    *static_cast<bool*>(timedOut) = true;
    // Zero ends the wait; any other value would make the library go on waiting.
    return 0;
}

// A connection of the calling thread's own to the configured server; every
// wait for an answer gives up after `bound`.
struct Connection {
    http_t* http = nullptr;
    bool timedOut = false;

    explicit Connection(Millis bound)
    {
        // Connecting takes its bound in milliseconds, while the timeout set below takes seconds:
        // 1000 ms becomes 1.0.
        http =
            httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, int(bound.count()), nullptr);
        if (http)
            httpSetTimeout(http, double(bound.count()) / 1000.0, giveUp, &timedOut);
    }
    ~Connection()
    {
        if (http)
            httpClose(http);
    }
    // A copy would close the same handle twice, and the library holds the address of this object's
    // `timedOut`.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;
using InfoPtr = std::unique_ptr<cups_dinfo_t, InfoDeleter>;

// A missing option comes back as null, which fromUtf8() turns into an empty string, so callers
// need only test for empty.
QString option(const cups_dest_t& dest, const char* name)
{
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

// The device address is preferred and the queue's own address is the fallback. With neither, the
// port stays empty, which QueryPrinterInfo() takes as no printer.
PrinterRecord record(const cups_dest_t& dest)
{
    QString port = option(dest, "device-uri");
    if (port.isEmpty())
        port = option(dest, "printer-uri-supported");
    return {QString::fromUtf8(dest.name), option(dest, "printer-make-and-model"), port};
}

// The queue and what it supports, or nothing when either cannot be had.
struct Destination {
    // Members are destroyed in reverse order, so `info` and `dest` are freed before the connection
    // closes; keep the connection first.
    Connection connection;
    DestPtr dest;
    InfoPtr info;

    Destination(Millis bound, const QString& name) : connection(bound)
    {
        if (!connection.http)
            return;
        dest.reset(cupsGetNamedDest(connection.http, name.toUtf8().constData(), nullptr));
        if (dest)
            info.reset(cupsCopyDestInfo(connection.http, dest.get()));
    }
    bool ok() const { return dest && info; }
};

// Gives the first value of the default, or an empty text when there is none, which lets each
// caller's last choice apply.
QString defaultText(Destination& d, const char* name)
{
    ipp_attribute_t* a = cupsFindDestDefault(d.connection.http, d.dest.get(), d.info.get(), name);
    return a ? QString::fromUtf8(ippGetString(a, 0, nullptr)) : QString();
}

// Both tags are accepted because IPP sends some numbers, orientation among them, as enums.
int defaultInteger(Destination& d, const char* name, int fallback)
{
    ipp_attribute_t* a = cupsFindDestDefault(d.connection.http, d.dest.get(), d.info.get(), name);
    if (!a || (ippGetValueTag(a) != IPP_TAG_INTEGER && ippGetValueTag(a) != IPP_TAG_ENUM))
        return fallback;
    return ippGetInteger(a, 0);
}

}  // namespace

CupsSpooler::CupsSpooler(Millis answerWait) : m_answerWait(answerWait) {}

std::vector<PrinterRecord> CupsSpooler::InstalledPrinters()
{
    std::vector<PrinterRecord> printers;
    // Cleared before connecting, so a server that cannot be reached also holds back the network
    // search.
    m_answered = false;
    Connection c(m_answerWait);
    if (!c.http)
        return printers;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(c.http, &dests);
    // An empty list alone cannot tell a server without queues from one that gave no answer. The
    // status is read straight after the request, before another call can replace it, and a timeout
    // counts as no answer whatever the status says.
    m_answered = cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE && !c.timedOut;
    for (int i = 0; i < count; ++i) {
        // An instance is a named set of options for the same queue, so skipping it lists each
        // queue once.
        if (!dests[i].instance)
            printers.push_back(record(dests[i]));
    }
    cupsFreeDests(count, dests);
    return printers;
}

QStringList CupsSpooler::NetworkPrinters()
{
    if (!m_answered)
        return {};
    QStringList names;
    cupsEnumDests(
        CUPS_DEST_FLAGS_NONE, int(m_answerWait.count()), nullptr, 0, 0,
        [](void* user, unsigned flags, cups_dest_t* dest) {
            if (!(flags & CUPS_DEST_FLAGS_REMOVED) && !dest->instance)
                static_cast<QStringList*>(user)->append(QString::fromUtf8(dest->name));
            // One goes on with the search; zero would end it at this printer.
            return 1;
        },
        &names);
    return names;
}

std::optional<PrinterRecord> CupsSpooler::QueryPrinterInfo(const QString& name)
{
    Connection c(m_answerWait);
    if (!c.http)
        return std::nullopt;
    const DestPtr dest(cupsGetNamedDest(c.http, name.toUtf8().constData(), nullptr));
    if (!dest)
        return std::nullopt;
    PrinterRecord r = record(*dest);
    if (r.port.isEmpty())
        return std::nullopt;
    return r;
}

std::optional<DevMode> CupsSpooler::DefaultDevMode(const QString& name)
{
    Destination d(m_answerWait, name);
    if (!d.ok())
        return std::nullopt;
    DevMode mode;
    mode.printerName = QString::fromUtf8(d.dest->name);
    cups_size_t size{};
    // CUPS gives sizes and margins in hundredths of a millimetre, so A4 is 21000 x 29700. Without
    // a default size the media fields keep their initial values.
    if (cupsGetDestMediaDefault(d.connection.http, d.dest.get(), d.info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
        mode.mediaName = QString::fromUtf8(size.media);
        mode.paperWidth = size.width;
        mode.paperLength = size.length;
        mode.margins = {size.left, size.top, size.right, size.bottom};
    }
    mode.orientation = defaultInteger(d, CUPS_ORIENTATION, IPP_ORIENT_PORTRAIT) == IPP_ORIENT_LANDSCAPE
                           ? DMORIENT_LANDSCAPE
                           : DMORIENT_PORTRAIT;
    const QString sides = defaultText(d, CUPS_SIDES);
    // Any other value, a missing default included, means one-sided.
    mode.duplex = sides == CUPS_SIDES_TWO_SIDED_PORTRAIT    ? DMDUP_VERTICAL
                  : sides == CUPS_SIDES_TWO_SIDED_LANDSCAPE ? DMDUP_HORIZONTAL
                                                            : DMDUP_SIMPLEX;
    // Colour is assumed unless the default is plainly monochrome.
    mode.color =
        defaultText(d, CUPS_PRINT_COLOR_MODE) == CUPS_PRINT_COLOR_MODE_MONOCHROME ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
    return mode;
}

std::optional<PrinterCapabilities> CupsSpooler::Capabilities(const QString& name)
{
    Destination d(m_answerWait, name);
    if (!d.ok())
        return std::nullopt;
    PrinterCapabilities caps;
    http_t* http = d.connection.http;
    const int count = cupsGetDestMediaCount(http, d.dest.get(), d.info.get(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (cupsGetDestMediaByIndex(http, d.dest.get(), d.info.get(), i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            caps.media.append({QString::fromUtf8(size.media), size.width, size.length});
    }
    caps.duplex = cupsCheckDestSupported(http, d.dest.get(), d.info.get(), CUPS_SIDES, CUPS_SIDES_TWO_SIDED_PORTRAIT);
    caps.color =
        cupsCheckDestSupported(http, d.dest.get(), d.info.get(), CUPS_PRINT_COLOR_MODE, CUPS_PRINT_COLOR_MODE_COLOR);
    if (ipp_attribute_t* r = cupsFindDestSupported(http, d.dest.get(), d.info.get(), "printer-resolution")) {
        for (int i = 0; i < ippGetCount(r); ++i) {
            int y = 0;
            ipp_res_t units{};
            const int x = ippGetResolution(r, i, &y, &units);
            // 100 dots per centimetre become 100 * 254 / 100 = 254 dpi. The call also fills in the
            // vertical value, but only the horizontal one is listed.
            const int dpi = units == IPP_RES_PER_CM ? x * 254 / 100 : x;
            // The upper bound keeps the cast to int16_t exact and equals the highest resolution
            // DevMode::fromBytes() accepts.
            if (dpi > 0 && dpi <= 9600)
                caps.resolutions.append(int16_t(dpi));
        }
    }
    return caps;
}

}  // namespace platform
