/*
 * Edits a copy of the My Work options and, apart from them, moves the store to another data
 * folder. The constructor builds the controls and fills them from m_options; accept reads them
 * back, and the caller fetches the result after OK. Reset refills m_options and the controls with
 * defaults but still needs OK to count. The data folder is different: a finished move is saved and
 * passed to the moved handler at once, so Cancel does not undo it.
 */
#include "shell/mywork/XDialogSettingsMyWork.h"

#include "common/Messages.h"
#include "platform/core/MessageService.h"
#include "platform/ui/ColorButton.h"
#include "settings/ApplicationGlobals.h"
#include "shell/mywork/MyWorkStoreMove.h"
#include "shell/mywork/XDialogMyWorkDataFolder.h"
#include "shell/mywork/XDialogNonstop.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr platform::COLORREF kActiveAutomatic = 255;

// The store folder is passed as the starting folder too, so OK without a new choice returns it
// unchanged, which OnDataFolder takes as nothing to do. Cancel gives nullopt.
std::optional<QString> AskDataFolder(QWidget* parent, const QString& storeFolder)
{
    XDialogMyWorkDataFolder dialog(storeFolder, storeFolder, g_szModuleFolder, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.NewFolder();
}

// Raised while the store's files move, on every way out.
class MovingFlag {
public:
    MovingFlag() { g_bMovingMyWork = true; }
    ~MovingFlag() { g_bMovingMyWork = false; }
    MovingFlag(const MovingFlag&) = delete;
    MovingFlag& operator=(const MovingFlag&) = delete;
};

platform::ColorButton* MakeColorButton(QWidget* parent, platform::COLORREF automatic)
{
    auto* button = new platform::ColorButton(parent);
    button->enableAutomaticButton(QObject::tr("Automatic"), automatic);
    button->enableOtherButton(QObject::tr("More Colors..."));
    return button;
}

// Button ids follow the order of the texts from 0, and these ids are what the options store. For
// the exit choices 0 keeps all images, 1 deletes today's and 2 deletes all, so reordering the
// texts would change the meaning of settings already saved.
QButtonGroup* RadioGroup(QWidget* parent, QLayout* layout, const QStringList& texts)
{
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts[i], parent);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return group;
}

}  // namespace

XDialogSettingsMyWork::XDialogSettingsMyWork(const MyWorkOptions& options, const QString& folder,
                                             const PaneColors& colors, bool storeLoaded,
                                             platform::SettingsStore& settings, QWidget* parent)
    : QDialog(parent),
      m_options(options),
      m_strFolder(folder),
      m_colors(colors),
      m_settings(settings),
      m_promptDataFolder(&AskDataFolder)
{
    setWindowTitle(tr("My Work Settings"));
    // The controls must exist before WriteControls and ShowHeaderColors, which use the pointers
    // set here.
    BuildControls();
    // Without customized colors the stored ones are ignored and the pane's current colors are
    // shown, so ticking the box starts from what the user sees.
    if (!m_options.customizeHeader) {
        m_options.headerColor1 = colors.colorA;
        m_options.headerColor2 = colors.colorB;
        m_options.textColor = colors.text;
    }
    WriteControls();
    ShowHeaderColors(m_options.customizeHeader);
    // The store can be moved only once it has finished loading; until then the button is hidden.
    m_ui.dataFolder->setVisible(storeLoaded);
}

