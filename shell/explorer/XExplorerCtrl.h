#pragma once

#include "shell/explorer/ExplorerListing.h"

#include <QHash>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

class CImgEditDoc;
struct ExplorerSettings;
struct ExplorerFillState;
struct DragOutTarget;

namespace platform {
class SettingsStore;
}

// A folder waiting to be read: its item (by fill id), path and depth (1 its
// entries, 2 also theirs).
struct XTreeItem {
    quint64 id = 0;
    QString path;
    int depth = 1;
};

// The special folder under which the editor's picture was last dropped on
// the tree; the next SelectPath uses and clears it.
extern QTreeWidgetItem* g_hExplorerDropRoot;

// The explorer's tree: the computer, the user's special folders and the
// volumes, each folder read two levels below what is open. The reading runs
// on a fill thread, which only reads folders and hands what it found to the
// GUI thread; every item is made on the GUI thread.
class XExplorerCtrl : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kFolderKind = 5;
    static constexpr int kImageFileKind = 6;

    // What the tree asks of the application.
    struct Links {
        std::function<bool(const QString&)> openDocument;
        std::function<CImgEditDoc*()> activeDocument;
    };

    XExplorerCtrl(ExplorerSettings& settings, const FileDialogState& fileDialogState, Links links,
                  QWidget* parent = nullptr);
    ~XExplorerCtrl() override;

    // Stops a running fill, puts in the roots and returns the reading of
    // what they hold, for a worker thread of the caller's.
    std::function<void(std::stop_token)> StartFill();
    // Stops a running fill and fills again on the tree's own thread.
    void Refresh();
    bool IsFilling() const { return m_filling; }

    QTreeWidgetItem* RootItem() const;
    int GetItemKind(const QTreeWidgetItem* item) const;
    // The item's path; specialRoot receives the special folder passed on
    // the way up.
    QString GetItemPath(const QTreeWidgetItem* item, QTreeWidgetItem** specialRoot = nullptr) const;
    QString GetSelectedItemPath() const;
    QTreeWidgetItem* FindItemForPath(const QString& path);
    QTreeWidgetItem* FindChildItem(QTreeWidgetItem* item, const QString& name, bool expand);
    // Adds a saved file below start (the root: walked from the volume that
    // holds it) when its folder is shown.
    void AddFileItem(QTreeWidgetItem* start, const QString& path, bool select);
    void SelectPath(const QString& path, bool select);
    // The item under a screen point as a drop target, made the highlighted one.
    void DescribeDropTarget(QPoint globalPos, DragOutTarget& target);
    void OpenItem(QTreeWidgetItem* item);
    void DeleteSelectedFile();
    // Renames a file item to the edited text (Linux: see RenameImageFile);
    // a refused rename keeps the old text.
    void OnEndLabelEdit(QTreeWidgetItem* item, const QString& newText);
    // Writes the expand states and empties the tree (at exit).
    void SaveExpandState(platform::SettingsStore& store);

signals:
    void fillFinished();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Kind { Root, Special, Drive, Folder, File };

    QTreeWidgetItem* NewItem(QTreeWidgetItem* parent, const QString& text, Kind kind, const QIcon& icon);
    Kind KindOf(const QTreeWidgetItem* item) const;
    void StopFill();
    void InsertRoots();
    QTreeWidgetItem* InsertFolderRoot(const QString& name, const QString& path, int32_t state);
    void PushPending(QTreeWidgetItem* item, const QString& path, int depth);
    void InsertEntries(quint64 id, const std::vector<FolderEntry>& entries);
    void InsertEntryItems(QTreeWidgetItem* parent, const std::vector<FolderEntry>& entries);
    void FinishFill(quint64 pass);
    void RemoveChildren(QTreeWidgetItem* item);
    void RemoveItem(QTreeWidgetItem* item);
    void ForgetItems(QTreeWidgetItem* item);
    void SortChildren(QTreeWidgetItem* item);
    void OnItemExpanded(QTreeWidgetItem* item);
    void OnItemClicked(QTreeWidgetItem* item);
    void OnCurrentItemChanged(QTreeWidgetItem* current);
    QTreeWidgetItem* VolumeHolding(const QString& path) const;
    QTreeWidgetItem* WalkFolders(QTreeWidgetItem* start, const QString& relative, bool expand);
    QTreeWidgetItem* WalkFromRoot(const QString& folder, bool expand);
    ListingRules CurrentRules() const;
    void RunPass(std::shared_ptr<ExplorerFillState> state, ListingRules rules, quint64 pass, std::stop_token outer);

    ExplorerSettings& m_settings;
    const FileDialogState& m_fileDialogState;
    Links m_links;
    std::shared_ptr<ExplorerFillState> m_fill;
    std::jthread m_ownFill;
    QHash<quint64, QTreeWidgetItem*> m_items;
    quint64 m_nextId = 1;
    quint64 m_pass = 0;
    bool m_filling = false;
    // Set while the tree itself expands items or moves the caret.
    bool m_changing = false;
    bool m_userKey = false;
    QTreeWidgetItem* m_root = nullptr;
    QTreeWidgetItem* m_desktop = nullptr;
    QTreeWidgetItem* m_documents = nullptr;
    QTreeWidgetItem* m_downloads = nullptr;
    QTreeWidgetItem* m_pictures = nullptr;
    QString m_currentPath;
    QIcon m_folderIcon;
    QIcon m_imageFileIcon;
};
