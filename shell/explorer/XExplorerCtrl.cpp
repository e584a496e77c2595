/*
 * Shows folders and image files as a tree filled by two threads: a pass on a worker reads the
 * folders stacked in m_fill and posts their entries, and the GUI thread makes the items. Each
 * stacked folder carries an id that m_items maps back to its item, so results for removed items
 * are dropped. A pass begins with InsertRoots and, unless stopped, ends in FinishFill; a folder
 * expanded later joins the running pass or is read at once. While m_changing is set, the expand
 * and current-item handlers ignore what the code itself does to the tree.
 */
#include "shell/explorer/XExplorerCtrl.h"

#include "annotation/DocumentLinks.h"
#include "appui/CommandIcons.h"
#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"
#include "settings/ExplorerSettings.h"
#include "settings/FileDialogState.h"
#include "shell/explorer/ExplorerFileRename.h"
#include "shell/explorer/ExplorerFillState.h"
#include "shell/explorer/ExplorerLabelDelegate.h"

#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>

// Shared by all trees, so users test treeWidget() first. It does not own the item; ForgetItems
// clears it before the item is deleted.
QTreeWidgetItem* g_hExplorerDropRoot = nullptr;

namespace {

// Kind and id are on every item. The path is set only on special folders and drives, and the
// record, an index into settings.drives, only on drives.
constexpr int kKindRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kIdRole = Qt::UserRole + 2;
constexpr int kRecordRole = Qt::UserRole + 3;
constexpr uint32_t IDS_CONFIRM_DELETE = 3590;
const QString kLoading = QStringLiteral(" - loading...");

// A fill handed out but dropped unrun still ends its pass, so that no one
// waits for it.
struct FillTicket {
    explicit FillTicket(std::shared_ptr<ExplorerFillState> s) : state(std::move(s)) {}
    ~FillTicket()
    {
        // RunPass has then ended the pass itself. Clearing running again here could hit a newer
        // pass, since all passes share one state.
        if (ran)
            return;
        std::lock_guard lock(state->lock);
        state->running = false;
        state->idle.notify_all();
    }
    FillTicket(const FillTicket&) = delete;
    FillTicket& operator=(const FillTicket&) = delete;
    std::shared_ptr<ExplorerFillState> state;
    bool ran = false;
};

}  // namespace

XExplorerCtrl::XExplorerCtrl(ExplorerSettings& settings, const FileDialogState& fileDialogState, Links links,
                             QWidget* parent)
    : QTreeWidget(parent),
      m_settings(settings),
      m_fileDialogState(fileDialogState),
      m_links(std::move(links)),
      m_fill(std::make_shared<ExplorerFillState>())
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setItemDelegate(new ExplorerLabelDelegate(
        [this](const QModelIndex& index, const QString& text) { OnEndLabelEdit(itemFromIndex(index), text); }, this));
    QFileIconProvider icons;
    m_folderIcon = icons.icon(QFileIconProvider::Folder);
    m_imageFileIcon = NamedIcon("image-x-generic");
    if (m_imageFileIcon.isNull())
        m_imageFileIcon = icons.icon(QFileIconProvider::File);
    connect(this, &QTreeWidget::itemExpanded, this, &XExplorerCtrl::OnItemExpanded);
    connect(this, &QTreeWidget::itemClicked, this, &XExplorerCtrl::OnItemClicked);
    connect(this, &QTreeWidget::currentItemChanged, this, &XExplorerCtrl::OnCurrentItemChanged);
}

XExplorerCtrl::~XExplorerCtrl()
{
    // The worker uses this as a bare pointer, so it must be finished before any member goes.
    StopFill();
    if (g_hExplorerDropRoot && g_hExplorerDropRoot->treeWidget() == this)
        g_hExplorerDropRoot = nullptr;
}

QTreeWidgetItem* XExplorerCtrl::RootItem() const
{
    return m_root;
}

XExplorerCtrl::Kind XExplorerCtrl::KindOf(const QTreeWidgetItem* item) const
{
    return Kind(item->data(0, kKindRole).toInt());
}

// No item counts as a folder, so callers that ask for a file need no null test of their own.
int XExplorerCtrl::GetItemKind(const QTreeWidgetItem* item) const
{
    return item && KindOf(item) == Kind::File ? kImageFileKind : kFolderKind;
}

