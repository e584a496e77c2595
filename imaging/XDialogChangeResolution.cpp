/*
 * Edits a single dpi value: the field starts with the horizontal resolution, and OK writes the
 * number entered to both members. The members change only once the text has passed the check, so
 * after Cancel they still hold what they had before.
 */
#include "imaging/XDialogChangeResolution.h"

#include "platform/core/MessageService.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kInvalidResolution = 3233;
}

XDialogChangeResolution::XDialogChangeResolution(int32_t horzResolution, int32_t vertResolution, QWidget* parent)
    : QDialog(parent),
      m_nHorzResolution(horzResolution),
      m_nVertResolution(vertResolution),
      m_edit(new QLineEdit(QString::number(horzResolution)))
{
    setWindowTitle(tr("Change Resolution"));
    m_edit->setObjectName(QStringLiteral("resolution"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("New Resolution:")));
    row->addWidget(m_edit);
    row->addWidget(new QLabel(tr("dpi")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void XDialogChangeResolution::accept()
{
    bool ok = false;
    const int value = m_edit->text().trimmed().toInt(&ok);
    // toInt clears ok for empty text, fractions and numbers beyond int, so 72.5 is refused like 0
    // or -10. Returning without QDialog::accept keeps the dialog open with the text in place.
    if (!ok || value <= 0) {
        platform::messageBox(kInvalidResolution, platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        m_edit->setFocus();
        return;
    }
    m_nHorzResolution = value;
    m_nVertResolution = value;
    QDialog::accept();
}
