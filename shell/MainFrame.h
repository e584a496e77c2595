#pragma once

#include <QMainWindow>

class QLabel;
class QSystemTrayIcon;

// The main window. The picture area is a plain image view until the annotation
// editor view takes its place; the ribbon, My Work and explorer panes are not
// hosted yet.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(QWidget* parent = nullptr);

    // Opens a picture file; false, with a message, when it cannot be read.
    bool openDocument(const QString& path);
    // A later copy handed over its command line: open it and come to the front.
    void openFromInstance(const QString& commandLine);
    // Shows the window as the run settings ask: hidden in the tray, maximised, minimised or normal.
    void showAsConfigured();
    void bringToFront();
    // Hides the window; the tray icon stays. Tells the user once, unless they said not to.
    void hideToTray();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void createTrayIcon();
    void fileOpen();

    QLabel* picture_ = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr;
};