// Ids only count up, so a removed id is never given to another item. Items must leave through
// ForgetItems, or m_items keeps a pointer to a deleted one. Only files get the editable flag,
// which keeps the edit triggers off folders and drives.
QTreeWidgetItem* XExplorerCtrl::NewItem(QTreeWidgetItem* parent, const QString& text, Kind kind, const QIcon& icon)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text.left(260));
    item->setIcon(0, icon);
    item->setData(0, kKindRole, int(kind));
    const quint64 id = m_nextId++;
    item->setData(0, kIdRole, id);
    m_items.insert(id, item);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (kind == Kind::File)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

ListingRules XExplorerCtrl::CurrentRules() const
{
    return {m_fileDialogState.treeViewFormats(), PseudoMounts::current()};
}

// Call on the GUI thread; on the fill thread it would wait for itself. The wait also covers a pass
// on a caller's worker, which cannot be joined here. A stopped pass leaves its unread folders
// stacked, so they are cleared before the next one starts.
void XExplorerCtrl::StopFill()
{
    std::unique_lock lock(m_fill->lock);
    m_fill->stop.request_stop();
    m_fill->idle.wait(lock, [this] { return !m_fill->running; });
    m_fill->pending.clear();
    lock.unlock();
    if (m_ownFill.joinable())
        m_ownFill.join();
}

// The returned function must be run or destroyed with all its copies: until then running stays
// true, and the next StopFill waits for it.
std::function<void(std::stop_token)> XExplorerCtrl::StartFill()
{
    StopFill();
    {
        std::lock_guard lock(m_fill->lock);
        // A stop source cannot be reset, so each pass gets a new one. running is set before
        // InsertRoots so that PushPending stacks the roots instead of reading them on this thread.
        m_fill->stop = std::stop_source();
        m_fill->running = true;
    }
    InsertRoots();
    const quint64 pass = ++m_pass;
    // Shared because std::function needs a copyable callable and the ticket cannot be copied.
    auto ticket = std::make_shared<FillTicket>(m_fill);
    return [this, ticket, rules = CurrentRules(), pass](std::stop_token outer) {
        ticket->ran = true;
        RunPass(ticket->state, rules, pass, outer);
    };
}

void XExplorerCtrl::Refresh()
{
    auto fill = StartFill();
    // StartFill has already joined the previous thread, so this assignment does not block. The
    // jthread passes its own stop token as outer.
    m_ownFill = std::jthread(std::move(fill));
}

// On the fill thread: reads the stacked folders and hands each to the GUI
// thread. Touches the control only by posting to it, and not at all once it
// has said it is done: the control may go right after.
void XExplorerCtrl::RunPass(std::shared_ptr<ExplorerFillState> state, ListingRules rules, quint64 pass,
                            std::stop_token outer)
{
    std::stop_source stop;
    {
        std::lock_guard lock(state->lock);
        stop = state->stop;
    }
    // Either side can end the pass: StopFill through the shared source, the caller through outer.
    std::stop_callback relay(outer, [stop]() mutable { stop.request_stop(); });
    for (;;) {
        XTreeItem next;
        {
            std::lock_guard lock(state->lock);
            // The empty test and running = false share one lock. A folder pushed from the GUI
            // thread is therefore either seen here or finds running false and is read by
            // PushPending; none is lost between the two.
            if (stop.stop_requested() || state->pending.empty()) {
                if (!stop.stop_requested())
                    QMetaObject::invokeMethod(
                        this, [this, pass] { FinishFill(pass); }, Qt::QueuedConnection);
                state->running = false;
                state->idle.notify_all();
                return;
            }
            // Last in, first out: a folder the user has just expanded is read before the roots
            // still waiting.
            next = std::move(state->pending.back());
            state->pending.pop_back();
        }
        // Read without the lock, so that PushPending on the GUI thread does not wait for the disk.
        std::vector<FolderEntry> entries = ListFolder(next.path, next.depth, rules, stop.get_token());
        QMetaObject::invokeMethod(
            this, [this, id = next.id, entries = std::move(entries)] { InsertEntries(id, entries); },
            Qt::QueuedConnection);
    }
}

