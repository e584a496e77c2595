#pragma once

#include "shell/mywork/XStoredImageList.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class MyWorkEditor;
struct MyWorkOptions;
namespace platform {
class SettingsStore;
}

// The My Work store of the application: the folder, the index list that
// ImageDB.XML holds and the Today, Yesterday and History groups the pane
// shows. It is loaded once on a worker thread; a record whose files were
// written in the background is listed in the index from the saves' thread;
// everything else runs on the user-interface thread.
//
// One lock guards the lists. The loader only appends to the groups, so a
// record pointer the user-interface thread holds stays valid while it
// loads; operations that change the store wait for the loader to finish, so
// none of them ever works on half-built groups.
class XMyWorkStore {
public:
    enum Group { Today = 0, Yesterday = 1, History = 2, GroupCount = 3 };

    // receiver: the main window, which gets WM_MYWORK_LOADED and shows the
    // reminder. clock: the time of now.
    XMyWorkStore(
        platform::SettingsStore& settings, MyWorkOptions& options, QObject* receiver,
        std::function<time_t()> clock = [] { return ::time(nullptr); });
    ~XMyWorkStore();
    XMyWorkStore(const XMyWorkStore&) = delete;
    XMyWorkStore& operator=(const XMyWorkStore&) = delete;

    // The editor whose records the store closes and opens; null for none.
    void AttachEditor(MyWorkEditor* editor);
    // Repaints the pane, when there is one.
    void RefreshPane(bool expandToday) const;

    // Starts the loader thread on the folder of the settings (the default
    // folder when none is set).
    void StartLoading();
    // The loader's work; runs on the calling thread.
    void LoadMyWork(const QString& folder);
    void WaitUntilLoaded();
    bool IsLoaded() const;
    // The groups from the index list, by the day of each record's recency.
    void BuildMyWorkGroups();

    // Makes a record for the editor's image, first in Today and in the index,
    // marked newest. The text is a path or a title: its file-name part is the
    // record's title. The returned Today copy is the editor's entry; the
    // editor then saves itself into its two files, and only then is the
    // index written (SaveIndex), so a crash in between never leaves an entry
    // without files. Null when the store has no folder (the user is told once
    // when the folder could not be made) or when every id has been given.
    XStoredImage* AddToMyWork(const QString& text);
    // Takes back a record whose files could not be written: whatever part of
    // them was written goes, and neither the index nor a group names it.
    void DropUnstored(int32_t id);
    // While its files are written in the background the index leaves the
    // record out; once they are complete it is marked dirty to name it.
    void SetFilesPending(int32_t id, bool pending);
    // The record's files are complete: the index names it, written from the
    // calling thread (the writing thread of the saves) without holding the
    // lists' lock during the write. False when the index could not be
    // written; it stays dirty for the next save.
    bool ListStoredFiles(int32_t id);
    // Writes the index when it changed; false when the write failed.
    bool SaveIndex();
    bool ReloadThumbnail(XStoredImage* record);
    // A thumbnail read elsewhere, for a record still in a group.
    void SetThumbnail(XStoredImage* record, StoredThumbnail thumbnail);
    void StampNow(XStoredImage* record);
    void MoveStoredImageToTop(XStoredImage* record);
    // Positions among the shown groups, as the pane's drop gives them.
    void MoveStoredImage(int fromGroup, int fromItem, int toGroup, int toItem);
    void DeleteStoredImage(XStoredImage* record);
    // Command "Delete All" on a shown group.
    void DeleteAll(int shownGroup);
    void DeleteGroup(int group);
    void RebuildMyWorkIndex();
    void ApplyMyWorkExitOption();
    void SetMyWorkFolder(const QString& folder);
    static QString GetDefaultMyWorkFolder();

    XStoredImage* FindStoredImageByDocument(const QString& path) const;
    XStoredImage* FindStoredImageById(int32_t id) const;
    // The status bar's text for the editor's document: inside the My Work
    // folder the title of its record (empty without one); nothing elsewhere.
    std::optional<QString> StatusText(const QString& path, int32_t entry) const;
    void ClearNewestMarks(int32_t id);
    void MarkNewest(XStoredImage* record);
    void OpenStoredImage(XStoredImage* record);
    // Command "Move to Top": disabled while the record leads Today.
    bool CanMoveToTop(const XStoredImage* record) const;
    void MoveToTopCommand(XStoredImage* record);

    // For the pane, which shows only groups that hold records.
    int GetVisibleGroupCount() const;
    int MapVisibleGroup(int shownGroup) const;
    int GetGroupCount(int group) const;
    XStoredImage* GetGroupItem(int shownGroup, int item) const;
    static QString GetGroupName(int group);

    // Held by readers that walk the lists (the pane while it paints).
    std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(m_mutex); }

    const QString& GetMyWorkFolder() const { return m_strFolder; }
    const XStoredImageList& index() const { return m_index; }
    const XStoredImageList& group(int group) const { return m_groups[group]; }

private:
    time_t Now() const { return m_clock(); }
    XStoredImageList* GroupHolding(const XStoredImage* record);
    XStoredImageList* GroupAt(int group);
    QString SetIndexAside();
    void PostIndexRebuiltNotice(const QString& keptAs, int count);
    bool ReserveNextId();
    void FinishQueuedSaves();
    void ReserveNumberedFiles();
    bool EditorShowsAnyOf(const XStoredImageList& list) const;
    void FinishLoading(bool loaded);
    void PostLoaded();
    void PostReminderCheck();
    bool ConfirmDeleteOne();
    bool ConfirmDeleteGroup(int group);

    platform::SettingsStore& m_settings;
    MyWorkOptions& m_options;
    QObject* m_receiver;
    std::function<time_t()> m_clock;
    MyWorkEditor* m_editor;

    mutable std::recursive_mutex m_mutex;
    QString m_strFolder;
    // The folder the loader could not make, until the user has been told.
    QString m_strUnmadeFolder;
    XStoredImageList m_index;
    XStoredImageList m_groups[GroupCount];

    std::mutex m_loaderMutex;
    std::condition_variable m_loaderDone;
    bool m_bLoaderRunning = false;
    bool m_bLoaded = false;
    std::thread m_loader;
};