void XDialogSettingsMyWork::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* saving = new QGroupBox(tr("My Work"), this);
    auto* savingLayout = new QGridLayout(saving);
    m_ui.autoSaveCapture = new QCheckBox(tr("&Capture Image to My Work"), saving);
    m_ui.autoSavePaste = new QCheckBox(tr("&Paste Image to My Work"), saving);
    m_ui.autoSaveOpen = new QCheckBox(tr("&Open Image to My Work"), saving);
    m_ui.autoSaveChanges = new QCheckBox(tr("Auto &Save Changes"), saving);
    m_ui.moveChangeToTop = new QCheckBox(tr("&Move Changed Image to Top"), saving);
    m_ui.confirmDelete = new QCheckBox(tr("Confirm &Delete"), saving);
    m_ui.displayWarning = new QCheckBox(tr("Display a friendly reminder if over"), saving);
    m_ui.warningPoint = new QLineEdit(saving);
    // The validator has no bounds of its own, so any whole number can be typed, negative ones
    // included.
    m_ui.warningPoint->setValidator(new QIntValidator(m_ui.warningPoint));
    int row = 0;
    for (QCheckBox* box : {m_ui.autoSaveCapture, m_ui.autoSavePaste, m_ui.autoSaveOpen, m_ui.autoSaveChanges,
                           m_ui.moveChangeToTop, m_ui.confirmDelete})
        savingLayout->addWidget(box, row++, 0, 1, 2);
    // The six boxes above took rows 0 to 5, so the reminder and its number share row 6.
    savingLayout->addWidget(m_ui.displayWarning, row, 0);
    savingLayout->addWidget(m_ui.warningPoint, row, 1);
    layout->addWidget(saving);

    auto* exiting = new QGroupBox(tr("Exiting Quorvane"), this);
    auto* exitingLayout = new QVBoxLayout(exiting);
    m_ui.exitOption = RadioGroup(exiting, exitingLayout,
                                 {tr("&Keep All Images"), tr("Delete &Today's Images"), tr("Delete &All Images")});
    layout->addWidget(exiting);

    auto* look = new QGroupBox(tr("Appearance"), this);
    auto* lookLayout = new QGridLayout(look);
    m_ui.activeColor = MakeColorButton(look, kActiveAutomatic);
    m_ui.imageHeight = new QLineEdit(look);
    // No range is enforced while typing; RunMyWorkSettings corrects the height after OK.
    m_ui.imageHeight->setValidator(new QIntValidator(m_ui.imageHeight));
    lookLayout->addWidget(new QLabel(tr("Active Image:"), look), 0, 0);
    lookLayout->addWidget(m_ui.activeColor, 0, 1);
    lookLayout->addWidget(new QLabel(tr("Height:"), look), 0, 2);
    lookLayout->addWidget(m_ui.imageHeight, 0, 3);
    auto* alignRow = new QHBoxLayout;
    alignRow->addWidget(new QLabel(tr("Image Align: "), look));
    m_ui.imageAlign = RadioGroup(look, alignRow, {tr("&Left"), tr("C&enter"), tr("R&ight")});
    lookLayout->addLayout(alignRow, 1, 0, 1, 4);
    m_ui.gradient = new QCheckBox(tr("&Gradient Background"), look);
    m_ui.showImageIndex = new QCheckBox(tr("Sho&w Image Index"), look);
    m_ui.customizeHeader = new QCheckBox(tr("Customize Group &Header Color"), look);
    lookLayout->addWidget(m_ui.gradient, 2, 0, 1, 2);
    lookLayout->addWidget(m_ui.showImageIndex, 2, 2, 1, 2);
    lookLayout->addWidget(m_ui.customizeHeader, 3, 0, 1, 2);
    m_ui.headerColor1 = MakeColorButton(look, m_colors.colorA);
    m_ui.headerColor2 = MakeColorButton(look, m_colors.colorB);
    lookLayout->addWidget(m_ui.headerColor1, 3, 2);
    lookLayout->addWidget(m_ui.headerColor2, 3, 3);
    m_ui.textColorLabel = new QLabel(tr("Text Color:"), look);
    m_ui.textColor = MakeColorButton(look, m_colors.text);
    lookLayout->addWidget(m_ui.textColorLabel, 4, 2);
    lookLayout->addWidget(m_ui.textColor, 4, 3);
    layout->addWidget(look);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Buttons with the reset and action roles do not emit accepted or rejected, so they leave the
    // dialog open and need connections of their own.
    m_ui.reset = buttons->addButton(tr("&Reset"), QDialogButtonBox::ResetRole);
    m_ui.dataFolder = buttons->addButton(tr("Data &Folder"), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &XDialogSettingsMyWork::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &XDialogSettingsMyWork::reject);
    connect(m_ui.reset, &QPushButton::clicked, this, &XDialogSettingsMyWork::OnReset);
    connect(m_ui.dataFolder, &QPushButton::clicked, this, &XDialogSettingsMyWork::OnDataFolder);
    // The clicked signal comes from the user's clicks and not from setChecked, so the constructor
    // and OnReset call ShowHeaderColors themselves.
    connect(m_ui.customizeHeader, &QCheckBox::clicked, this, [this](bool on) { ShowHeaderColors(on); });
    // Turning automatic saving off also unticks moving to the top; turning it on again does not
    // bring that tick back. Because this too listens to clicked, WriteControls can show any stored
    // pair of values as it is.
    connect(m_ui.autoSaveChanges, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            m_ui.moveChangeToTop->setChecked(false);
    });
    // Unlike the two above, toggled also follows setChecked, so the field keeps up when
    // WriteControls changes the box.
    connect(m_ui.displayWarning, &QCheckBox::toggled, m_ui.warningPoint, &QWidget::setEnabled);
}

