/*
 * Builds the general capture page and moves its values between the controls and the settings
 * record. The constructor fills the controls from a copy of the record, OnKillActive checks the
 * controls and reads them into that copy, and WriteBack carries the copy to the record. The name
 * for automatic saves takes another path: OnSetFile puts it straight into the global
 * g_FileNameSettings, so neither the copy nor WriteBack is involved.
 */
#include "capture/options/XPropertyPageCapture.h"

#include "capture/options/CaptureSheetRunners.h"
#include "capture/options/PageControls.h"
#include "capture/options/PageNumbers.h"
#include "platform/core/MessageService.h"
#include "settings/FileNameSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr uint32_t IDS_UNSUPPORTED_EXTENSION = 3169;
// Both limits are inclusive and are also spelled out in the message OnKillActive shows, so change
// the text along with them.
constexpr int32_t kLowestResolution = 1;
constexpr int32_t kHighestResolution = 15000;

// The extension of the file-name part; a leading dot starts no extension.
QString extensionOf(const QString& path)
{
    // Cutting at the last slash first keeps a dot in a folder name from counting: "a.b/shot" has
    // no extension. Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the
    // whole string.
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Both -1 (no dot) and 0 (a leading dot) give an empty result, so ".qvd" counts as a name
    // without an extension.
    return dot > 0 ? name.mid(dot + 1) : QString();
}

QRadioButton* addRadio(QButtonGroup& group, const QString& text, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    // The id is the number of buttons already in the group, so radios get 0, 1, 2 in the order
    // they are added. These ids are what the settings store; reordering the calls would change the
    // meaning of saved values.
    group.addButton(radio, int(group.buttons().size()));
    return radio;
}

}  // namespace

