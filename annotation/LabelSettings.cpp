/*
 * Lets the user pick a stamp shape, a size and a starting number, and hands them back through the
 * getters. The constructor fills the widgets from the caller's values; Exchange goes the other
 * way, checking the edits and storing the results only when they pass. It runs on OK, where a
 * failure keeps the dialog open, and when the focus leaves the size edit for another widget of the
 * dialog. Because of that second path the stored values can change before OK is pressed.
 */
#include "annotation/LabelSettings.h"

#include "imaging/SpinEdit.h"
#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each of these serves both as the message's id and as the key of its text in the string table.
constexpr uint32_t kEnterInteger = 61712;
constexpr uint32_t kEnterIntegerInRange = 61714;
// Upper limit given to both spin edits. It is wider than kMaxSize, so Exchange has to check the
// size range itself.
constexpr int kSpinUpper = 32767;

void ShowMessage(uint32_t id, const QString& text, QObject* owner)
{
    platform::currentMessageService().show(
        {.id = id, .text = text, .type = platform::MB_OK | platform::MB_ICONEXCLAMATION, .owner = owner});
}

}  // namespace

CLabelSettings::CLabelSettings(QWidget* parent, bool applyToSelected, int32_t style, int32_t size, int32_t startNumber)
    : QDialog(parent), m_style(style), m_size(size), m_startNumber(startNumber), m_applyToSelected(applyToSelected)
{
    setWindowTitle(tr("Label Settings"));
    // The position in this list is the style value: Exchange stores the index of the checked
    // button as m_style. The order must therefore match CLabelOutline::Style.
    const char* names[] = {"Square", "Circle", "Triangle", "Arrow, Right", "Arrow, Left", "Arrow, Down"};
    auto* shapes = new QGroupBox;
    auto* shapeLayout = new QVBoxLayout(shapes);
    for (size_t i = 0; i < m_styles.size(); ++i) {
        m_styles[i] = new QRadioButton(QString::fromUtf8(names[i]));
        m_styles[i]->setObjectName(QStringLiteral("style%1").arg(i));
        shapeLayout->addWidget(m_styles[i]);
    }
    // An out-of-range style selects the nearest button, so 9 checks the last one (5) and -1 the
    // first. m_style itself keeps the caller's value until Exchange succeeds.
    m_styles[size_t(std::clamp(style, 0, int32_t(m_styles.size()) - 1))]->setChecked(true);

    auto* sizeSpin = new SpinEdit(kMinSize, kSpinUpper);
    m_sizeEdit = sizeSpin->edit();
    m_sizeEdit->setObjectName(QStringLiteral("size"));
    m_sizeEdit->setText(QString::number(size));
    // Only the size edit is watched; the starting number is not checked until Exchange runs for
    // another reason.
    m_sizeEdit->installEventFilter(this);
    m_startSpin = new SpinEdit(0, kSpinUpper);
    m_startEdit = m_startSpin->edit();
    m_startEdit->setObjectName(QStringLiteral("start"));
    m_startEdit->setText(QString::number(startNumber));
    m_startLabel = new QLabel(tr("Starting #:"));
    m_startLabel->setObjectName(QStringLiteral("startLabel"));
    // Kept for the caller's choice but never offered: the caller decides.
    m_selectedOnly = new QCheckBox(tr("Apply to selected label(s) only"));
    m_selectedOnly->setChecked(applyToSelected);
    m_selectedOnly->hide();

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(tr("Size:")), 0, 0);
    fields->addWidget(sizeSpin, 0, 1);
    fields->addWidget(m_startLabel, 1, 0);
    fields->addWidget(m_startSpin, 1, 1);
    if (applyToSelected) {
        m_startLabel->hide();
        m_startSpin->hide();
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shapes);
    layout->addLayout(fields);
    layout->addWidget(m_selectedOnly);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool CLabelSettings::ReadInteger(QLineEdit* edit, int32_t& value)
{
    // Empty text, a fraction such as 12.5 or a number too large for int makes toInt fail. The
    // caller's value is then left untouched.
    bool ok = false;
    const int read = edit->text().trimmed().toInt(&ok);
    if (!ok) {
        ShowMessage(kEnterInteger, platform::LoadString(kEnterInteger), this);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    value = read;
    return true;
}

bool CLabelSettings::Exchange()
{
    // The message box takes the focus from the edit; that is no new leave.
    m_exchanging = true;
    int32_t size = 0;
    // Starts from the current number so that it survives unchanged when its edit is hidden and not
    // read.
    int32_t start = m_startNumber;
    bool ok = ReadInteger(m_sizeEdit, size);
    if (ok && (size < kMinSize || size > kMaxSize)) {
        ShowMessage(kEnterIntegerInRange, platform::LoadString(kEnterIntegerInRange).arg(kMinSize).arg(kMaxSize), this);
        m_sizeEdit->setFocus();
        m_sizeEdit->selectAll();
        ok = false;
    }
    if (ok && !m_applyToSelected)
        ok = ReadInteger(m_startEdit, start);
    m_exchanging = false;
    if (!ok)
        return false;
    // The members are written only from here on, after every check has passed. A size of 900, for
    // example, is reported and leaves style, size and number as they were.
    for (size_t i = 0; i < m_styles.size(); ++i)
        if (m_styles[i]->isChecked())
            m_style = int32_t(i);
    m_size = size;
    m_startNumber = start;
    m_applyToSelected = m_selectedOnly->isChecked();
    return true;
}

void CLabelSettings::accept()
{
    if (Exchange())
        QDialog::accept();
}

bool CLabelSettings::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the size edit checks it at once, unless the user is cancelling
    // or the whole window lost the focus.
    if (watched == m_sizeEdit && event->type() == QEvent::FocusOut && !m_exchanging) {
        // The cast is valid because the event type was checked to be FocusOut. Qt has already
        // moved the focus when it sends this event, so focusWidget() below names the widget that
        // gains it.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool withinDialog = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                  reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        if (withinDialog && QApplication::focusWidget() != m_cancel)
            Exchange();
    }
    return QDialog::eventFilter(watched, event);
}