void XExplorerCtrl::InsertRoots()
{
    // Keeps setExpanded below from reaching OnItemExpanded, which would read the folders again.
    // The rollback restores the earlier value, so this also nests inside OnItemExpanded when that
    // calls Refresh.
    QScopedValueRollback changing(m_changing, true);
    m_filling = true;
    if (g_hExplorerDropRoot && g_hExplorerDropRoot->treeWidget() == this)
        g_hExplorerDropRoot = nullptr;
    if (!m_root) {
        m_root = NewItem(nullptr, m_settings.folders.computerName, Kind::Root,
                         QFileIconProvider().icon(QFileIconProvider::Computer));
        QFont bold = m_root->font(0);
        bold.setBold(true);
        m_root->setFont(0, bold);
    }
    // The four special folder pointers name deleted items from here until the assignments below
    // give each a new item or null.
    RemoveChildren(m_root);
    m_root->setText(0, m_settings.folders.computerName + kLoading);
    const SpecialFolders& f = m_settings.folders;
    m_desktop =
        m_settings.showDesktop ? InsertFolderRoot(f.desktopName, f.desktopPath, m_settings.desktopState) : nullptr;
    m_documents = m_settings.showDocuments
                      ? InsertFolderRoot(f.documentsName, f.documentsPath, m_settings.documentsState)
                      : nullptr;
    m_downloads = m_settings.showDownloads
                      ? InsertFolderRoot(f.downloadsName, f.downloadsPath, m_settings.downloadsState)
                      : nullptr;
    m_pictures =
        m_settings.showPictures ? InsertFolderRoot(f.picturesName, f.picturesPath, m_settings.picturesState) : nullptr;
    for (int i = 0; i < m_settings.driveCount; ++i) {
        const ExplorerSettings::Drive& drive = m_settings.drives[size_t(i)];
        if (!drive.shown || drive.root.isEmpty())
            continue;
        QTreeWidgetItem* item =
            NewItem(m_root, drive.root, Kind::Drive, QFileIconProvider().icon(QFileIconProvider::Drive));
        item->setData(0, kPathRole, drive.root);
        // Skipped drives make the child position differ from the record: with records 0 and 2
        // shown, the second drive item carries 2. SaveExpandState needs the record.
        item->setData(0, kRecordRole, i);
        const bool expanded = (drive.state & ExplorerSettings::kExpanded) != 0;
        // Removable media may be gone by the next look: read, but left closed.
        if (expanded && m_settings.isFixedDrive(i))
            item->setExpanded(true);
        PushPending(item, drive.root, expanded ? 2 : 1);
    }
    m_root->setExpanded(true);
}

QTreeWidgetItem* XExplorerCtrl::InsertFolderRoot(const QString& name, const QString& path, int32_t state)
{
    if (name.isEmpty())
        return nullptr;
    QTreeWidgetItem* item = NewItem(m_root, name, Kind::Special, QFileIconProvider().icon(QFileInfo(path)));
    item->setData(0, kPathRole, path);
    const bool expanded = (state & ExplorerSettings::kExpanded) != 0;
    if (expanded)
        item->setExpanded(true);
    // A closed folder needs only its own entries to show that it can be opened. An open one also
    // needs theirs, so that its visible subfolders show the same, hence depth 2.
    PushPending(item, path, expanded ? 2 : 1);
    return item;
}

void XExplorerCtrl::PushPending(QTreeWidgetItem* item, const QString& path, int depth)
{
    // A new id leaves whatever is still on its way for the old contents
    // without an item to land in.
    m_items.remove(item->data(0, kIdRole).toULongLong());
    const quint64 id = m_nextId++;
    item->setData(0, kIdRole, id);
    m_items.insert(id, item);
    {
        std::lock_guard lock(m_fill->lock);
        if (m_fill->running) {
            m_fill->pending.push_back({id, path, depth});
            return;
        }
    }
    // With no pass running the items exist on return; otherwise they come later through a posted
    // InsertEntries.
    InsertEntries(id, ListFolder(path, depth, CurrentRules()));
}

void XExplorerCtrl::InsertEntries(quint64 id, const std::vector<FolderEntry>& entries)
{
    QTreeWidgetItem* item = m_items.value(id);
    if (!item)
        return;
    QScopedValueRollback changing(m_changing, true);
    InsertEntryItems(item, entries);
}

