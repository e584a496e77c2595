/*
 * Keeps each picture record twice: in an index list that is written to disk, and as a separate
 * copy in one of three day groups that the pane shows. Loading reads the index, matches it to the
 * files in the folder and fills the groups from it. Later, adding or deleting one record changes
 * both sides by id, while moves and group deletes change the groups and let RebuildMyWorkIndex
 * make the index anew from them. m_mutex guards the folder and the lists and is recursive, because
 * methods call one another while holding it; m_loaderMutex guards the loader's two flags. Where
 * both are held, m_mutex is taken first.
 */
#include "shell/mywork/XMyWorkStore.h"

#include "common/BackgroundSaves.h"
#include "common/DayTests.h"
#include "common/PathNames.h"
#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"
#include "platform/core/XdgPaths.h"
#include "platform/settings/SettingsStore.h"
#include "settings/MyWorkOptions.h"
#include "shell/mywork/MyWorkEditor.h"
#include "shell/mywork/MyWorkFolderCheck.h"
#include "shell/mywork/MyWorkMessages.h"
#include "shell/mywork/MyWorkPane.h"
#include "shell/mywork/XTagNode.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Base of three consecutive string ids: GetGroupName adds the Group value, so Yesterday is 3592
// and History 3593. Reordering the enum would mix up the names.
constexpr uint32_t IDS_GROUP_TODAY = 3591;

QString indexPathOf(const QString& folder)
{
    return folder + QStringLiteral("/ImageDB.XML");
}

// Gives the index and the groups each a record of their own, so either list can drop its record
// without leaving the other with a dangling pointer. The two are tied together by id alone, and a
// change made to one does not reach the other.
std::unique_ptr<XStoredImage> copyOf(const XStoredImage& record, const QString& folder, time_t now)
{
    auto copy = std::make_unique<XStoredImage>(now);
    copy->CopyValues(&record);
    copy->SetFolder(folder);
    return copy;
}

// No editor: it shows no record and opens whatever it is given.
class NoEditor final : public MyWorkEditor {
public:
    // Zero stands for no record; EditorShowsAnyOf tests for it before it compares ids.
    int32_t EntryId() override { return 0; }
    void CloseContents() override {}
    bool Open(const QString&, const QString&) override { return true; }
};

MyWorkEditor& noEditor()
{
    static NoEditor editor;
    return editor;
}

}  // namespace

XMyWorkStore::XMyWorkStore(platform::SettingsStore& settings, MyWorkOptions& options, QObject* receiver,
                           std::function<time_t()> clock)
    : m_settings(settings), m_options(options), m_receiver(receiver), m_clock(std::move(clock)), m_editor(&noEditor())
{
}

void XMyWorkStore::AttachEditor(MyWorkEditor* editor)
{
    m_editor = editor ? editor : &noEditor();
}

XMyWorkStore::~XMyWorkStore()
{
    // The thread works on this object's members, so they must outlive it; destroying a std::thread
    // that is still joinable would also end the program.
    if (m_loader.joinable())
        m_loader.join();
}

// Call this once per store: assigning a new thread to m_loader while it is still joinable
// terminates the program. The settings are read here, on the calling thread, and the loader gets
// its own copy of the folder name.
void XMyWorkStore::StartLoading()
{
    QString folder = LoadMyWorkFolder(m_settings);
    if (folder.isEmpty())
        folder = GetDefaultMyWorkFolder();
    {
        std::lock_guard guard(m_loaderMutex);
        // Set before the thread exists. If the thread set it itself, a WaitUntilLoaded called
        // right after this method could find the flag still false and return before loading had
        // begun.
        m_bLoaderRunning = true;
    }
    m_loader = std::thread([this, folder] { LoadMyWork(folder); });
}

