/*
 * Edits the options for printing one image at a time, together with the images' notes, and shows
 * the result in a live preview. The pages call back into the sheet, which passes layout, printer
 * and redraw requests on to the preview. Note edits gather in a table keyed by image, so stepping
 * through the list loses none of them, and they reach the images only when OK copies them together
 * with the page values. The global print context decides whether notes exist at all, so it must be
 * set before construction and stay the same while the sheet is open.
 */
#include "printing/XPropertySheetPrintOne.h"

#include "imaging/XImage.h"
#include "platform/core/StringTable.h"
#include "printing/PrintPreviewLink.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XPrinterSettings.h"
#include "printing/XPropertyPageFooter.h"
#include "printing/XPropertyPageHeader.h"
#include "printing/XPropertyPageMacro.h"
#include "printing/XPropertyPageNotepad.h"
#include "printing/XPropertyPagePrintOne.h"
#include "printing/XWndPrintOnePreview.h"
#include "printing/XWndPrintPageNum.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr uint32_t kCaptionText = 4332;
const QString kProgramTitle = QStringLiteral("Quorvane");

// Where the preview and the page count go for each size, beside the pages.
struct PreviewPlace {
    int side;
    int left;  // from the base width
    int top;
    int counterTop;
};
// The sides match the extra widths in the header: 4 + 146 + 10 = 160 and 4 + 268 + 10 = 282. The
// count starts 10 below the preview, as in 35 + 268 + 10 = 313.
constexpr PreviewPlace kPlaces[] = {{0, 0, 0, 10}, {146, 4, 130, 286}, {268, 4, 35, 313}};
constexpr int kCounterHeight = 25;

bool settingsOnly()
{
    return g_PrintState.printContext == kPrintContextSettingsOnly;
}

}  // namespace

XPropertySheetPrintOne::XPropertySheetPrintOne(XPrinterSettings& printers, platform::SettingsStore& store,
                                               platform::CommandRegistry* commands, bool allImages, QWidget* parent)
    : QDialog(parent), m_printers(printers), m_store(store)
{
    setWindowTitle(platform::LoadString(kCaptionText).arg(kProgramTitle));
    auto* body = new QWidget(this);
    m_pPages = new QTabWidget(body);
    // The page receives the sheet before the preview exists, so its constructor must not call
    // sheet methods that use the preview.
    m_pPrintOne = new XPropertyPagePrintOne(*this, printers, allImages);
    m_pPages->addTab(m_pPrintOne, m_pPrintOne->windowTitle());
    // Without an image there is no note to edit; the page pointer then stays null, and later code
    // tests it.
    if (!settingsOnly()) {
        m_pNotepad = new XPropertyPageNotepad(*this, store);
        m_pPages->addTab(m_pNotepad, m_pNotepad->windowTitle());
    }
    m_pHeader = new XPropertyPageHeader(false, store);
    m_pFooter = new XPropertyPageFooter(false, store);
    m_pMacro = new XPropertyPageMacro(commands);
    for (QWidget* page :
         {static_cast<QWidget*>(m_pHeader), static_cast<QWidget*>(m_pFooter), static_cast<QWidget*>(m_pMacro)})
        m_pPages->addTab(page, page->windowTitle());
    // The index counts the tabs present now: 2 is the header page with the notepad tab and the
    // footer page without it. A stored 4 without that tab is past the end and opens the first
    // page.
    const int first = g_PrintSettings.printOne.currentPage;
    m_pPages->setCurrentIndex(first >= 0 && first < m_pPages->count() ? first : 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, body);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(m_pPages);
    layout->addWidget(buttons);

    const QSize bodySize = body->sizeHint();
    // Leaves room for the large preview's count from the start, at least 313 + 25 + 7 = 345,
    // whatever size is shown first.
    const int height = std::max(bodySize.height(), kPlaces[2].counterTop + kCounterHeight + 7);
    body->setGeometry(0, 0, bodySize.width(), height);
    m_nBaseWidth = bodySize.width();

    m_pPreview = new XWndPrintOnePreview(*this, this);
    m_pCounter = new XWndPrintPageNum([this] { return m_pPreview->CountPages(); }, this);
    m_pPreview->SetPageCounter(m_pCounter);
    m_pRegistration = std::make_unique<OpenPrintPreviewRegistration>(false, *m_pPreview);
    setFixedHeight(height);
    // Comes last because it needs the base width, the preview and the counter.
    ArrangePreview(g_PrintSettings.printOne.preview);
}

