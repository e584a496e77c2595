/*
 * Asks for the title, size and resolution of a new picture. Showing the dialog fills the fields
 * through OnInitDialog, and accept reads them back through ReadInteger, storing them only when all
 * three numbers are in range. Accepted numbers also go into g_NewImageDefaults, which outlives the
 * dialog and so provides the starting values for the next one.
 */
#include "annotation/FileNewDlg.h"

#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"
#include "settings/CaptureSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

NewImageDefaults g_NewImageDefaults;

namespace {

constexpr uint32_t IDS_ENTER_INTEGER = 61712;
constexpr uint32_t IDS_ENTER_INTEGER_BETWEEN = 61714;

QLineEdit* numberEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The pattern has to match the whole text, so signs, spaces and decimal points cannot be
    // typed. An empty field does match and is caught later by ReadInteger.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    edit->setValidator(new QRegularExpressionValidator(digits, edit));
    return edit;
}

QWidget* withUnit(QWidget* parent, QLineEdit* edit, const QString& unit)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    layout->addWidget(new QLabel(unit, row));
    return row;
}

}  // namespace

CFileNewDlg::CFileNewDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("New"));
    m_titleEdit = new QLineEdit(this);
    m_titleEdit->setObjectName(QStringLiteral("titleEdit"));
    auto* group = new QGroupBox(tr("Image Size"), this);
    m_widthEdit = numberEdit(group, "widthEdit");
    m_heightEdit = numberEdit(group, "heightEdit");
    m_resolutionEdit = numberEdit(group, "resolutionEdit");
    auto* sizes = new QFormLayout(group);
    sizes->addRow(tr("Width:"), withUnit(group, m_widthEdit, tr("pixels")));
    sizes->addRow(tr("Height:"), withUnit(group, m_heightEdit, tr("pixels")));
    sizes->addRow(tr("Resolution:"), withUnit(group, m_resolutionEdit, tr("pixels per inch")));

    auto* title = new QFormLayout;
    title->addRow(tr("Title:"), m_titleEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so the OK button reaches the override below and the fields are checked
    // before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

void CFileNewDlg::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Filling the fields then would wipe out what the user has typed.
    if (!event->spontaneous())
        OnInitDialog();
    QDialog::showEvent(event);
}

void CFileNewDlg::OnInitDialog()
{
    m_width = g_NewImageDefaults.width;
    m_height = g_NewImageDefaults.height;
    if (const QMimeData* offered = QApplication::clipboard()->mimeData(); offered && offered->hasImage()) {
        const QImage picture = qvariant_cast<QImage>(offered->imageData());
        // The clipboard can offer an image that does not convert to a QImage; the size from the
        // defaults then stays.
        if (!picture.isNull()) {
            m_width = picture.width();
            m_height = picture.height();
        }
    }
    // A stored resolution of 0 counts as not set and gives way to the capture resolution.
    m_resolution = g_NewImageDefaults.resolution != 0 ? g_NewImageDefaults.resolution : g_CaptureSettings.captureRes;
    m_titleEdit->setText(m_title);
    m_widthEdit->setText(QString::number(m_width));
    m_heightEdit->setText(QString::number(m_height));
    m_resolutionEdit->setText(QString::number(m_resolution));
}

bool CFileNewDlg::ReadInteger(QLineEdit& edit, int32_t low, int32_t high, int32_t& value)
{
    bool parsed = false;
    // Conversion fails for an empty field and also for digits too large for an int, such as
    // 99999999999, so both get the first message and not the one about the range.
    const int number = edit.text().trimmed().toInt(&parsed);
    if (!parsed) {
        platform::messageBox(IDS_ENTER_INTEGER, platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    } else if (number < low || number > high) {
        platform::currentMessageService().show(
            {.id = IDS_ENTER_INTEGER_BETWEEN,
             .text = platform::LoadString(IDS_ENTER_INTEGER_BETWEEN).arg(low).arg(high),
             .type = platform::MB_OK | platform::MB_ICONEXCLAMATION,
             .owner = this});
    } else {
        value = number;
        return true;
    }
    // Both failures end here with value unchanged. The field gets the focus with its text
    // selected, so typing replaces the rejected entry.
    edit.setFocus();
    edit.selectAll();
    return false;
}

void CFileNewDlg::accept()
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t resolution = 0;
    // Evaluation stops at the first bad field, so the user sees one message at a time, and
    // returning early keeps the dialog open. The numbers are read into locals so that a bad
    // resolution cannot leave a new width and height in the members.
    if (!ReadInteger(*m_widthEdit, 1, kMaxSize, width) || !ReadInteger(*m_heightEdit, 1, kMaxSize, height) ||
        !ReadInteger(*m_resolutionEdit, 1, kMaxResolution, resolution))
        return;
    m_title = m_titleEdit->text();
    m_width = width;
    m_height = height;
    m_resolution = resolution;
    g_NewImageDefaults = {width, height, resolution};
    // The base call ends the dialog as accepted, so it comes after the members are set for the
    // caller to read.
    QDialog::accept();
}