void XDialogSettingsMyWork::WriteControls()
{
    const std::pair<QCheckBox*, int32_t> boxes[] = {
        {m_ui.autoSaveCapture, m_options.autoSaveCapture}, {m_ui.autoSavePaste, m_options.autoSavePaste},
        {m_ui.autoSaveOpen, m_options.autoSaveOpen},       {m_ui.autoSaveChanges, m_options.autoSaveChanges},
        {m_ui.moveChangeToTop, m_options.moveChangeToTop}, {m_ui.confirmDelete, m_options.confirmDelete},
        {m_ui.displayWarning, m_options.displayWarning},   {m_ui.gradient, m_options.gradient},
        {m_ui.showImageIndex, m_options.showImageIndex},   {m_ui.customizeHeader, m_options.customizeHeader},
    };
    // Any nonzero value ticks the box, and ReadControls writes 1 for a tick, so a stored 5 comes
    // back as 1 after OK.
    for (const auto& [box, value] : boxes)
        box->setChecked(value != 0);
    m_ui.warningPoint->setText(QString::number(m_options.warningPoint));
    // Set directly as well, because toggled is not emitted when the box already has the wanted
    // state: a new box is unticked while its field is enabled.
    m_ui.warningPoint->setEnabled(m_options.displayWarning != 0);
    m_ui.imageHeight->setText(QString::number(m_options.imageHeight));
    // An id outside 0 to 2, such as a stored 7, has no button; the group then keeps its current
    // choice, which is none when the dialog is first filled.
    if (QAbstractButton* exit = m_ui.exitOption->button(m_options.exitOption))
        exit->setChecked(true);
    if (QAbstractButton* align = m_ui.imageAlign->button(m_options.imageAlign))
        align->setChecked(true);
    m_ui.activeColor->setColor(m_options.activeColor);
    m_ui.headerColor1->setColor(m_options.headerColor1);
    m_ui.headerColor2->setColor(m_options.headerColor2);
    m_ui.textColor->setColor(m_options.textColor);
}

