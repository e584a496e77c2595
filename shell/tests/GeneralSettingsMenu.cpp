/*
 * Drives the ribbon's General menu from a repeating timer that works through a small state
 * machine, at most one click per tick. Each tick looks up the buttons, the popup and the action
 * afresh and moves on only when what it needs is there. A second timer closes whatever is still
 * open if the sequence gets stuck.
 */
#include "shell/tests/GeneralSettingsMenu.h"

#include "shell/XMainFrame.h"
#include "shell/tests/RealInput.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Skips hidden buttons, so a button inside a folded panel counts as absent.
QToolButton* buttonNamed(QWidget& window, const QString& text)
{
    for (QToolButton* button : window.findChildren<QToolButton*>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

// Compares the whole text, including any & that marks a mnemonic.
QAction* actionNamed(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Popups go first, one by one, then the modal dialog, so that the loops they run can end.
void closePopupsAndDialog()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
}

}  // namespace

bool chooseGeneralSettingsItem(XMainFrame& frame, const QString& item, const std::function<bool()>& useDialog)
{
    // The folded panel, the menu and the dialog each run a loop of their own,
    // so every step runs from a timer, in whichever loop is running.
    enum Step { kOpenPanel, kOpenMenu, kChooseItem, kUseDialog, kDone } step = kOpenPanel;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* action = popup ? actionNamed(*popup, item) : nullptr;
        QToolButton* general = buttonNamed(frame, QStringLiteral("General"));
        switch (step) {
        case kOpenPanel:
            // Clicked only if General is not in sight. The step advances either way, and the next
            // one waits until General shows.
            if (QToolButton* panel = general ? nullptr : buttonNamed(frame, QStringLiteral("Settings")))
                clickMiddleOf(*panel);
            step = kOpenMenu;
            break;
        case kOpenMenu:
            if (general) {
                clickMiddleOf(*general);
                step = kChooseItem;
            }
            break;
        case kChooseItem:
            if (action) {
                clickAt(popup->mapToGlobal(popup->actionGeometry(action).center()));
                step = kUseDialog;
            }
            break;
        case kUseDialog:
            if (useDialog())
                step = kDone;
            break;
        case kDone:
            break;
        }
    });
    QTimer rescue;
    rescue.setSingleShot(true);
    // Shorter than the 40 seconds below: the final wait can return only after the nested loops
    // have ended, which this timer brings about.
    rescue.setInterval(30000);
    QObject::connect(&rescue, &QTimer::timeout, closePopupsAndDialog);
    driver.start();
    rescue.start();
    return QTest::qWaitFor([&] { return step == kDone && !QApplication::activeModalWidget(); }, 40000);
}
