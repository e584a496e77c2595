/*
 * Lets the user pick a data folder and hands it back through NewFolder; it moves nothing itself.
 * The two folder buttons change only m_strNewFolder, and UpdateControls brings the label and the
 * default button into line with it. On OK, accept compares it with the folder the dialog began
 * with and asks for confirmation if they differ.
 */
#include "shell/mywork/XDialogMyWorkDataFolder.h"

#include "platform/core/MessageService.h"
#include "platform/core/XdgPaths.h"
#include "shell/mywork/MyWorkStoreMove.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString BrowseForFolder(QWidget* parent, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, QObject::tr("Data Folder"), start);
}

// One browser serves all instances of the dialog; the function-local static is set up at its first
// use, whatever the order of other globals.
XDialogMyWorkDataFolder::FolderBrowser& Browser()
{
    static XDialogMyWorkDataFolder::FolderBrowser browser = &BrowseForFolder;
    return browser;
}

}  // namespace

XDialogMyWorkDataFolder::XDialogMyWorkDataFolder(const QString& folder, const QString& storeFolder,
                                                 const QString& installFolder, QWidget* parent)
    : QDialog(parent),
      m_strOldFolder(folder),
      m_strNewFolder(folder),
      m_strStoreFolder(storeFolder),
      m_strInstallFolder(installFolder),
      m_folderLabel(new QLabel(this)),
      m_defaultButton(new QPushButton(tr("&Default Folder"), this))
{
    setWindowTitle(tr("My Work Data Folder"));
    auto* layout = new QVBoxLayout(this);
    m_folderLabel->setFrameShape(QFrame::StyledPanel);
    m_folderLabel->setMinimumWidth(360);
    layout->addWidget(m_folderLabel);
    auto* row = new QHBoxLayout;
    auto* change = new QPushButton(tr("&Change Folder..."), this);
    row->addWidget(change);
    row->addWidget(m_defaultButton);
    row->addStretch();
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(change, &QPushButton::clicked, this, &XDialogMyWorkDataFolder::OnChangeFolder);
    connect(m_defaultButton, &QPushButton::clicked, this, &XDialogMyWorkDataFolder::OnDefaultFolder);
    connect(buttons, &QDialogButtonBox::accepted, this, &XDialogMyWorkDataFolder::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &XDialogMyWorkDataFolder::reject);
    UpdateControls();
}

void XDialogMyWorkDataFolder::SetFolderBrowser(FolderBrowser browser)
{
    // An empty browser puts the usual folder dialog back.
    Browser() = browser ? std::move(browser) : FolderBrowser(&BrowseForFolder);
}

QString XDialogMyWorkDataFolder::DefaultDataFolder()
{
    // Asking for the path already goes through ensureFolder, and UpdateControls asks at each
    // update, so opening the dialog is enough to trigger it.
    platform::ensureFolder(platform::dataFolder());
    return platform::dataFolder();
}

void XDialogMyWorkDataFolder::UpdateControls()
{
    m_folderLabel->setText(u' ' + m_strNewFolder);
    m_defaultButton->setEnabled(m_strNewFolder != DefaultDataFolder());
}

void XDialogMyWorkDataFolder::OnChangeFolder()
{
    const QString chosen = Browser()(this, m_strNewFolder);
    // An empty string means the browsing was cancelled. A refused folder likewise leaves the
    // earlier choice standing.
    if (!chosen.isEmpty() && chosen != m_strNewFolder) {
        const QString refusal = RefuseDataFolder(chosen, m_strStoreFolder, m_strInstallFolder);
        if (refusal.isEmpty())
            m_strNewFolder = chosen;
        else
            platform::messageBox(refusal, platform::MB_OK | platform::MB_ICONERROR, {}, this);
    }
    UpdateControls();
}

void XDialogMyWorkDataFolder::OnDefaultFolder()
{
    const QString folder = DefaultDataFolder();
    if (folder != m_strNewFolder) {
        m_strNewFolder = folder;
        UpdateControls();
    }
}

void XDialogMyWorkDataFolder::accept()
{
    // Any answer but Yes returns without the base class's accept, so the dialog stays open with
    // the choice kept. An unchanged folder closes it without a question.
    if (m_strNewFolder != m_strOldFolder &&
        platform::messageBox(tr("Are you sure that you want to move My Work folder to\n\n%1").arg(m_strNewFolder),
                             platform::MB_YESNO | platform::MB_ICONWARNING, {}, this) != platform::IDYES)
        return;
    QDialog::accept();
}