// Keeps the order of the entries and does not look for duplicates, so a folder that is read again
// must be emptied first, as OnItemExpanded does.
void XExplorerCtrl::InsertEntryItems(QTreeWidgetItem* parent, const std::vector<FolderEntry>& entries)
{
    for (const FolderEntry& entry : entries) {
        QTreeWidgetItem* item = NewItem(parent, entry.name, entry.isFolder ? Kind::Folder : Kind::File,
                                        entry.isFolder ? m_folderIcon : m_imageFileIcon);
        InsertEntryItems(item, entry.children);
    }
}

void XExplorerCtrl::FinishFill(quint64 pass)
{
    // A finish posted by an earlier pass may arrive after a restart: one from pass 3 is dropped
    // once m_pass is 4. The root is null after SaveExpandState.
    if (pass != m_pass || !m_root)
        return;
    QScopedValueRollback changing(m_changing, true);
    m_filling = false;
    m_root->setText(0, m_settings.folders.computerName);
    m_root->setExpanded(true);
    setCurrentItem(m_root);
    scrollToItem(m_root);
    emit fillFinished();
}

// Must run before the delete, as it reads the id and the children from the item itself.
void XExplorerCtrl::ForgetItems(QTreeWidgetItem* item)
{
    m_items.remove(item->data(0, kIdRole).toULongLong());
    if (item == g_hExplorerDropRoot)
        g_hExplorerDropRoot = nullptr;
    for (int i = 0; i < item->childCount(); ++i)
        ForgetItems(item->child(i));
}

void XExplorerCtrl::RemoveChildren(QTreeWidgetItem* item)
{
    for (QTreeWidgetItem* child : item->takeChildren()) {
        ForgetItems(child);
        delete child;
    }
}

// Of the kept item pointers only m_root is cleared here; SaveExpandState clears the four special
// folders itself.
void XExplorerCtrl::RemoveItem(QTreeWidgetItem* item)
{
    ForgetItems(item);
    if (item == m_root)
        m_root = nullptr;
    delete item;
}

// Taking the children out disturbs the current item, so both callers set it again after the sort.
void XExplorerCtrl::SortChildren(QTreeWidgetItem* item)
{
    QList<QTreeWidgetItem*> children = item->takeChildren();
    std::stable_sort(children.begin(), children.end(), [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return ExplorerOrder(a->text(0), KindOf(a) != Kind::File, b->text(0), KindOf(b) != Kind::File);
    });
    item->addChildren(children);
}

void XExplorerCtrl::OnItemExpanded(QTreeWidgetItem* item)
{
    if (m_changing)
        return;
    QScopedValueRollback changing(m_changing, true);
    setCurrentItem(item);
    if (item == m_root) {
        // Opening the computer refills the whole tree, but not while a fill is still under way.
        if (!m_filling)
            Refresh();
        return;
    }
    // Old contents are thrown away and read anew, so opening a folder also picks up changes on
    // disk.
    RemoveChildren(item);
    PushPending(item, GetItemPath(item), 2);
}

void XExplorerCtrl::OnItemClicked(QTreeWidgetItem* item)
{
    if (!item)
        return;
    m_currentPath = GetItemPath(item);
    OpenItem(item);
}

void XExplorerCtrl::OnCurrentItemChanged(QTreeWidgetItem* current)
{
    // Only moves made by a key open a file from here; a mouse click goes through OnItemClicked and
    // would otherwise open it twice.
    if (m_changing || !m_userKey || !current)
        return;
    const QString path = GetItemPath(current);
    if (path == m_currentPath)
        return;
    m_currentPath = path;
    OpenItem(current);
}

void XExplorerCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        DeleteSelectedFile();
        return;
    }
    // The base class moves the current item within this call, so m_userKey is set exactly while
    // the change signal is sent.
    QScopedValueRollback userKey(m_userKey, true);
    QTreeWidget::keyPressEvent(event);
}

void XExplorerCtrl::OpenItem(QTreeWidgetItem* item)
{
    {
        QScopedValueRollback changing(m_changing, true);
        setCurrentItem(item);
    }
    if (GetItemKind(item) == kImageFileKind && m_links.openDocument)
        m_links.openDocument(GetItemPath(item));
}

