/*
 * Builds the main window from a scrollable picture label, a File menu and, if the settings ask for
 * it, a tray icon. Paths from the file dialog and from another instance's command line both end in
 * openDocument, which replaces the picture and title only after a successful read. The run
 * settings decide how the window first appears, and an accepted close quits the program.
 */
#include "MainFrame.h"

#include "SingleInstance.h"
#include "shell/settings/RunSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QStyle>
#include <QSystemTrayIcon>

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quorvane"));
    auto* scroll = new QScrollArea(this);
    picture_ = new QLabel(scroll);
    picture_->setAlignment(Qt::AlignCenter);
    scroll->setWidget(picture_);
    // The label grows to fill the view, so a small picture is centred, while a larger one keeps
    // its size and scrolls.
    scroll->setWidgetResizable(true);
    setCentralWidget(scroll);
    resize(1024, 720);
    createMenus();
    createTrayIcon();
}

void MainFrame::createMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = file->addAction(tr("&Open..."), this, &MainFrame::fileOpen);
    open->setShortcut(QKeySequence::Open);
    file->addSeparator();
    QAction* exit = file->addAction(tr("E&xit"), qApp, &QApplication::quit);
    exit->setShortcut(QKeySequence::Quit);
}

void MainFrame::createTrayIcon()
{
    // Read only while the window is constructed, so the run settings must be loaded before that.
    if (!g_RunSettings.systemTrayIcon || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    trayIcon_ = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_ComputerIcon), this);
    trayIcon_->setToolTip(QStringLiteral("Quorvane"));
    connect(trayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Other activations, such as the right click that asks for a context menu, leave the
        // window as it is.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            bringToFront();
    });
    trayIcon_->show();
}

void MainFrame::fileOpen()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QString(),
        tr("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.webp);;All files (*)"));
    if (!path.isEmpty())
        openDocument(path);
}

bool MainFrame::openDocument(const QString& path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the picture, such as a camera's rotation; it must be set
    // before the read.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        QMessageBox::warning(this, QStringLiteral("Quorvane"),
            tr("Cannot open \"%1\": %2").arg(QFileInfo(path).fileName(), reader.errorString()));
        return false;
    }
    picture_->setPixmap(QPixmap::fromImage(image));
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - Quorvane"));
    return true;
}

void MainFrame::openFromInstance(const QString& commandLine)
{
    const QString path = SingleInstance::pathFromCommandLine(commandLine.trimmed());
    // Comes before the open, so a warning box appears over a visible window. Without a path,
    // raising the window is all that happens.
    bringToFront();
    if (!path.isEmpty())
        openDocument(path);
}

void MainFrame::showAsConfigured()
{
    // The order settles conflicts: background mode wins over both others, and with maximized and
    // minimized both set the window opens maximized.
    if (g_RunSettings.runMode)
        hideToTray();
    else if (g_RunSettings.runMaximized)
        showMaximized();
    else if (g_RunSettings.runMinimized)
        showMinimized();
    else
        show();
}

void MainFrame::hideToTray()
{
    hide();
    if (!g_RunSettings.showRunInBgMsg)
        return;
    QMessageBox notice(QMessageBox::Information, tr("Quorvane Notice"),
        tr("Quorvane is running in background mode. Although the main window is hidden, Quorvane will "
           "continue to run in the system tray (near the clock) so that you can continue to take screen shots."),
        QMessageBox::Ok);
    auto* again = new QCheckBox(tr("Show this message in the future"), &notice);
    again->setChecked(true);
    notice.setCheckBox(again);
    // Blocks until the box is closed, so the check box read afterwards holds the user's final
    // choice.
    notice.exec();
    g_RunSettings.showRunInBgMsg = again->isChecked() ? 1 : 0;
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // Quitting explicitly means the program's end does not depend on Qt's rule about the last open
    // window.
    if (event->isAccepted())
        QCoreApplication::quit();
}

void MainFrame::bringToFront()
{
    // Clears only the minimized bit, so a window that was maximized before comes back maximized.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
