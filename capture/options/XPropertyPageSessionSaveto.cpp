/*
 * Edits the file format and path of a session's shots and keeps the two in step. Choosing a format
 * rewrites the extension in the path edit, while a typed or browsed path is compared with the
 * format only in OnKillActive. That check refuses to leave the page on a bad path or a mismatch,
 * and otherwise stores both values for WriteBack to copy into the record. The browse dialog comes
 * from the runners, which must outlive the page, as must the record.
 */
#include "capture/options/XPropertyPageSessionSaveto.h"

#include "capture/options/CaptureSheetRunners.h"
#include "capture/options/SessionSaveToPath.h"
#include "platform/core/MessageService.h"
#include "settings/CaptureSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

XPropertyPageSessionSaveto::XPropertyPageSessionSaveto(SessionCaptureSettings& record,
                                                       const CaptureSheetRunners& runners, QWidget* parent)
    : XPropertyPage(QStringLiteral("Save To"), parent),
      m_record(record),
      m_runners(runners),
      m_formatValue(record.format),
      m_saveTo(record.saveTo),
      m_format(new QComboBox(this)),
      m_path(new QLineEdit(record.saveTo, this)),
      m_browse(new QPushButton(QStringLiteral("&Browse"), this))
{
    // The position in this list is the stored format number, 0 to 5, so entries can't be reordered
    // without changing what saved settings mean.
    m_format->addItems({QStringLiteral("Quorvane Doc"), QStringLiteral("BMP Format"), QStringLiteral("JPG Format"),
                        QStringLiteral("PNG Format"), QStringLiteral("TIF Format"), QStringLiteral("WMF Format")});
    // A stored number past the end, such as 6, selects nothing instead of a wrong format.
    m_format->setCurrentIndex(m_formatValue < m_format->count() ? m_formatValue : -1);

    auto* formatLabel = new QLabel(QStringLiteral("&Format:"), this);
    auto* pathLabel = new QLabel(QStringLiteral("&To:"), this);
    formatLabel->setBuddy(m_format);
    pathLabel->setBuddy(m_path);
    auto* grid = new QGridLayout;
    grid->addWidget(formatLabel, 0, 0);
    grid->addWidget(m_format, 0, 1, Qt::AlignLeft);
    grid->addWidget(pathLabel, 1, 0);
    grid->addWidget(m_path, 1, 1);
    grid->addWidget(m_browse, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("(require a valid path and a filename)"), this), 2, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    // Room for a path of some depth without scrolling.
    m_path->setMinimumWidth(m_path->fontMetrics().averageCharWidth() * 48);
    m_path->setFocus();

    // Connected after the stored index is set, so opening the page doesn't rewrite the extension
    // of the stored path.
    connect(m_format, &QComboBox::currentIndexChanged, this, &XPropertyPageSessionSaveto::OnFormatChanged);
    connect(m_browse, &QPushButton::clicked, this, &XPropertyPageSessionSaveto::OnBrowse);
}

void XPropertyPageSessionSaveto::OnFormatChanged(int format)
{
    // An index of -1 means that nothing is selected, and then there is no extension to apply.
    if (format >= 0)
        m_path->setText(WithSessionFormatExtension(m_path->text(), format));
}

void XPropertyPageSessionSaveto::OnBrowse()
{
    QString path;
    // The current text goes in as the third argument, and the edit changes only if the runner
    // returns true. The format combo is not adjusted to the new path here.
    if (m_runners.askSaveName && m_runners.askSaveName(window(), path, m_path->text()))
        m_path->setText(path);
}

bool XPropertyPageSessionSaveto::OnKillActive()
{
    const QString path = m_path->text();
    const int format = m_format->currentIndex();
    // Zero means accepted. A format mismatch has its own text below, and any other result is
    // itself the message number to show.
    const int refusal = CheckSessionSaveTo(path, format);
    if (refusal != 0) {
        constexpr uint32_t kWarning = platform::MB_OK | platform::MB_ICONEXCLAMATION;
        if (refusal == kSessionFormatMismatch)
            platform::messageBox(QStringLiteral("The selected format doesn't match the file extension."), kWarning, {},
                                 m_path);
        else
            platform::messageBox(uint32_t(refusal), kWarning, m_path);
        // Puts the user back at the path after the message. Nothing has been stored yet, so the
        // earlier format and path both stand.
        m_path->setFocus();
        return false;
    }
    // With nothing selected the number from the record is kept, so one that this list doesn't know
    // survives an edit of the path.
    if (format >= 0)
        m_formatValue = format;
    m_saveTo = path;
    return true;
}

void XPropertyPageSessionSaveto::WriteBack()
{
    m_record.format = m_formatValue;
    m_record.saveTo = m_saveTo;
}
