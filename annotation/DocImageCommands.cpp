/*
 * Connects command ids to methods that act on the picture as a whole, and carries out the file,
 * report and clearing commands. Register stores lambdas holding this object, and update rules that
 * ask the document whether a command is available. Printing, copying, counting and the attributes
 * dialog work on a flat image rendered from the document, so a change made there reaches the
 * document only through an explicit setter. Dialogs go through m_prompts, which can be swapped.
 * Save As and Compare Save share the last save path in g_FileNameSettings, and each takes its
 * proposed folder from it when nothing better is known.
 */
#include "annotation/DocImageCommands.h"

#include "annotation/Callout.h"
#include "annotation/DocumentLinks.h"
#include "annotation/FileNewDlg.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "common/CommandIds.h"
#include "common/FileDialogs.h"
#include "common/ImageFormats.h"
#include "common/PrintImageNow.h"
#include "imaging/XDialogChangeResolution.h"
#include "imaging/XDialogImageAttributes.h"
#include "imaging/XDialogSizeReport.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"
#include "platform/framework/CommandRegistry.h"
#include "settings/FileNameSettings.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr uint32_t IDS_TOTAL_COLORS = 3522;
constexpr uint32_t IDS_CONFIRM_CLEAR_ANNOTATIONS = 3586;

const uint kAllCommands[] = {
    ID_FILE_SAVE_AS,
    ID_PRINT,
    ID_PRINT_ALL,
    ID_IMAGE_ATTRIBUTES,
    ID_COPY_TO_CLIPBOARD,
    ID_FULL_SCREEN_VIEW,
    ID_SCALE,
    ID_FLIP_HORIZONTAL,
    ID_FLIP_VERTICAL,
    ID_ROTATE_LEFT,
    ID_ROTATE_RIGHT,
    ID_CHANGE_RESOLUTION,
    ID_MORE_TOOLS,
    ID_APPLY_EFFECTS,
    ID_BLACK_AND_WHITE,
    ID_GRAYSCALE,
    ID_INVERT,
    ID_COUNT_COLORS,
    ID_REDUCE_COLORS,
    ID_MERGE_OBJECTS,
    ID_COMPARE_AND_SAVE,
    ID_CLEAR_ANNOTATIONS,
    ID_CLEAR_IMAGE,
};

}  // namespace

DocImageCommands::DocImageCommands(CImgEditDoc& document, CImgEditView& view) : m_document(document), m_view(view)
{
    m_prompts.runDialog = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    m_prompts.askSavePath = [](QString& path, const QString& proposed) { return AskSaveFileName(path, proposed); };
}

DocImageCommands::~DocImageCommands()
{
    // m_registry is a QPointer: it reads null when Register was never called or when the registry
    // was destroyed first, and then there is nothing to remove.
    if (m_registry)
        for (const uint id : kAllCommands)
            m_registry->remove(id);
}

void DocImageCommands::SetPrompts(Prompts prompts)
{
    // Both members are replaced together and are later called without a check, so both must be
    // set; calling an empty std::function throws.
    m_prompts = std::move(prompts);
}

bool DocImageCommands::RunDialog(QDialog& dialog)
{
    return m_prompts.runDialog(dialog);
}