// Builds the path upwards from the item texts until it meets an item with a stored path: a.png in
// Trips on drive /mnt/data becomes Trips/a.png, then /mnt/data/Trips/a.png. The computer gives its
// label, which is no path. specialRoot is set only for items below a special folder, not for the
// folder itself.
QString XExplorerCtrl::GetItemPath(const QTreeWidgetItem* item, QTreeWidgetItem** specialRoot) const
{
    if (!item)
        return {};
    if (KindOf(item) == Kind::Root)
        return item->text(0);
    if (KindOf(item) == Kind::Special || KindOf(item) == Kind::Drive)
        return item->data(0, kPathRole).toString();
    QString path = item->text(0);
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent()) {
        const Kind kind = KindOf(parent);
        if (kind == Kind::Root)
            break;
        if (kind == Kind::Special || kind == Kind::Drive) {
            if (kind == Kind::Special && specialRoot)
                *specialRoot = parent;
            return JoinPath(parent->data(0, kPathRole).toString(), path);
        }
        path = parent->text(0) + u'/' + path;
    }
    return path;
}

QString XExplorerCtrl::GetSelectedItemPath() const
{
    return GetItemPath(currentItem());
}

QTreeWidgetItem* XExplorerCtrl::FindChildItem(QTreeWidgetItem* item, const QString& name, bool expand)
{
    if (!item)
        return nullptr;
    // Unless m_changing is set, opening a closed item runs OnItemExpanded, which replaces its
    // children. During a pass they arrive later, so the search can then find nothing.
    if (expand)
        item->setExpanded(true);
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == name)
            return item->child(i);
    }
    return nullptr;
}

// The longest matching mount point wins: for /home/work/a.png, a volume at /home is taken over one
// at /.
QTreeWidgetItem* XExplorerCtrl::VolumeHolding(const QString& path) const
{
    QTreeWidgetItem* best = nullptr;
    if (!m_root)
        return nullptr;
    for (int i = 0; i < m_root->childCount(); ++i) {
        QTreeWidgetItem* item = m_root->child(i);
        if (KindOf(item) != Kind::Drive || !LeadsPath(item->text(0), path))
            continue;
        if (!best || item->text(0).size() > best->text(0).size())
            best = item;
    }
    return best;
}

QTreeWidgetItem* XExplorerCtrl::WalkFolders(QTreeWidgetItem* start, const QString& relative, bool expand)
{
    QTreeWidgetItem* item = start;
    // Skipping empty parts drops the slash left after the volume: /home/work/pics below /home
    // leaves /work/pics, walked as work, then pics. An empty rest returns start itself.
    for (const QString& component : relative.split(u'/', Qt::SkipEmptyParts)) {
        item = FindChildItem(item, component, expand);
        if (!item)
            return nullptr;
    }
    return item;
}

QTreeWidgetItem* XExplorerCtrl::WalkFromRoot(const QString& folder, bool expand)
{
    QTreeWidgetItem* volume = VolumeHolding(folder);
    if (!volume)
        return nullptr;
    return WalkFolders(volume, folder.mid(volume->text(0).size()), expand);
}

QTreeWidgetItem* XExplorerCtrl::FindItemForPath(const QString& path)
{
    const QString documents = m_settings.folders.documentsPath;
    if (m_documents && LeadsPath(documents, path))
        return WalkFolders(m_documents, path.mid(documents.size()), true);
    return WalkFromRoot(path, true);
}

void XExplorerCtrl::AddFileItem(QTreeWidgetItem* start, const QString& path, bool select)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // A file directly below / has its slash at 0, where left(0) would give an empty folder.
    // /home/work/a.png splits into /home/work and a.png.
    const QString folderPath = slash == 0 ? QStringLiteral("/") : path.left(slash);
    const QString fileName = path.mid(slash + 1);
    QTreeWidgetItem* folder = nullptr;
    if (start == m_root) {
        // Walks without expanding, so a folder that the tree has not read yet is not found and
        // nothing is added.
        folder = WalkFromRoot(folderPath, false);
    } else if (start) {
        const QString startPath = GetItemPath(start);
        if (LeadsPath(startPath, folderPath))
            folder = WalkFolders(start, folderPath.mid(startPath.size()), false);
    }
    if (!folder || fileName.isEmpty())
        return;
    // Without this, setExpanded below would run OnItemExpanded, which deletes the children, the
    // new item among them.
    QScopedValueRollback changing(m_changing, true);
    if (QTreeWidgetItem* existing = FindChildItem(folder, fileName, false)) {
        if (select)
            setCurrentItem(existing);
        return;
    }
    QTreeWidgetItem* item = NewItem(folder, fileName, Kind::File, m_imageFileIcon);
    if (!select)
        return;
    folder->setExpanded(true);
    SortChildren(folder);
    setFocus();
    setCurrentItem(item);
    scrollToItem(item);
}

