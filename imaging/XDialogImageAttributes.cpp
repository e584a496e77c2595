/*
 * Lists facts read from an image as rows of labels and lets the user change its resolution from
 * there. The constructor fills the fixed rows once; the two resolution labels are kept as members
 * because showResolutions rewrites them after a change. onChangeResolution edits the image
 * directly and at once, so closing the dialog by whatever route does not undo it. The image is
 * held by a plain pointer and must outlive the dialog.
 */
#include "imaging/XDialogImageAttributes.h"

#include "common/DateTimeText.h"
#include "common/ImageFormats.h"
#include "imaging/XDialogChangeResolution.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"
#include "settings/ClockSettings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kNoResolutionSettings = 3235;

QLabel* valueLabel(const QString& text, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

}  // namespace

XDialogImageAttributes::XDialogImageAttributes(XImage* image, QWidget* parent)
    : QDialog(parent),
      m_pImage(image),
      m_horzResolution(valueLabel({}, QStringLiteral("horizontalResolution"))),
      m_vertResolution(valueLabel({}, QStringLiteral("verticalResolution")))
{
    setWindowTitle(tr("Image Attributes"));
    auto* values = new QFormLayout;
    // One time stamp feeds two rows: the pair of flags selects the date part here and the time
    // part in the next row.
    values->addRow(tr("File date:"), valueLabel(FormatClockStamp(g_ClockSettings, image->m_tTime, true, false, {}),
                                                QStringLiteral("date")));
    values->addRow(tr("File time:"), valueLabel(FormatClockStamp(g_ClockSettings, image->m_tTime, false, true, {}),
                                                QStringLiteral("time")));
    values->addRow(tr("Width in pixel:"), valueLabel(QString::number(image->GetWidth()), QStringLiteral("width")));
    values->addRow(tr("Height in pixel:"), valueLabel(QString::number(image->GetHeight()), QStringLiteral("height")));
    values->addRow(tr("Colors used:"), valueLabel(QString::number(image->GetColorCount()), QStringLiteral("colors")));
    values->addRow(tr("Horizontal resolution:"), m_horzResolution);
    values->addRow(tr("Vertical resolution:"), m_vertResolution);
    showResolutions();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    // A button with the action role does not emit accepted, so this dialog stays open behind the
    // resolution dialog and can show the new values.
    QPushButton* change = buttons->addButton(tr("&Change Resolution"), QDialogButtonBox::ActionRole);
    change->setObjectName(QStringLiteral("changeResolution"));
    connect(change, &QPushButton::clicked, this, [this] { onChangeResolution(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(values);
    layout->addWidget(buttons);
}

void XDialogImageAttributes::showResolutions()
{
    m_horzResolution->setText(QString::number(m_pImage->m_nXResolution));
    m_vertResolution->setText(QString::number(m_pImage->m_nYResolution));
}

void XDialogImageAttributes::onChangeResolution()
{
    // These three types are turned away with a message before the edit dialog opens, so nothing in
    // the image changes for them.
    const int type = m_pImage->m_nFileType;
    if (type == IFT_GIF || type == IFT_CUR || type == IFT_ICO) {
        platform::messageBox(kNoResolutionSettings, platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        return;
    }
    XDialogChangeResolution dialog(m_pImage->m_nXResolution, m_pImage->m_nYResolution, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // OK with both values unchanged ends here: the image keeps its attachment and the changed flag
    // is left alone.
    if (dialog.m_nHorzResolution == m_pImage->m_nXResolution && dialog.m_nVertResolution == m_pImage->m_nYResolution)
        return;
    // ApplyResolution takes no arguments, so the new values have to be in the fields before it is
    // called.
    m_pImage->m_nXResolution = dialog.m_nHorzResolution;
    m_pImage->m_nYResolution = dialog.m_nVertResolution;
    m_pImage->ApplyResolution();
    // Nothing here clears the flag again: going from 72 to 96 and back to 72 still leaves it set.
    m_bResolutionChanged = true;
    showResolutions();
    // The source file no longer matches the image.
    m_pImage->FreeAttachment();
}