QString AutoSaveNameFromChoice(const QString& chosen, const QString& current)
{
    QString name = chosen;
    const QString currentExtension = extensionOf(current);
    // "shot" chosen while the current name is "auto.png" becomes "shot.png". If neither has an
    // extension, the name stays as chosen.
    if (extensionOf(name).isEmpty() && !currentExtension.isEmpty())
        name += u'.' + currentExtension;
    // Tested after the extension is added, so a "qvd" taken over from the current name is refused
    // just like a typed one, in upper or lower case.
    if (extensionOf(name).compare(QStringLiteral("qvd"), Qt::CaseInsensitive) == 0) {
        platform::messageBox(IDS_UNSUPPORTED_EXTENSION, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return {};
    }
    return name;
}

XPropertyPageCapture::XPropertyPageCapture(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent)
    : XPropertyPage(QStringLiteral("Capture"), parent),
      m_record(record),
      m_runners(runners),
      m_copy(record),
      m_bringTop(new QCheckBox(QStringLiteral("&Open Quorvane After Capture"), this)),
      m_hideMouse(new QCheckBox(QStringLiteral("&Hide Mouse Pointer"), this)),
      m_color(new QComboBox(this)),
      m_resType(new QButtonGroup(this)),
      m_resolutionCombo(new QComboBox(this)),
      m_resolutionEdit(new QLineEdit(this)),
      m_sendClip(new QCheckBox(QStringLiteral("&Clipboard"), this)),
      m_sendPrinter(new QCheckBox(QStringLiteral("&Printer"), this)),
      m_sendFile(new QCheckBox(QStringLiteral("&File"), this)),
      m_printerOptions(new QGroupBox(QStringLiteral("Printer Option"), this)),
      m_usePrintDlg(new QCheckBox(QStringLiteral("&Use Print Dialog Box"), m_printerOptions)),
      m_fileOptions(new QGroupBox(QStringLiteral("File Options"), this)),
      m_fileOpt(new QButtonGroup(this))
{
    m_bringTop->setChecked(m_copy.bringTop != 0);
    m_hideMouse->setChecked(m_copy.hideMouse != 0);
    FillValueCombo(*m_color, {{"As Is", 0}, {"Grayscale", 1}, {"Invert", 2}}, m_copy.captureColor);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QStringLiteral("Color:"), this));
    colorRow->addWidget(m_color, 1);

    auto* resolution = new QGroupBox(QStringLiteral("Resolution"), this);
    QRadioButton* select = addRadio(*m_resType, QStringLiteral("Se&lect (dpi)"), resolution);
    QRadioButton* specify = addRadio(*m_resType, QStringLiteral("Specify (&dpi)"), resolution);
    FillValueCombo(*m_resolutionCombo, {{"72", 72}, {"96", 96}, {"120", 120}, {"150", 150}, {"300", 300}, {"600", 600}},
                   m_copy.captureRes);
    // The edit is filled only when the stored resolution was a typed one; otherwise it starts
    // empty and the combo carries the value.
    if (m_copy.resType == 1)
        SetEditNumber(*m_resolutionEdit, m_copy.captureRes);
    CheckRadioValue(*m_resType, m_copy.resType);
    auto* resolutionGrid = new QGridLayout(resolution);
    resolutionGrid->addWidget(select, 0, 0);
    resolutionGrid->addWidget(m_resolutionCombo, 0, 1);
    resolutionGrid->addWidget(specify, 1, 0);
    resolutionGrid->addWidget(m_resolutionEdit, 1, 1);

    auto* capture = new QGroupBox(QStringLiteral("Capture"), this);
    auto* captureColumn = new QVBoxLayout(capture);
    captureColumn->addWidget(m_bringTop);
    captureColumn->addWidget(m_hideMouse);
    captureColumn->addLayout(colorRow);

    auto* sendTo = new QGroupBox(QStringLiteral("Send A Copy To"), this);
    auto* sendColumn = new QVBoxLayout(sendTo);
    for (QCheckBox* box : {m_sendClip, m_sendPrinter, m_sendFile})
        sendColumn->addWidget(box);
    sendColumn->addStretch(1);
    m_sendClip->setChecked(m_copy.sendClip != 0);
    m_sendPrinter->setChecked(m_copy.sendPrinter != 0);
    m_sendFile->setChecked(m_copy.sendFile != 0);

    m_usePrintDlg->setChecked(m_copy.usePrintDlg != 0);
    auto* setPrint = new QPushButton(QStringLiteral("&Set Print..."), m_printerOptions);
    auto* printerColumn = new QVBoxLayout(m_printerOptions);
    printerColumn->addWidget(m_usePrintDlg);
    printerColumn->addWidget(setPrint, 0, Qt::AlignLeft);

    auto* fileColumn = new QVBoxLayout(m_fileOptions);
    // The order of the texts fixes the ids 0, 1 and 2 that are stored as fileOpt.
    for (const char* text : {"&Increment Filename", "Prompt File&name", "Filename by &Time"})
        fileColumn->addWidget(addRadio(*m_fileOpt, QString::fromUtf8(text), m_fileOptions));
    CheckRadioValue(*m_fileOpt, m_copy.fileOpt);
    auto* setFile = new QPushButton(QStringLiteral("S&et File..."), m_fileOptions);
    fileColumn->addWidget(setFile, 0, Qt::AlignLeft);

    auto* grid = new QGridLayout(this);
    grid->addWidget(capture, 0, 0);
    grid->addWidget(resolution, 0, 1);
    grid->addWidget(sendTo, 1, 0, 2, 1);
    grid->addWidget(m_printerOptions, 1, 1);
    grid->addWidget(m_fileOptions, 2, 1);
    grid->setRowStretch(3, 1);

    // idClicked comes from user clicks, not from checking a radio in code, and the toggled
    // connections are made after the boxes have their first state. The direct call at the end of
    // the constructor therefore sets the initial enabling.
    connect(m_resType, &QButtonGroup::idClicked, this, [this] { ApplyEnabling(); });
    connect(m_sendPrinter, &QCheckBox::toggled, this, [this] { ApplyEnabling(); });
    connect(m_sendFile, &QCheckBox::toggled, this, [this] { ApplyEnabling(); });
    connect(setFile, &QPushButton::clicked, this, &XPropertyPageCapture::OnSetFile);
    connect(setPrint, &QPushButton::clicked, this, [this] {
        // The runner is optional; without one the button does nothing.
        if (m_runners.setPrint)
            m_runners.setPrint(window());
    });
    ApplyEnabling();
}

