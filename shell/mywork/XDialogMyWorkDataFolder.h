#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

// "My Work Data Folder": chooses the folder the store moves into (the store
// becomes its "ImageDB"). Folders that can't take the store are refused
// where they are chosen, and the dialog stays open.
class XDialogMyWorkDataFolder final : public QDialog {
    Q_OBJECT
public:
    // Asks for a folder, starting at the given one; empty when cancelled.
    using FolderBrowser = std::function<QString(QWidget* parent, const QString& start)>;

    // storeFolder: the store's current folder; installFolder: the program's.
    XDialogMyWorkDataFolder(const QString& folder, const QString& storeFolder, const QString& installFolder,
                            QWidget* parent = nullptr);

    static void SetFolderBrowser(FolderBrowser browser);
    // The store's folder when it sits at its default place's parent.
    static QString DefaultDataFolder();

    const QString& NewFolder() const { return m_strNewFolder; }
    void OnChangeFolder();
    void OnDefaultFolder();
    void accept() override;

private:
    void UpdateControls();

    QString m_strOldFolder;
    QString m_strNewFolder;
    QString m_strStoreFolder;
    QString m_strInstallFolder;
    QLabel* m_folderLabel;
    QPushButton* m_defaultButton;
};
