/*
 * Tells the user that the program keeps running in the tray and asks whether to say so again. The
 * check box starts from g_RunSettings.showRunInBgMsg, and accept writes it back as 0 or 1.
 * Dismissing the dialog with Escape goes through reject, so the setting then stays as it was.
 */
#include "annotation/BackgroundNoticeDlg.h"

#include "settings/RunSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

CBackgroundNoticeDlg::CBackgroundNoticeDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Quorvane Notice"));
    auto* icon = new QLabel(this);
    // Without an application icon the style's information icon is shown, so the label is not left
    // blank for that reason.
    const QIcon programIcon = QApplication::windowIcon().isNull()
                                  ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                  : QApplication::windowIcon();
    icon->setPixmap(programIcon.pixmap(32, 32));
    auto* text = new QLabel(tr("Quorvane is running in background mode. Although the main window is hidden, "
                               "Quorvane will continue to run in the system tray (near the clock) so that you can "
                               "continue to take screen shots."),
                            this);
    text->setWordWrap(true);
    m_showAgain = new QCheckBox(tr("Show this message in the future"), this);
    m_showAgain->setChecked(g_RunSettings.showRunInBgMsg != 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* message = new QHBoxLayout;
    message->addWidget(icon, 0, Qt::AlignTop);
    // The stretch of 1 gives spare width to the text, while the icon keeps its own.
    message->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addWidget(m_showAgain);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

void CBackgroundNoticeDlg::accept()
{
    g_RunSettings.showRunInBgMsg = m_showAgain->isChecked() ? 1 : 0;
    QDialog::accept();
}