void XMyWorkStore::LoadMyWork(const QString& folder)
{
    {
        std::lock_guard guard(m_loaderMutex);
        m_bLoaded = false;
    }
    if (folder.isEmpty() || !CreateFolderPath(folder)) {
        std::lock_guard guard(m_mutex);
        // Kept for AddToMyWork, which tells the user when a picture is first to be stored.
        // m_strFolder is not set here, and an empty m_strFolder is what marks a store without a
        // folder.
        m_strUnmadeFolder = folder;
        FinishLoading(false);
        return;
    }
    {
        std::lock_guard guard(m_mutex);
        m_strFolder = folder;
        m_strUnmadeFolder.clear();
        m_index.SetFolder(folder);
        // The steps from here depend on their order: the damage is known only after the load, the
        // damaged file must be renamed before a save could overwrite it, and the taken ids are
        // reserved before the index is saved with its last id.
        m_index.Load(indexPathOf(folder), Now());
        const bool damaged = m_index.IsUnreadable();
        const QString keptAs = damaged ? SetIndexAside() : QString();
        ReserveNumberedFiles();
        // An emptied list is not written: the index file would go, and with
        // it the last id that keeps the ids of the left-out entries taken.
        // Nor is a damaged index that could not be set aside overwritten.
        if (MatchIndexToFiles(m_index) && m_index.GetCount() > 0 && (!damaged || !keptAs.isEmpty()))
            m_index.Save();
        // Still under the lock, because the notice reads the index path and count; the box itself
        // is only queued and opens later.
        if (damaged)
            PostIndexRebuiltNotice(keptAs, m_index.GetCount());
    }
    // Runs without the lock held here; it takes the lock briefly for each record, so the pane can
    // paint while thumbnails load.
    BuildMyWorkGroups();
    FinishLoading(true);
    // Posted after the flags are set, so a receiver that handles the message finds IsLoaded true.
    PostLoaded();
    PostReminderCheck();
}

// Both flags change under one lock and before the wake-up, so a thread leaving WaitUntilLoaded
// sees the final result. A failed load also ends the wait.
void XMyWorkStore::FinishLoading(bool loaded)
{
    std::lock_guard guard(m_loaderMutex);
    m_bLoaded = loaded;
    m_bLoaderRunning = false;
    m_loaderDone.notify_all();
}

// Returns at once when no loader was started, and also after a load that failed. It says only that
// the loader is no longer at work; callers that need a folder must test m_strFolder, as
// AddToMyWork does.
void XMyWorkStore::WaitUntilLoaded()
{
    std::unique_lock guard(m_loaderMutex);
    m_loaderDone.wait(guard, [this] { return !m_bLoaderRunning; });
}

bool XMyWorkStore::IsLoaded() const
{
    std::lock_guard guard(const_cast<std::mutex&>(m_loaderMutex));
    return m_bLoaded;
}

void XMyWorkStore::PostLoaded()
{
    platform::postMessage(m_receiver, WM_MYWORK_LOADED);
}

// The options belong to the user-interface thread, and so does the box.
void XMyWorkStore::PostReminderCheck()
{
    if (!m_receiver)
        return;
    // Queued to the receiver's thread, as this runs on the loader thread. The count is taken when
    // the call is delivered, not when it is posted.
    QMetaObject::invokeMethod(
        m_receiver,
        [this] {
            // The inner lambda releases the lock before the box opens; otherwise the other threads
            // would be shut out of the lists until the user answered.
            const int count = [this] {
                std::lock_guard guard(m_mutex);
                return m_index.GetCount();
            }();
            // The limit itself is still allowed: with a warning point of 100, 100 pictures stay
            // silent and 101 bring up the reminder.
            if (!m_options.displayWarning || count <= m_options.warningPoint)
                return;
            platform::messageBox(
                QStringLiteral("Friendly Reminder:\r\n\r\nThe total number of images stored in My Work has "
                               "exceeded %1. You may want to delete unwanted images.\r\n\r\nTo turn off this "
                               "Friendly Reminder, go to My Work settings under the General command on the "
                               "ribbon bar.")
                    .arg(m_options.warningPoint));
        },
        Qt::QueuedConnection);
}

// The list came back from the record files; the user learns once, at the
// load that found the damage, since the damaged file is then out of the way.
void XMyWorkStore::PostIndexRebuiltNotice(const QString& keptAs, int count)
{
    if (!m_receiver)
        return;
    const QString kept = keptAs.isEmpty() ? QStringLiteral("It could not be renamed and was left in place.")
                                          : QStringLiteral("The damaged list was kept as \"%1\".").arg(keptAs);
    // The text is finished here, while the caller holds the lock, and the queued lambda captures
    // it by value, so showing it later touches no list.
    const QString text = QStringLiteral(
                             "The My Work list \"%1\" could not be read. It was rebuilt from the "
                             "pictures in the folder (%2 found). %3")
                             .arg(m_index.indexPath())
                             .arg(count)
                             .arg(kept);
    QMetaObject::invokeMethod(
        m_receiver, [text] { platform::messageBox(text, platform::MB_OK | platform::MB_ICONWARNING); },
        Qt::QueuedConnection);
}