// Leaves just one of the resolution combo and edit usable, and opens the printer and file groups
// only while their destination is ticked. Disabling a group box also disables the controls inside
// it, but their values stay and are still read by OnKillActive.
void XPropertyPageCapture::ApplyEnabling()
{
    const bool specified = m_resType->checkedId() == 1;
    m_resolutionCombo->setEnabled(!specified);
    m_resolutionEdit->setEnabled(specified);
    m_printerOptions->setEnabled(m_sendPrinter->isChecked());
    m_fileOptions->setEnabled(m_sendFile->isChecked());
}

void XPropertyPageCapture::OnSetFile()
{
    if (!m_runners.askSaveName)
        return;
    QString chosen;
    // A false result ends the call with the current name untouched.
    if (!m_runners.askSaveName(window(), chosen, g_FileNameSettings.fileNameAutoSave))
        return;
    const QString name = AutoSaveNameFromChoice(chosen, g_FileNameSettings.fileNameAutoSave);
    // An empty name means AutoSaveNameFromChoice refused the choice and has already told the user,
    // so the old name stays.
    if (!name.isEmpty())
        g_FileNameSettings.fileNameAutoSave = name;
}

// Checks the resolution before anything is stored, so a refused page leaves m_copy exactly as it
// was.
bool XPropertyPageCapture::OnKillActive()
{
    int32_t resolution = 0;
    if (m_resType->checkedId() == 1) {
        bool parsed = false;
        // An empty text, "72.5" or a number too large for an int fails to parse; " 300 " passes
        // because of the trim. 0 and 15001 parse but fall outside the limits.
        resolution = m_resolutionEdit->text().trimmed().toInt(&parsed);
        if (!parsed || resolution < kLowestResolution || resolution > kHighestResolution) {
            platform::messageBox(QStringLiteral("Please enter a resolution between 1 and 15000."),
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION);
            // Puts the user back on the refused number with its text selected, ready to be typed
            // over.
            m_resolutionEdit->setFocus();
            m_resolutionEdit->selectAll();
            return false;
        }
    } else {
        resolution = ComboValue(*m_resolutionCombo);
    }
    m_copy.captureRes = resolution;
    // Anything but id 1 is stored as 0, matching the branch above that took the value from the
    // combo.
    m_copy.resType = m_resType->checkedId() == 1 ? 1 : 0;
    m_copy.bringTop = m_bringTop->isChecked();
    m_copy.hideMouse = m_hideMouse->isChecked();
    m_copy.captureColor = ComboValue(*m_color);
    m_copy.sendClip = m_sendClip->isChecked();
    m_copy.sendPrinter = m_sendPrinter->isChecked();
    m_copy.sendFile = m_sendFile->isChecked();
    m_copy.usePrintDlg = m_usePrintDlg->isChecked();
    m_copy.fileOpt = m_fileOpt->checkedId();
    return true;
}

// Copies field by field on purpose of scope: m_copy is a whole CaptureSettings taken when the page
// was built, and assigning it entire would overwrite what other pages write to the same record,
// such as document and scrollDelay. A new control on this page needs its line here as well as in
// OnKillActive.
void XPropertyPageCapture::WriteBack()
{
    m_record.sendClip = m_copy.sendClip;
    m_record.sendPrinter = m_copy.sendPrinter;
    m_record.sendFile = m_copy.sendFile;
    m_record.fileOpt = m_copy.fileOpt;
    m_record.usePrintDlg = m_copy.usePrintDlg;
    m_record.hideMouse = m_copy.hideMouse;
    m_record.bringTop = m_copy.bringTop;
    m_record.captureColor = m_copy.captureColor;
    m_record.resType = m_copy.resType;
    m_record.captureRes = m_copy.captureRes;
}