// Only accept calls this, so edits in the controls do not reach m_options before OK.
void XDialogSettingsMyWork::ReadControls()
{
    const std::pair<QCheckBox*, int32_t*> boxes[] = {
        {m_ui.autoSaveCapture, &m_options.autoSaveCapture}, {m_ui.autoSavePaste, &m_options.autoSavePaste},
        {m_ui.autoSaveOpen, &m_options.autoSaveOpen},       {m_ui.autoSaveChanges, &m_options.autoSaveChanges},
        {m_ui.moveChangeToTop, &m_options.moveChangeToTop}, {m_ui.confirmDelete, &m_options.confirmDelete},
        {m_ui.displayWarning, &m_options.displayWarning},   {m_ui.gradient, &m_options.gradient},
        {m_ui.showImageIndex, &m_options.showImageIndex},   {m_ui.customizeHeader, &m_options.customizeHeader},
    };
    for (const auto& [box, value] : boxes)
        *value = box->isChecked() ? 1 : 0;
    // Text that is no valid number, an empty field included, reads as 0. For the height that later
    // becomes 100; the warning point keeps the 0.
    m_options.warningPoint = m_ui.warningPoint->text().toInt();
    m_options.imageHeight = m_ui.imageHeight->text().toInt();
    // checkedId is -1 when no button is chosen, and max turns that into 0, the first choice.
    m_options.exitOption = std::max(0, m_ui.exitOption->checkedId());
    m_options.imageAlign = std::max(0, m_ui.imageAlign->checkedId());
    m_options.activeColor = m_ui.activeColor->effectiveColor();
    // The header colors are read even while their buttons are hidden; the constructor replaces
    // them with the pane's colors next time if customizing is off.
    m_options.headerColor1 = m_ui.headerColor1->effectiveColor();
    m_options.headerColor2 = m_ui.headerColor2->effectiveColor();
    m_options.textColor = m_ui.textColor->effectiveColor();
}

void XDialogSettingsMyWork::ShowHeaderColors(bool shown)
{
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_ui.headerColor1, m_ui.headerColor2, m_ui.textColor, m_ui.textColorLabel})
        widget->setVisible(shown);
}

void XDialogSettingsMyWork::OnReset()
{
    m_options = MyWorkOptions{};
    // The pane's colors have to be put in again, since they come from the caller and not from the
    // option defaults.
    m_options.headerColor1 = m_colors.colorA;
    m_options.headerColor2 = m_colors.colorB;
    m_options.textColor = m_colors.text;
    WriteControls();
    ShowHeaderColors(false);
}

void XDialogSettingsMyWork::accept()
{
    // Read before the base class ends the dialog, so the options are complete when exec returns to
    // the caller.
    ReadControls();
    QDialog::accept();
}

void XDialogSettingsMyWork::OnDataFolder()
{
    const std::optional<QString> dataFolder = m_promptDataFolder(this, m_strFolder);
    if (!dataFolder || *dataFolder == m_strFolder)
        return;
    // Declared outside the block because the result is needed after it. The block ends before any
    // message box opens, so the progress dialog is gone and the flag lowered while the user reads
    // the message.
    MyWorkStoreMove move;
    {
        // A capture now would write into the folder being emptied.
        MovingFlag moving;
        XDialogNonstop progress(this);
        // The 8 steps are fixed marks, not a count of files: the bar stands at 4 during the whole
        // move, since MoveMyWorkStore has no way to report progress, then goes to 6 and 8.
        progress.SetProgressRange(8);
        progress.SetProgress(4);
        progress.show();
        // An empty m_copy makes MoveMyWorkStore use its own folder copier.
        move = MoveMyWorkStore(m_strFolder, *dataFolder, m_copy);
        progress.SetProgress(6);
        PumpMessages();
        progress.SetProgress(8);
    }
    activateWindow();
    // Only a finished move changes the folder. Choosing /data/new makes m_strFolder
    // /data/new/ImageDB, which is saved before the handler is told and is where a second move from
    // this dialog would start.
    if (move.result == MyWorkStoreMove::Moved) {
        m_strFolder = move.storeFolder;
        SaveMyWorkFolder(m_settings, m_strFolder);
        if (m_moved)
            m_moved(m_strFolder);
    }
    // Unchanged comes without a message, so nothing is shown for it. A finished move has one only
    // if items stayed in the old folder, and that is shown as information, not as an error.
    if (!move.message.isEmpty())
        platform::messageBox(move.message,
                             platform::MB_OK | (move.result == MyWorkStoreMove::Moved ? platform::MB_ICONINFORMATION
                                                                                      : platform::MB_ICONERROR),
                             {}, this);
}
