/*
 * Builds a one-page PDF in memory with libharu, then copies the finished bytes into a QSaveFile.
 * Return values and the library's error handler meet in one error record, which is consulted step
 * by step, so the first failure ends the work with a text naming the step. The target is opened
 * only after the whole PDF has been read back from the library's stream, so a missing or unusable
 * picture cannot disturb an existing file.
 */
#include "platform/pdf/JpegPagePdf.h"

#include "platform/core/SaveFile.h"

#include <QFile>
#include <QSaveFile>

#include <hpdf.h>

#include <memory>

namespace platform {
namespace {

struct HaruError {
    HPDF_STATUS code = HPDF_OK;
    HPDF_STATUS detail = 0;
};

// Keeps the first error only, since a later one may be a mere consequence and would hide the
// cause. It returns normally, so the failing call still comes back to its caller with a bad status
// or a null handle.
void recordHaruError(HPDF_STATUS code, HPDF_STATUS detail, void* userData)
{
    auto* e = static_cast<HaruError*>(userData);
    if (e->code == HPDF_OK) {
        e->code = code;
        e->detail = detail;
    }
}

struct HaruDocDeleter {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};
using HaruDoc = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, HaruDocDeleter>;

class Steps {
public:
    explicit Steps(QString* error) : m_error(error) {}

    // Records the first failed step; libharu reports through both the
    // status and the handler, and either alone marks a failure.
    bool check(bool ok, const HaruError& haru, const char* step)
    {
        if (ok && haru.code == HPDF_OK)
            return true;
        if (m_error) {
            // A step that failed without a report to the handler shows as 0x0000.
            const unsigned code = haru.code != HPDF_OK ? unsigned(haru.code) : 0u;
            *m_error = QStringLiteral("%1 failed (PDF library error 0x%2, detail %3)")
                           .arg(QLatin1String(step))
                           .arg(code, 4, 16, QLatin1Char('0'))
                           .arg(unsigned(haru.detail));
        }
        return false;
    }

    bool fail(const QString& text)
    {
        if (m_error)
            *m_error = text;
        return false;
    }

private:
    QString* m_error;
};

}  // namespace

bool WriteJpegPagePdf(const JpegPagePdf& content, const QString& pdfPath, QString* error)
{
    Steps steps(error);
    HaruError haru;
    // The handler writes through the address of `haru`, so the record is declared first and
    // outlives the document.
    HaruDoc doc(HPDF_New(recordHaruError, &haru));
    if (!steps.check(doc != nullptr, haru, "Creating the PDF document"))
        return false;
    HPDF_Doc d = doc.get();

    // The order matters: the UTF-8 encoder must be enabled before it can be selected, and selected
    // before the info texts below are handed over as UTF-8.
    if (!steps.check(HPDF_UseUTFEncodings(d) == HPDF_OK, haru, "Enabling UTF-8 text") ||
        !steps.check(HPDF_SetCurrentEncoder(d, "UTF-8") == HPDF_OK, haru, "Selecting UTF-8 text"))
        return false;

    const struct {
        HPDF_InfoType type;
        const QString& text;
        const char* step;
    } info[] = {
        {HPDF_INFO_AUTHOR, content.author, "Setting the author"},
        {HPDF_INFO_TITLE, content.title, "Setting the title"},
        {HPDF_INFO_CREATOR, content.creator, "Setting the creator"},
    };
    for (const auto& item : info) {
        const QByteArray utf8 = item.text.toUtf8();
        if (!steps.check(HPDF_SetInfoAttr(d, item.type, utf8.constData()) == HPDF_OK, haru, item.step))
            return false;
    }

    const PdfImagePlacement& p = content.placement;
    HPDF_Page page = HPDF_AddPage(d);
    // The chain stops at the first failure, so a null page never reaches the size calls. The page
    // and the image belong to the document and are freed with it.
    if (!steps.check(page != nullptr, haru, "Adding the page") ||
        !steps.check(HPDF_Page_SetWidth(page, p.page.width) == HPDF_OK, haru, "Setting the page width") ||
        !steps.check(HPDF_Page_SetHeight(page, p.page.height) == HPDF_OK, haru, "Setting the page height"))
        return false;

    const QByteArray jpegName = QFile::encodeName(content.jpegPath);
    HPDF_Image image = HPDF_LoadJpegImageFromFile(d, jpegName.constData());
    if (!steps.check(image != nullptr, haru, "Loading the JPEG picture") ||
        !steps.check(HPDF_Page_DrawImage(page, image, p.x, p.y, p.width, p.height) == HPDF_OK, haru,
                     "Drawing the picture"))
        return false;

    if (!steps.check(HPDF_SaveToStream(d) == HPDF_OK, haru, "Making the PDF file"))
        return false;
    const HPDF_UINT32 total = HPDF_GetStreamSize(d);
    QByteArray bytes(qsizetype(total), Qt::Uninitialized);
    // Goes in as the room in the buffer and comes back as the number of bytes copied.
    HPDF_UINT32 got = total;
    const HPDF_STATUS read = HPDF_ReadFromStream(d, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &got);
    // Reading the whole stream ends with HPDF_STREAM_EOF rather than HPDF_OK.
    if (read != HPDF_OK && read != HPDF_STREAM_EOF)
        haru.code = read;
    else
        haru = HaruError{};
    // The end of the stream may have been reported to the handler as well; clearing the record
    // above keeps that from counting as a failure. A short read still fails here through the byte
    // count.
    if (!steps.check(got == total, haru, "Reading the PDF stream"))
        return false;

    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly))
        return steps.fail(QStringLiteral("Cannot create the file: %1").arg(file.errorString()));
    if (file.write(bytes) != bytes.size() || !commitSaveFile(file))
        return steps.fail(QStringLiteral("Cannot write the file: %1").arg(file.errorString()));
    return true;
}

}  // namespace platform