void DocImageCommands::Register(platform::CommandRegistry& registry)
{
    // Kept for the destructor and for OnInvert, which runs another command through it.
    m_registry = &registry;
    const auto withContents = [this](platform::CommandUpdate& u) { u.enable(m_document.CanUsePictureCommands()); };
    // Commands that share the one rule, available while the document can use picture commands.
    // Those with a rule of their own, or with none, are added one by one below.
    const std::pair<uint, void (DocImageCommands::*)()> pictureCommands[] = {
        {ID_FILE_SAVE_AS, &DocImageCommands::OnFileSaveAs},
        {ID_PRINT, &DocImageCommands::OnPrint},
        {ID_IMAGE_ATTRIBUTES, &DocImageCommands::OnImageAttributes},
        {ID_COPY_TO_CLIPBOARD, &DocImageCommands::OnCopyToClipboard},
        {ID_FULL_SCREEN_VIEW, &DocImageCommands::OnFullScreenView},
        {ID_SCALE, &DocImageCommands::OnScale},
        {ID_FLIP_HORIZONTAL, &DocImageCommands::OnFlipHorizontal},
        {ID_FLIP_VERTICAL, &DocImageCommands::OnFlipVertical},
        {ID_ROTATE_LEFT, &DocImageCommands::OnRotateLeft},
        {ID_ROTATE_RIGHT, &DocImageCommands::OnRotateRight},
        {ID_CHANGE_RESOLUTION, &DocImageCommands::OnChangeResolution},
        {ID_BLACK_AND_WHITE, &DocImageCommands::OnBlackWhite},
        {ID_GRAYSCALE, &DocImageCommands::OnGrayscale},
        {ID_INVERT, &DocImageCommands::OnInvert},
        {ID_COUNT_COLORS, &DocImageCommands::OnCountColors},
        {ID_REDUCE_COLORS, &DocImageCommands::OnReduceColors},
        {ID_COMPARE_AND_SAVE, &DocImageCommands::OnCompareSave},
        {ID_CLEAR_IMAGE, &DocImageCommands::OnClear},
    };
    // The method pointer is copied into the lambda because the table is local and gone once
    // Register returns; a captured reference to its entry would dangle.
    for (const auto& command : pictureCommands)
        registry.add(
            command.first, [this, handler = command.second] { (this->*handler)(); }, withContents);
    // The ribbon's "More" button only opens its menu.
    registry.add(
        ID_MORE_TOOLS, [] {}, withContents);
    // New and Print All get no update rule: neither needs contents in this document.
    registry.add(ID_FILE_NEW, [this] { OnFileNew(); });
    registry.add(ID_PRINT_ALL, [this] { OnPrintAll(); });
    registry.add(
        ID_APPLY_EFFECTS, [this] { OnApplyEffects(); },
        [this](platform::CommandUpdate& u) { u.enable(m_document.CanApplyEffects()); });
    registry.add(
        ID_MERGE_OBJECTS, [this] { OnMergeObjects(); },
        [this](platform::CommandUpdate& u) { u.enable(m_document.CanMergeObjects()); });
    registry.add(
        ID_CLEAR_ANNOTATIONS, [this] { OnClearAnnotations(); },
        [this](platform::CommandUpdate& u) { u.enable(m_document.HasAnnotations()); });
}

bool DocImageCommands::IsEditingCalloutText() const
{
    // The cast gives null both when no object has the focus and when the focused one is not a
    // callout, so either case counts as not editing.
    const auto* callout = dynamic_cast<const CCallout*>(m_view.GetFocusedObject());
    return callout && callout->IsEditing();
}

// --- File commands ------------------------------------------------------------

void DocImageCommands::OnFileNew()
{
    CFileNewDlg dialog;
    if (RunDialog(dialog))
        m_document.NewFromPixels(nullptr, dialog.m_width, dialog.m_height, dialog.m_title, dialog.m_resolution);
}

void DocImageCommands::OnFileSaveAs()
{
    // The proposal starts as the last saved path and is replaced when the document has an origin:
    // first the file it was opened from, else its My Work entry.
    QString proposed = g_FileNameSettings.fileNameLastSave;
    if (const QString& opened = m_document.GetOpenedFilePath(); !opened.isEmpty()) {
        // A picture opened from a file is saved as a document beside it.
        const QFileInfo file(opened);
        // completeBaseName drops only the last suffix: /pics/shot.v2.png is proposed as
        // /pics/shot.v2.qvd.
        proposed = file.dir().filePath(file.completeBaseName() + QStringLiteral(".qvd"));
    } else if (m_document.m_myWorkEntry) {
        const QString stored = CurrentDocumentHost().StoredDocumentPath(m_document.m_myWorkEntry);
        // The stored file lends its name only, while the folder is that of the last save: with
        // /docs/a.qvd saved last and /store/b.qvd stored, the proposal is /docs/b.qvd.
        proposed = QFileInfo(proposed).dir().filePath(QFileInfo(stored).fileName());
    }
    QString path;
    if (!m_prompts.askSavePath(path, proposed))
        return;
    // The path is remembered only after a successful save, so a failed one does not change the
    // next proposal.
    if (m_document.OnSaveDocument(path))
        g_FileNameSettings.fileNameLastSave = path;
}

void DocImageCommands::OnPrint()
{
    XImage image;
    if (!m_document.RenderToImage(&image)) {
        platform::messageBox(QStringLiteral("Convert to image failed"));
        return;
    }
    PrintImageNow(&image);
}

void DocImageCommands::OnPrintAll()
{
    PrintAllImagesNow();
}

void DocImageCommands::OnImageAttributes()
{
    XImage image;
    if (!m_document.RenderToImage(&image))
        return;
    // The dialog gets the rendered copy, so a new resolution has to be carried over to the
    // document afterwards. The flag decides this, not the dialog's result, so closing the dialog
    // without accepting does not by itself drop the change.
    XDialogImageAttributes dialog(&image, &m_view);
    RunDialog(dialog);
    if (dialog.m_bResolutionChanged)
        m_document.SetResolution(image.m_nXResolution);
}