void XExplorerCtrl::SelectPath(const QString& path, bool select)
{
    if (!path.contains(u'/'))
        return;
    if (!g_hExplorerDropRoot || g_hExplorerDropRoot->treeWidget() != this) {
        AddFileItem(m_root, path, select);
        return;
    }
    // The file is added below its volume unselected, then below the drop folder, where the
    // selection belongs.
    AddFileItem(m_root, path, false);
    AddFileItem(g_hExplorerDropRoot, path, select);
    g_hExplorerDropRoot = nullptr;
}

void XExplorerCtrl::DescribeDropTarget(QPoint globalPos, DragOutTarget& target)
{
    const QPoint local = viewport()->mapFromGlobal(globalPos);
    QTreeWidgetItem* item = viewport()->rect().contains(local) ? itemAt(local) : nullptr;
    if (!item || item == m_root)
        return;
    {
        QScopedValueRollback changing(m_changing, true);
        setCurrentItem(item);
    }
    QTreeWidgetItem* special = nullptr;
    target.onItem = true;
    target.isFile = GetItemKind(item) == kImageFileKind;
    target.path = GetItemPath(item, &special);
    if (KindOf(item) == Kind::Special)
        special = item;
    // Null for an item outside the special folders, which also clears the folder of an earlier
    // drop.
    g_hExplorerDropRoot = special;
}

void XExplorerCtrl::DeleteSelectedFile()
{
    QTreeWidgetItem* item = currentItem();
    // Folders, volumes and the computer are never deleted from here.
    if (GetItemKind(item) != kImageFileKind)
        return;
    const QString path = GetItemPath(item);
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const QString question = platform::LoadString(IDS_CONFIRM_DELETE).replace(QStringLiteral("%1"), name);
    if (platform::currentMessageService().show(
            {.id = IDS_CONFIRM_DELETE, .text = question, .type = platform::MB_YESNO | platform::MB_ICONEXCLAMATION}) !=
        platform::IDYES)
        return;
    QFile file(path);
    if (!file.remove()) {
        platform::messageBox(QStringLiteral("Cannot delete '%1'.\n\n%2").arg(name, file.errorString()),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    // Removed before the search below, which could otherwise find this same item and delete it
    // twice.
    RemoveItem(item);
    // The same file may also show below its volume.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (QTreeWidgetItem* other = FindChildItem(WalkFromRoot(path.left(qMax<qsizetype>(slash, 1)), false), name, false))
        RemoveItem(other);
}

void XExplorerCtrl::OnEndLabelEdit(QTreeWidgetItem* item, const QString& newText)
{
    if (!item || newText.isEmpty() || newText == item->text(0))
        return;
    const QString oldPath = GetItemPath(item);
    const QString newPath =
        RenameImageFile(oldPath, newText, m_links.activeDocument ? m_links.activeDocument() : nullptr);
    if (newPath.isEmpty())
        return;
    // The label comes from the path the rename returned, not from the typed text.
    item->setText(0, newPath.mid(newPath.lastIndexOf(u'/') + 1));
    m_currentPath = newPath;
    if (item->parent())
        SortChildren(item->parent());
    QScopedValueRollback changing(m_changing, true);
    setCurrentItem(item);
}

void XExplorerCtrl::SaveExpandState(platform::SettingsStore& store)
{
    StopFill();
    if (!m_root)
        return;
    // Drives and folders that are not shown have no item here and keep their stored state. The
    // states must be read before RemoveItem empties the tree.
    for (int i = 0; i < m_root->childCount(); ++i) {
        QTreeWidgetItem* item = m_root->child(i);
        const int32_t state = item->isExpanded() ? ExplorerSettings::kExpanded : 0;
        if (KindOf(item) == Kind::Drive)
            m_settings.drives[size_t(item->data(0, kRecordRole).toInt())].state = state;
        else if (item == m_desktop)
            m_settings.desktopState = state;
        else if (item == m_documents)
            m_settings.documentsState = state;
        else if (item == m_downloads)
            m_settings.downloadsState = state;
        else if (item == m_pictures)
            m_settings.picturesState = state;
    }
    m_settings.saveExpandStates(store);
    m_desktop = m_documents = m_downloads = m_pictures = nullptr;
    RemoveItem(m_root);
}