// Defined here because the header only forward-declares the registration class, and the unique
// pointer needs the complete type to delete it.
XPropertySheetPrintOne::~XPropertySheetPrintOne() = default;

bool XPropertySheetPrintOne::CreatePrinterDC()
{
    // The orientation comes from the page, not from the stored settings, so the preview follows a
    // choice not yet confirmed by OK.
    return m_pPreview->UpdatePageMetrics(m_printers, m_pPrintOne->Orient());
}

void XPropertySheetPrintOne::ArrangePreview(int size)
{
    const PreviewPlace& place = kPlaces[std::clamp(size, 0, 2)];
    // Size 0 still adds 14 pixels beside the pages, although preview and count are hidden.
    setFixedWidth(m_nBaseWidth + kPreviewExtra[std::clamp(size, 0, 2)]);
    m_pPreview->setGeometry(m_nBaseWidth + place.left, place.top, place.side, place.side);
    m_pCounter->setGeometry(m_nBaseWidth + place.left, place.counterTop, place.side, kCounterHeight);
    m_pPreview->setVisible(place.side > 0);
    m_pCounter->setVisible(place.side > 0);
}

void XPropertySheetPrintOne::UpdatePageMetrics()
{
    m_pPreview->UpdatePageMetrics(m_printers, m_pPrintOne->Orient());
}

void XPropertySheetPrintOne::InvalidatePreview()
{
    m_pPreview->InvalidatePreview();
}

QString XPropertySheetPrintOne::NoteCopy() const
{
    XImage* image = g_PrintState.printImage;
    if (settingsOnly() || !image)
        return {};
    // A pending edit wins over the image's own note, even when the edit is an empty text.
    return m_pendingNotes.value(image, image->m_strNote);
}

void XPropertySheetPrintOne::SetNoteCopy(const QString& note)
{
    XImage* image = g_PrintState.printImage;
    // Inserting replaces an earlier edit of the same image. The key is a plain pointer, so the
    // image must stay alive until the sheet closes.
    if (!settingsOnly() && image)
        m_pendingNotes.insert(image, note);
}

void XPropertySheetPrintOne::ShowNoteOfCurrentImage()
{
    if (m_pNotepad)
        m_pNotepad->ShowNote();
}

void XPropertySheetPrintOne::accept()
{
    // Writes the edits of all images visited, not just of the one now previewed.
    if (!settingsOnly()) {
        for (auto note = m_pendingNotes.cbegin(); note != m_pendingNotes.cend(); ++note)
            note.key()->m_strNote = note.value();
    }
    PrintOneSettings& settings = g_PrintSettings.printOne;
    settings.currentPage = m_pPages->currentIndex();
    settings.copy = m_pPrintOne->Copies();
    settings.scale = m_pPrintOne->Scale();
    settings.color = m_pPrintOne->Color();
    settings.orient = m_pPrintOne->Orient();
    settings.preview = m_pPrintOne->PreviewSize();
    settings.align = m_pPrintOne->Alignment().StoredCode();
    // Without the notepad page the stored note options keep their values.
    if (m_pNotepad) {
        settings.noteLoc = m_pNotepad->NoteLoc();
        settings.noteStyle = m_pNotepad->NoteStyle();
        settings.noteAlign = m_pNotepad->NoteAlign();
        settings.noteWithImage = m_pNotepad->NoteWithImage() ? 1 : 0;
    }
    HeaderFooterTexts& texts = g_PrintSettings.headerFooter;
    settings.headerWithImage = m_pHeader->WithImage() ? 1 : 0;
    texts.headerLeft = m_pHeader->LeftText();
    texts.headerCenter = m_pHeader->CenterText();
    texts.headerRight = m_pHeader->RightText();
    settings.footerWithImage = m_pFooter->WithImage() ? 1 : 0;
    texts.footerLeft = m_pFooter->LeftText();
    texts.footerCenter = m_pFooter->CenterText();
    texts.footerRight = m_pFooter->RightText();
    // Both groups are saved only after the global settings are complete, because the save calls
    // are given nothing but the store.
    SavePrintOneSettings(m_store);
    SaveHeaderFooterText(m_store);
    QDialog::accept();
}