void DocImageCommands::OnCopyToClipboard()
{
    XImage image;
    if (m_document.RenderToImage(&image))
        image.CopyToClipboard();
}

void DocImageCommands::OnFullScreenView()
{
    CurrentDocumentHost().ToggleFullScreenView();
}

void DocImageCommands::OnChangeResolution()
{
    const int current = m_document.GetResolution();
    XDialogChangeResolution dialog(current, current, &m_view);
    if (!RunDialog(dialog))
        return;
    // Accepting the dialog with both values unchanged leaves the document untouched.
    if (dialog.m_nHorzResolution == current && dialog.m_nVertResolution == current)
        return;
    // The document keeps one resolution: the vertical value is the one that
    // stays.
    m_document.SetResolution(dialog.m_nHorzResolution);
    // With 96 as the current value and 150 by 200 entered, the document goes to 150, then to 200,
    // and ends at 200.
    m_document.SetResolution(dialog.m_nVertResolution);
}

// --- Reports ------------------------------------------------------------------

void DocImageCommands::OnCountColors()
{
    XImage image;
    if (!m_document.RenderToImage(&image))
        return;
    // The count is taken from the flattened picture, so colours that occur only in annotations are
    // included.
    const int count = image.GetColorCount();
    platform::messageBox(platform::LoadString(IDS_TOTAL_COLORS) + QString::number(count));
}

QString DocImageCommands::CompareSaveName(const XImage& image, int type)
{
    QString name = image.m_strTitle;
    // A nonzero title id marks a title that is not a path, so it is kept whole and a dot in it is
    // not mistaken for the start of an extension.
    if (image.m_nTitleId == 0)
        name.chop(FileExtension(name).size());
    // The range check guards the table lookup; with a type outside it the name goes back without a
    // new extension.
    if (type >= 0 && type < IFT_COUNT)
        name += QLatin1String(kImageFileExtensions[size_t(type)]);
    return name;
}

void DocImageCommands::OnCompareSave()
{
    XImage* image = m_document.ConvertToImage();
    if (!image)
        return;
    // The report has to live until SaveFile has run, since KeptFile is asked of it there.
    XDialogSizeReport report(image, &m_view);
    if (!RunDialog(report))
        return;
    QString proposed = CompareSaveName(*image, report.m_nChosenType);
    // A bare name starts in the folder of the last save.
    if (QFileInfo(proposed).isRelative() && !g_FileNameSettings.fileNameLastSave.isEmpty())
        proposed = QFileInfo(g_FileNameSettings.fileNameLastSave).dir().filePath(proposed);
    QString path;
    if (!m_prompts.askSavePath(path, proposed))
        return;
    g_FileNameSettings.fileNameLastSave = path;
    // Saved as GIF, the picture is written from the file the report made.
    if (image->SaveFile(path, report.KeptFile()))
        CurrentDocumentHost().NotifyExplorerFileSaved(path, true);
}

// --- Clearing -----------------------------------------------------------------

void DocImageCommands::OnClearAnnotations()
{
    if (platform::messageBox(IDS_CONFIRM_CLEAR_ANNOTATIONS, platform::MB_YESNO | platform::MB_ICONQUESTION) !=
        platform::IDYES)
        return;
    // Selection, undo and redo are emptied before the objects go, so none of them still refers to
    // a removed object. The clearing can therefore not be undone, which is why it is confirmed
    // first.
    m_view.ResetView();
    // Removal runs from the end so that the indices still to be visited do not shift: with five
    // objects, 4, 3 and 2 go, and 0 and 1 remain. With two or fewer nothing is removed.
    CDrawableArray& objects = m_document.GetObjects();
    // The canvas and the picture above it stay.
    for (int i = objects.GetSize() - 1; i >= 2; --i)
        objects.RemoveAt(i);
    m_document.m_labelsMade = 0;
    // The buffer is marked before the refresh; otherwise the view could repaint from a buffer that
    // still shows the removed objects.
    m_view.SetBufferDirty();
    m_view.RefreshView();
    m_document.SetModifiedFlag();
    m_document.AutoSaveChanges();
}

void DocImageCommands::OnClear()
{
    m_document.CloseContents();
    // Path and title go with the contents, so the emptied document no longer carries the name of
    // the old picture.
    m_document.ClearPathName();
    m_document.SetTitle(QString());
    DocumentHost& host = CurrentDocumentHost();
    host.DeselectRibbonTool();
    host.ClearNewestMarks();
    m_view.RefreshView();
}
