/*
 * Connects the My Work command ids to actions on a stored record, a shown group or the editor's
 * document. The registered handlers ask the selection callbacks for their record each time they
 * run and pass it to the public methods. Saving, printing and copying first bring the editor's
 * changes into the record's files, then work from those files rather than from the editor's
 * picture.
 */
#include "shell/mywork/MyWorkCommands.h"

#include "annotation/DocumentLinks.h"
#include "annotation/ImgEditDoc.h"
#include "common/CommandIds.h"
#include "common/FileDialogs.h"
#include "common/PathNames.h"
#include "common/PrintImageNow.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"
#include "platform/core/SaveFile.h"
#include "platform/framework/CommandRegistry.h"
#include "settings/FileNameSettings.h"
#include "shell/mywork/XMyWorkStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr uint32_t kFailedToSave = 61698;

// The folder part of the last save path; the path itself when it names a
// folder (its first value is the Documents folder).
QString lastSaveFolder()
{
    const QString& last = g_FileNameSettings.fileNameLastSave;
    if (last.isEmpty())
        return {};
    const QFileInfo info(last);
    // A last path of "/home/pics/a.png" gives "/home/pics".
    return info.isDir() ? last : info.path();
}

// Replaces the target in one step, so a failed copy leaves what was there.
bool copyReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    QSaveFile out(target);
    // The source is opened first, so the target is not touched when the source cannot be opened.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // readAll does not report a failure itself, so the error state has to be checked after it; a
    // short write counts as a failure too.
    if (in.error() != QFileDevice::NoError || out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return platform::commitSaveFile(out);
}

}  // namespace

MyWorkCommands::MyWorkCommands(XMyWorkStore& store, CImgEditDoc& document)
    : m_store(store), m_document(document), m_askSaveName(AskSaveFileName)
{
}

void MyWorkCommands::SetSelection(std::function<XStoredImage*()> selectedRecord, std::function<int()> clickedGroup)
{
    m_selectedRecord = std::move(selectedRecord);
    m_clickedGroup = std::move(clickedGroup);
}

void MyWorkCommands::Register(platform::CommandRegistry& registry)
{
    // The callback is looked up at each call, so SetSelection may come after Register. The
    // handlers capture this, so this object must outlive their registration.
    const auto selected = [this] { return m_selectedRecord ? m_selectedRecord() : nullptr; };
    const auto needsRecord = [selected](platform::CommandUpdate& update) { update.enable(selected() != nullptr); };
    registry.add(
        ID_MYWORK_DELETE_ALL, [this] { DeleteAll(m_clickedGroup ? m_clickedGroup() : -1); },
        [this](platform::CommandUpdate& update) { update.enable(m_clickedGroup && m_clickedGroup() >= 0); });
    registry.add(
        ID_MYWORK_SAVE, [this, selected] { SaveSelected(selected()); }, needsRecord);
    registry.add(
        ID_MYWORK_PRINT, [this, selected] { PrintSelected(selected()); }, needsRecord);
    registry.add(
        ID_MYWORK_COPY, [this, selected] { CopySelected(selected()); }, needsRecord);
    registry.add(
        ID_MYWORK_MOVE_TO_TOP, [this, selected] { MoveToTop(selected()); },
        [this, selected](platform::CommandUpdate& update) { update.enable(m_store.CanMoveToTop(selected())); });
    registry.add(
        ID_MYWORK_ADD, [this] { AddEditorToMyWork(); },
        [this](platform::CommandUpdate& update) {
            // Adding is offered only while the document has entry number 0.
            update.enable(m_document.CanUsePictureCommands() && m_document.m_myWorkEntry == 0);
        });
    registry.add(
        ID_MYWORK_DELETE, [this, selected] { Delete(selected()); }, needsRecord);
}

void MyWorkCommands::DeleteAll(int shownGroup)
{
    if (shownGroup >= 0)
        m_store.DeleteAll(shownGroup);
}

void MyWorkCommands::SaveEditorInto(const XStoredImage* record)
{
    // Both conditions must hold: for a record whose newest() is false, the editor's unsaved
    // changes are left alone and the record's files are used as they are.
    if (record->newest() && m_document.IsModified())
        m_document.SaveToMyWork();
}

void MyWorkCommands::SaveSelected(XStoredImage* record)
{
    if (!record)
        return;
    // This has to come before any file of the record is read, or the saved copy would lack the
    // latest edits.
    SaveEditorInto(record);
    const QString folder = lastSaveFolder();
    // With a last folder "/home/pics" and the title "Shot", the prompt proposes "/home/pics/Shot";
    // without a folder it proposes the title alone.
    const QString initialName = folder.isEmpty() ? record->title() : folder + u'/' + record->title();
    QString path;
    if (!m_askSaveName || !m_askSaveName(path, initialName))
        return;
    // Remembered once the prompt is accepted and before anything is written, so a save that then
    // fails still sets the folder proposed next time. A cancelled prompt leaves the old one.
    g_FileNameSettings.fileNameLastSave = path;

    // The stored document is copied byte for byte, without loading a picture, and only this branch
    // shows a message on failure.
    if (IsQvdPath(path)) {
        if (!copyReplacing(record->GetDocumentPath(), path))
            platform::messageBox(kFailedToSave, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    XImage image;
    if (!image.LoadFile(record->GetImagePath()))
        return;
    if (IsPdfPath(path)) {
        // The options get the loaded picture, and nothing is written when they return false.
        if (CurrentDocumentHost().EditPdfOptions(image))
            image.SaveAsPdf(path);
        return;
    }
    image.SaveFile(path);
}

void MyWorkCommands::PrintSelected(XStoredImage* record)
{
    if (!record)
        return;
    SaveEditorInto(record);
    XImage image;
    // If the picture cannot be loaded, the command ends without printing.
    if (image.LoadFile(record->GetImagePath()))
        PrintImageNow(&image);
}

void MyWorkCommands::CopySelected(XStoredImage* record)
{
    if (!record)
        return;
    SaveEditorInto(record);
    XImage image;
    if (image.LoadFile(record->GetImagePath()))
        image.CopyToClipboard();
}

void MyWorkCommands::MoveToTop(XStoredImage* record)
{
    m_store.MoveToTopCommand(record);
}

void MyWorkCommands::AddEditorToMyWork()
{
    if (m_document.CanUsePictureCommands())
        m_document.AddToMyWork();
}

void MyWorkCommands::Delete(XStoredImage* record)
{
    m_store.DeleteStoredImage(record);
}