// A file the reader rejects is kept for the user under another name, so the
// next rewrite of the index does not destroy what it listed. The name it
// was kept under; empty when it could not be renamed.
QString XMyWorkStore::SetIndexAside()
{
    const QString path = m_index.indexPath();
    const QString base = path + QStringLiteral(".unreadable");
    QString target = base;
    // Earlier damaged lists are kept too: if ImageDB.XML.unreadable exists the next name tried is
    // ImageDB.XML.unreadable-2, then -3, until one is free.
    for (int n = 2; EntryExists(target); ++n)
        target = base + u'-' + QString::number(n);
    return QFile::rename(path, target) ? target : QString();
}

// Ids are never given twice: after a lost or damaged index the numbered files
// in the folder still tell which ids were taken.
void XMyWorkStore::ReserveNumberedFiles()
{
    // Takes the highest of three sources: the stored last id, the ids of the listed records and
    // the numbers of the stored files. With a last id of 4, a record 6 and a file 12.jpg, the
    // result is 12 and the next candidate is 13. Needs m_strFolder set and the index loaded.
    int32_t highest = m_index.lastId();
    for (int i = 0; i < m_index.GetCount(); ++i)
        highest = std::max(highest, m_index.GetAt(i)->id());
    const QStringList names = QDir(m_strFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (IsStoredDocumentName(name) || IsStoredImageName(name))
            highest = std::max(highest, ParseLeadingInt(name));
    m_index.setLastId(highest);
}

void XMyWorkStore::BuildMyWorkGroups()
{
    // Copies are made in one go under the lock, and the slow reading of thumbnails then works on
    // records no other thread can reach yet.
    std::vector<std::unique_ptr<XStoredImage>> copies;
    {
        std::lock_guard guard(m_mutex);
        for (int i = 0; i < m_index.GetCount(); ++i)
            copies.push_back(copyOf(*m_index.GetAt(i), m_index.folder(), Now()));
    }
    // Read once for the whole run, so a load that crosses midnight still sorts all records against
    // the same day.
    const time_t now = Now();
    int built = 0;
    for (auto& copy : copies) {
        copy->LoadThumbnail();
        const time_t recency = copy->recency();
        // Whatever is neither today nor yesterday goes to History. Records are appended, so each
        // group keeps the order of the index.
        const Group group = IsToday(recency, now) ? Today : IsYesterday(recency, now) ? Yesterday : History;
        {
            std::lock_guard guard(m_mutex);
            m_groups[group].AddTail(std::move(copy));
        }
        // Lets the pane fill up step by step: 25 records give messages after the 10th and the
        // 20th, and LoadMyWork posts the closing one.
        if (++built % 10 == 0)
            PostLoaded();
    }
}

// The record is added to the index and to Today, but nothing is written here: the index is only
// marked dirty, and a later SaveIndex or ListStoredFiles writes it.
XStoredImage* XMyWorkStore::AddToMyWork(const QString& text)
{
    WaitUntilLoaded();
    std::unique_lock guard(m_mutex);
    if (m_strFolder.isEmpty()) {
        // Taking the name out empties the member, so the next call returns null without a second
        // message. The lock is released before the box, which stays open as long as the user
        // likes.
        const QString unmade = std::exchange(m_strUnmadeFolder, QString());
        guard.unlock();
        if (!unmade.isEmpty())
            platform::messageBox(QStringLiteral("The My Work folder \"%1\" could not be made. Pictures are not "
                                                "stored in My Work until the folder can be written.")
                                     .arg(unmade),
                                 platform::MB_OK | platform::MB_ICONWARNING);
        return nullptr;
    }
    if (!ReserveNextId()) {
        guard.unlock();
        platform::messageBox(QStringLiteral("My Work is full: every record number has been given. Move the "
                                            "pictures you keep elsewhere and choose a new My Work folder."),
                             platform::MB_OK | platform::MB_ICONWARNING);
        return nullptr;
    }

    XStoredImage* record = m_index.AddNew(std::make_unique<XStoredImage>(Now()));
    record->setTitle(GetFileTitleFromPath(text, false));
    record->SetFolder(m_strFolder);
    // The id must be known by now: the record was numbered when it joined the index.
    record->SetFileNames();
    record->setNewest(true);
    // At most one record carries the newest mark. The new Today copy is added after this loop and
    // brings its mark along from the index record.
    for (auto& group : m_groups)
        group.ClearNewestExcept(record->id());
    m_groups[Today].AddHead(copyOf(*record, m_strFolder, Now()));
    // The caller gets the group's copy, not the index record. Later calls check pointers against
    // the groups, so a pointer to the index record would be turned away.
    XStoredImage* entry = m_groups[Today].GetAt(0);

    m_index.SetDirty();
    RefreshPane(true);
    g_MyWorkPane().ScrollToTop();
    return entry;
}

// Numbers are never wrapped: past the last one a new record would take a
// negative id, which no index or file name accepts.
bool XMyWorkStore::ReserveNextId()
{
    // An id counts as taken when either of its two files exists, so a leftover from an unfinished
    // save is not overwritten.
    const auto taken = [this](int32_t id) {
        const QString stem = m_strFolder + u'/' + QString::number(id);
        return EntryExists(stem + QStringLiteral(".qvd")) || EntryExists(stem + QStringLiteral(".jpg"));
    };
    constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
    // Skips ids whose files exist: with a last id of 7 and a file 8.qvd in the folder, the last id
    // becomes 8 and 9 is tried next. The limit is tested first, so the addition cannot overflow.
    // False means the last id has reached the highest int32_t value.
    while (m_index.lastId() < kHighest && taken(m_index.lastId() + 1))
        m_index.setLastId(m_index.lastId() + 1);
    return m_index.lastId() < kHighest;
}

// Works by id, because the index and the group hold different objects for the same picture.
void XMyWorkStore::DropUnstored(int32_t id)
{
    std::lock_guard guard(m_mutex);
    for (auto& group : m_groups)
        group.RemoveById(id);
    m_index.DeleteById(id);
    RefreshPane(false);
}

// Files still being written would land after a delete, a move or a rebuild
// that did not know of them, and a record opened before them would not open.
void XMyWorkStore::FinishQueuedSaves()
{
    g_BackgroundSaves().WaitForAll();
}

// Marks the index record only; the group's copy is left as it is. An id the index doesn't list
// changes nothing.
void XMyWorkStore::SetFilesPending(int32_t id, bool pending)
{
    std::lock_guard guard(m_mutex);
    for (int i = 0; i < m_index.GetCount(); ++i) {
        XStoredImage* record = m_index.GetAt(i);
        if (record->id() == id) {
            record->setFilesPending(pending);
            m_index.SetDirty();
        }
    }
}

bool XMyWorkStore::ListStoredFiles(int32_t id)
{
    // The mark is cleared and the copy taken under one lock, so the copy already names this
    // record. The write then runs unlocked, and a slow disk does not hold up painting.
    std::optional<XStoredImageList::IndexCopy> copy;
    {
        std::lock_guard guard(m_mutex);
        SetFilesPending(id, false);
        copy = m_index.TakeIndexCopy();
    }
    // No copy means there was nothing to write, which counts as success.
    if (!copy || m_index.WriteIndexCopy(*copy))
        return true;
    std::lock_guard guard(m_mutex);
    // Marks the list dirty again after the failed write, so the next SaveIndex has a reason to
    // try.
    m_index.SetDirty();
    return false;
}

bool XMyWorkStore::SaveIndex()
{
    std::lock_guard guard(m_mutex);
    return m_index.Save();
}

void XMyWorkStore::RefreshPane(bool expandToday) const
{
    g_MyWorkPane().Refresh(true, expandToday);
}

bool XMyWorkStore::ReloadThumbnail(XStoredImage* record)
{
    std::lock_guard guard(m_mutex);
    // Membership is tested before the record is used: the caller's pointer may be out of date, and
    // a record that no group holds is not loaded.
    return GroupHolding(record) && record->LoadThumbnail();
}

void XMyWorkStore::SetThumbnail(XStoredImage* record, StoredThumbnail thumbnail)
{
    std::lock_guard guard(m_mutex);
    if (GroupHolding(record))
        record->SetThumbnail(std::move(thumbnail));
}

void XMyWorkStore::StampNow(XStoredImage* record)
{
    std::lock_guard guard(m_mutex);
    if (GroupHolding(record))
        record->StampNow(Now());
}

// Turns a caller's pointer into the group that owns it, or null for a null pointer or a record in
// no group. The caller must hold m_mutex for as long as it uses the result.
XStoredImageList* XMyWorkStore::GroupHolding(const XStoredImage* record)
{
    if (!record)
        return nullptr;
    for (auto& group : m_groups)
        if (group.Contains(record))
            return &group;
    return nullptr;
}

// Expects a Group value, not a position in the pane. The -1 that MapVisibleGroup gives for an
// unknown position becomes null here.
XStoredImageList* XMyWorkStore::GroupAt(int group)
{
    return group >= 0 && group < GroupCount ? &m_groups[group] : nullptr;
}

void XMyWorkStore::MoveStoredImageToTop(XStoredImage* record)
{
    WaitUntilLoaded();
    std::lock_guard guard(m_mutex);
    if (m_groups[Today].IsFirst(record))
        return;
    XStoredImageList* group = GroupHolding(record);
    if (!group)
        return;
    auto taken = group->Remove(record);
    // The groups are built from the recency at each load, so without the new time a record moved
    // up from History would be back there after the next start.
    taken->TouchRecency(Now());
    m_groups[Today].AddHead(std::move(taken));
    // The index still has the old order and the old time; it is made again from the groups.
    RebuildMyWorkIndex();
    g_MyWorkPane().ScrollToTop();
}

bool XMyWorkStore::CanMoveToTop(const XStoredImage* record) const
{
    std::lock_guard guard(m_mutex);
    return record && !m_groups[Today].IsFirst(record);
}

void XMyWorkStore::MoveToTopCommand(XStoredImage* record)
{
    if (!record)
        return;
    MoveStoredImageToTop(record);
    RefreshPane(true);
}

void XMyWorkStore::MoveStoredImage(int fromGroup, int fromItem, int toGroup, int toItem)
{
    WaitUntilLoaded();
    std::lock_guard guard(m_mutex);
    // Both groups are named before the move: taking the last record out of a
    // group changes which groups are shown.
    XStoredImageList* source = GroupAt(MapVisibleGroup(fromGroup));
    XStoredImageList* target = GroupAt(MapVisibleGroup(toGroup));
    // All checks come before the record is taken out, so a drop that cannot be carried out leaves
    // both groups as they were.
    if (!source || !target || !source->GetAt(fromItem) || toItem < 0)
        return;
    if (source == target) {
        source->MoveWithin(fromItem, toItem);
        return;
    }
    target->InsertAt(source->Remove(source->GetAt(fromItem)), toItem);
    RebuildMyWorkIndex();
}

bool XMyWorkStore::ConfirmDeleteOne()
{
    bool dontAskAgain = false;
    const int answer =
        platform::currentMessageService().show({.text = QStringLiteral("Delete this image?"),
                                                .caption = QStringLiteral("Please Confirm your action"),
                                                .type = platform::MB_YESNO | platform::MB_ICONWARNING,
                                                .checkBoxText = QStringLiteral("Don't ask me this again."),
                                                .checkBoxChecked = &dontAskAgain});
    // The tick box counts only together with Yes; after No the question will come again.
    if (answer != platform::IDYES)
        return false;
    if (dontAskAgain) {
        // The same option governs DeleteAll, so this also ends the question before a whole group
        // is deleted.
        m_options.confirmDelete = 0;
        m_options.save(m_settings);
        m_settings.sync();
    }
    return true;
}

void XMyWorkStore::DeleteStoredImage(XStoredImage* record)
{
    if (!record || (m_options.confirmDelete && !ConfirmDeleteOne()))
        return;
    // The waits come before the lock: the saves' thread needs it in ListStoredFiles and the loader
    // needs it to add records, so waiting for either while holding it could never end.
    WaitUntilLoaded();
    FinishQueuedSaves();
    std::lock_guard guard(m_mutex);
    // Tested only now, since the record may have left the groups while the box was open or during
    // the waits.
    if (!GroupHolding(record))
        return;
    // Copied because removing the record from its group destroys it, and the index still has to be
    // told which id to drop.
    const int32_t id = record->id();
    if (m_editor->EntryId() == id)
        m_editor->CloseContents();
    record->DeleteFiles();
    for (auto& group : m_groups)
        group.RemoveById(id);
    m_index.DeleteById(id);
    m_index.Save();
}

bool XMyWorkStore::ConfirmDeleteGroup(int group)
{
    const QString text = QStringLiteral(
                             "Delete Group: %1\n\nThere is no Undo for this command. Are you sure you "
                             "want to delete all images in this group?")
                             .arg(GetGroupName(group));
    return platform::messageBox(text, platform::MB_YESNO | platform::MB_ICONWARNING) == platform::IDYES;
}

void XMyWorkStore::DeleteAll(int shownGroup)
{
    // The position is turned into a group once, before the question, so the group deleted is the
    // one the box named, even if the shown groups change meanwhile. The lock is released before
    // the box opens.
    const int group = [this, shownGroup] {
        std::lock_guard guard(m_mutex);
        return MapVisibleGroup(shownGroup);
    }();
    if (group < 0 || (m_options.confirmDelete && !ConfirmDeleteGroup(group)))
        return;
    DeleteGroup(group);
    RefreshPane(false);
    // DeleteGroup empties only the group; this takes its records out of the index and saves it.
    RebuildMyWorkIndex();
}

bool XMyWorkStore::EditorShowsAnyOf(const XStoredImageList& list) const
{
    const int32_t id = m_editor->EntryId();
    // An editor that shows no record reports 0 and matches nothing.
    for (int i = 0; i < list.GetCount(); ++i)
        if (id != 0 && list.GetAt(i)->id() == id)
            return true;
    return false;
}

void XMyWorkStore::DeleteGroup(int group)
{
    FinishQueuedSaves();
    WaitUntilLoaded();
    std::lock_guard guard(m_mutex);
    XStoredImageList* list = GroupAt(group);
    if (!list)
        return;
    if (EditorShowsAnyOf(*list))
        m_editor->CloseContents();
    // The files go first, while the list still has the records that know their names.
    list->DeleteAllFiles();
    list->RemoveAll();
}

// The groups decide: whatever is in the index but in no group is lost here. Records are listed
// from Today to History, each group in its shown order, and that is the order the next load finds.
void XMyWorkStore::RebuildMyWorkIndex()
{
    FinishQueuedSaves();
    WaitUntilLoaded();
    std::lock_guard guard(m_mutex);
    m_index.RemoveAll();
    for (const auto& group : m_groups)
        for (int i = 0; i < group.GetCount(); ++i)
            m_index.AddTail(copyOf(*group.GetAt(i), m_strFolder, Now()));
    m_index.SetDirty();
    m_index.Save();
}

void XMyWorkStore::ApplyMyWorkExitOption()
{
    // Does nothing while the loader is at work or after a failed load, when the groups may be half
    // filled or empty.
    if (!IsLoaded())
        return;
    std::lock_guard guard(m_mutex);
    // Option 1 deletes the pictures in Today, option 2 those of all three groups; any other value
    // keeps everything.
    if (m_options.exitOption == 1) {
        m_groups[Today].DeleteAllFiles();
        m_groups[Today].RemoveAll();
        RebuildMyWorkIndex();
    } else if (m_options.exitOption == 2) {
        for (auto& group : m_groups) {
            group.DeleteAllFiles();
            group.RemoveAll();
        }
        m_index.RemoveAll();
        m_index.Save();
    }
}

// Points the index and the groups, and the records in them, at another folder. No file is moved
// and no index is loaded or saved here, so the caller must see to the files.
void XMyWorkStore::SetMyWorkFolder(const QString& folder)
{
    FinishQueuedSaves();
    WaitUntilLoaded();
    std::lock_guard guard(m_mutex);
    m_strFolder = folder;
    // The path has to change along with the folder, or the next save would write the index into
    // the old one.
    m_index.SetIndexPath(indexPathOf(folder));
    m_index.SetFolder(folder);
    m_index.SetFolderOfAll(folder);
    for (auto& group : m_groups) {
        group.SetFolder(folder);
        group.SetFolderOfAll(folder);
    }
}

QString XMyWorkStore::GetDefaultMyWorkFolder()
{
    platform::ensureFolder(platform::dataFolder());
    return platform::dataFolder() + QStringLiteral("/ImageDB");
}

XStoredImage* XMyWorkStore::FindStoredImageByDocument(const QString& path) const
{
    std::lock_guard guard(m_mutex);
    for (const auto& group : m_groups)
        if (XStoredImage* record = group.FindByDocumentPath(path))
            return record;
    return nullptr;
}

XStoredImage* XMyWorkStore::FindStoredImageById(int32_t id) const
{
    std::lock_guard guard(m_mutex);
    for (const auto& group : m_groups)
        for (int i = 0; i < group.GetCount(); ++i)
            if (group.GetAt(i)->id() == id)
                return group.GetAt(i);
    return nullptr;
}

std::optional<QString> XMyWorkStore::StatusText(const QString& path, int32_t entry) const
{
    std::lock_guard guard(m_mutex);
    // The slash keeps a sibling folder out: with the store in /a/ImageDB, the path
    // /a/ImageDB2/5.qvd does not match. Without the test for an empty folder, every absolute path
    // would count as inside.
    if (m_strFolder.isEmpty() || !path.startsWith(m_strFolder + u'/'))
        return std::nullopt;
    const XStoredImage* record = entry > 0 ? FindStoredImageById(entry) : nullptr;
    return record ? record->title() : QString();
}

void XMyWorkStore::ClearNewestMarks(int32_t id)
{
    {
        std::lock_guard guard(m_mutex);
        for (auto& group : m_groups)
            group.ClearNewestExcept(id);
    }
    RefreshPane(false);
}

void XMyWorkStore::MarkNewest(XStoredImage* record)
{
    {
        std::lock_guard guard(m_mutex);
        // Also covers null, which OpenStoredImage passes on when the record is no longer found
        // after opening.
        if (!GroupHolding(record))
            return;
        record->setNewest(true);
    }
    ClearNewestMarks(record->id());
}

void XMyWorkStore::OpenStoredImage(XStoredImage* record)
{
    FinishQueuedSaves();
    int32_t id = 0;
    QString path;
    QString title;
    {
        // Everything the editor needs is copied under the lock, and the editor then opens the
        // picture without it.
        std::lock_guard guard(m_mutex);
        if (!GroupHolding(record))
            return;
        id = record->id();
        path = record->GetDocumentPath();
        title = record->title();
    }
    if (!m_editor->Open(path, title))
        return;
    // Looked up again by id, because the record may have been removed while the editor was opening
    // it. A picture that did not open leaves the marks unchanged.
    MarkNewest(FindStoredImageById(id));
}

int XMyWorkStore::GetVisibleGroupCount() const
{
    std::lock_guard guard(m_mutex);
    return int(std::count_if(std::begin(m_groups), std::end(m_groups),
                             [](const XStoredImageList& g) { return g.GetCount() > 0; }));
}

// Empty groups take up no position. With Today empty and records in Yesterday and History,
// position 0 gives Yesterday, 1 gives History and 2 gives -1. The answer holds only while the
// caller keeps the lock, since emptying a group shifts the positions after it.
int XMyWorkStore::MapVisibleGroup(int shownGroup) const
{
    std::lock_guard guard(m_mutex);
    int shown = -1;
    for (int group = 0; group < GroupCount; ++group)
        if (m_groups[group].GetCount() > 0 && ++shown == shownGroup)
            return group;
    return -1;
}

// Takes a Group value, unlike GetGroupItem, which takes a shown position; pass positions through
// MapVisibleGroup first.
int XMyWorkStore::GetGroupCount(int group) const
{
    std::lock_guard guard(m_mutex);
    return group >= 0 && group < GroupCount ? m_groups[group].GetCount() : 0;
}

XStoredImage* XMyWorkStore::GetGroupItem(int shownGroup, int item) const
{
    std::lock_guard guard(m_mutex);
    const int group = MapVisibleGroup(shownGroup);
    return group < 0 ? nullptr : m_groups[group].GetAt(item);
}

// Needs a Group value as well; a value out of range, such as the -1 of MapVisibleGroup, gives an
// empty name.
QString XMyWorkStore::GetGroupName(int group)
{
    return group >= 0 && group < GroupCount ? platform::LoadString(IDS_GROUP_TODAY + group) : QString();
}
