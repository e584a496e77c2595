/*
 * Builds the progress window of a print run and ties it to the shared print state. The meter
 * created here registers itself in that state, and cancelling only raises a flag there; the window
 * stops nothing itself. The printer line is set once, while image and page texts change through
 * their setters.
 */
#include "printing/XDialogPrinting.h"

#include "platform/core/StringTable.h"
#include "printing/PrintProgress.h"
#include "printing/PrintState.h"
#include "printing/ProgressMeter.h"
#include "printing/XPrinterSettings.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr const char* kProgramTitle = "Quorvane";

}  // namespace

XDialogPrinting::XDialogPrinting(const XPrinterSettings& printers)
    : m_imageText(new QLabel(this)), m_printerText(new QLabel(this)), m_pageText(new QLabel(this))
{
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setModal(false);
    auto* meter = new ProgressMeter(this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel = cancel;
    connect(cancel, &QPushButton::clicked, this, &XDialogPrinting::reject);

    // One arg() call inserts both names, so a %2 within a printer name stays plain text.
    m_printerText->setText(QStringLiteral("%1 on %2").arg(printers.GetPrinterName(), printers.GetPortName()));
    for (QLabel* label : {m_imageText, m_printerText, m_pageText}) {
        label->setAlignment(Qt::AlignHCenter);
        // Keeps markup characters in a file or printer name from being read as rich text.
        label->setTextFormat(Qt::PlainText);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_imageText);
    layout->addWidget(m_printerText);
    layout->addWidget(m_pageText);
    layout->addSpacing(6);
    layout->addWidget(meter);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    // Comes after the meter's construction, so the meter is already registered in g_PrintState.
    ResetPrintProgress();
    // Centring needs the final size: a 360 by 200 dialog on a 1920 by 1080 screen goes to (959 -
    // 179, 539 - 99) = (780, 440).
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

XDialogPrinting::~XDialogPrinting() = default;

void XDialogPrinting::SetImageName(const QString& fileName)
{
    m_imageText->setText(platform::LoadString(4328).arg(fileName));
}

void XDialogPrinting::SetPageText(const QString& text)
{
    m_pageText->setText(text);
}

QString XDialogPrinting::ImageText() const
{
    return m_imageText->text();
}

QString XDialogPrinting::PrinterText() const
{
    return m_printerText->text();
}

QString XDialogPrinting::PageText() const
{
    return m_pageText->text();
}

// Qt also sends Escape and the close box here, so these cancel the run just as the button does.
// The flag is raised before the dialog closes.
void XDialogPrinting::reject()
{
    g_PrintState.printCancel = true;
    QDialog::reject();
}
