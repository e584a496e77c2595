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

DocImageCommands::DocImageCommands(CImgEditDoc& document, CImgEditView& view) : document_(document), view_(view)
{
    prompts_.runDialog = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    prompts_.askSavePath = [](QString& path, const QString& proposed) { return AskSaveFileName(path, proposed); };
}

DocImageCommands::~DocImageCommands()
{
    if (registry_)
        for (const uint id : kAllCommands)
            registry_->remove(id);
}

void DocImageCommands::SetPrompts(Prompts prompts)
{
    prompts_ = std::move(prompts);
}

bool DocImageCommands::RunDialog(QDialog& dialog)
{
    return prompts_.runDialog(dialog);
}

void DocImageCommands::Register(platform::CommandRegistry& registry)
{
    registry_ = &registry;
    const auto withContents = [this](platform::CommandUpdate& u) { u.enable(document_.CanUsePictureCommands()); };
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
    for (const auto& command : pictureCommands)
        registry.add(
            command.first, [this, handler = command.second] { (this->*handler)(); }, withContents);
    // The ribbon's "More" button only opens its menu.
    registry.add(
        ID_MORE_TOOLS, [] {}, withContents);
    registry.add(ID_FILE_NEW, [this] { OnFileNew(); });
    registry.add(ID_PRINT_ALL, [this] { OnPrintAll(); });
    registry.add(
        ID_APPLY_EFFECTS, [this] { OnApplyEffects(); },
        [this](platform::CommandUpdate& u) { u.enable(document_.CanApplyEffects()); });
    registry.add(
        ID_MERGE_OBJECTS, [this] { OnMergeObjects(); },
        [this](platform::CommandUpdate& u) { u.enable(document_.CanMergeObjects()); });
    registry.add(
        ID_CLEAR_ANNOTATIONS, [this] { OnClearAnnotations(); },
        [this](platform::CommandUpdate& u) { u.enable(document_.HasAnnotations()); });
}

bool DocImageCommands::IsEditingCalloutText() const
{
    const auto* callout = dynamic_cast<const CCallout*>(view_.GetFocusedObject());
    return callout && callout->IsEditing();
}

// --- File commands ------------------------------------------------------------

void DocImageCommands::OnFileNew()
{
    CFileNewDlg dialog;
    if (RunDialog(dialog))
        document_.NewFromPixels(nullptr, dialog.m_width, dialog.m_height, dialog.m_title, dialog.m_resolution);
}

void DocImageCommands::OnFileSaveAs()
{
    QString proposed = g_FileNameSettings.fileNameLastSave;
    if (const QString& opened = document_.GetOpenedFilePath(); !opened.isEmpty()) {
        // A picture opened from a file is saved as a document beside it.
        const QFileInfo file(opened);
        proposed = file.dir().filePath(file.completeBaseName() + QStringLiteral(".qvd"));
    } else if (document_.m_myWorkEntry) {
        const QString stored = CurrentDocumentHost().StoredDocumentPath(document_.m_myWorkEntry);
        proposed = QFileInfo(proposed).dir().filePath(QFileInfo(stored).fileName());
    }
    QString path;
    if (!prompts_.askSavePath(path, proposed))
        return;
    if (document_.OnSaveDocument(path))
        g_FileNameSettings.fileNameLastSave = path;
}

void DocImageCommands::OnPrint()
{
    XImage image;
    if (!document_.RenderToImage(&image)) {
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
    if (!document_.RenderToImage(&image))
        return;
    XDialogImageAttributes dialog(&image, &view_);
    RunDialog(dialog);
    if (dialog.m_bResolutionChanged)
        document_.SetResolution(image.m_nXResolution);
}

void DocImageCommands::OnCopyToClipboard()
{
    XImage image;
    if (document_.RenderToImage(&image))
        image.CopyToClipboard();
}

void DocImageCommands::OnFullScreenView()
{
    CurrentDocumentHost().ToggleFullScreenView();
}

void DocImageCommands::OnChangeResolution()
{
    const int current = document_.GetResolution();
    XDialogChangeResolution dialog(current, current, &view_);
    if (!RunDialog(dialog))
        return;
    if (dialog.m_nHorzResolution == current && dialog.m_nVertResolution == current)
        return;
    // The document keeps one resolution: the vertical value is the one that
    // stays.
    document_.SetResolution(dialog.m_nHorzResolution);
    document_.SetResolution(dialog.m_nVertResolution);
}

// --- Reports ------------------------------------------------------------------

void DocImageCommands::OnCountColors()
{
    XImage image;
    if (!document_.RenderToImage(&image))
        return;
    const int count = image.GetColorCount();
    platform::messageBox(platform::LoadString(IDS_TOTAL_COLORS) + QString::number(count));
}

QString DocImageCommands::CompareSaveName(const XImage& image, int type)
{
    QString name = image.m_strTitle;
    if (image.m_nTitleId == 0)
        name.chop(FileExtension(name).size());
    if (type >= 0 && type < IFT_COUNT)
        name += QLatin1String(kImageFileExtensions[size_t(type)]);
    return name;
}

void DocImageCommands::OnCompareSave()
{
    XImage* image = document_.ConvertToImage();
    if (!image)
        return;
    XDialogSizeReport report(image, &view_);
    if (!RunDialog(report))
        return;
    QString proposed = CompareSaveName(*image, report.m_nChosenType);
    // A bare name starts in the folder of the last save.
    if (QFileInfo(proposed).isRelative() && !g_FileNameSettings.fileNameLastSave.isEmpty())
        proposed = QFileInfo(g_FileNameSettings.fileNameLastSave).dir().filePath(proposed);
    QString path;
    if (!prompts_.askSavePath(path, proposed))
        return;
    g_FileNameSettings.fileNameLastSave = path;
    if (image->SaveFile(path))
        CurrentDocumentHost().NotifyExplorerFileSaved(path, true);
}

// --- Clearing -----------------------------------------------------------------

void DocImageCommands::OnClearAnnotations()
{
    if (platform::messageBox(IDS_CONFIRM_CLEAR_ANNOTATIONS, platform::MB_YESNO | platform::MB_ICONQUESTION) !=
        platform::IDYES)
        return;
    view_.ResetView();
    CDrawableArray& objects = document_.GetObjects();
    // The canvas and the picture above it stay.
    for (int i = objects.GetSize() - 1; i >= 2; --i)
        objects.RemoveAt(i);
    document_.m_labelsMade = 0;
    view_.SetBufferDirty();
    view_.RefreshView();
    document_.SetModifiedFlag();
    document_.AutoSaveChanges();
}

void DocImageCommands::OnClear()
{
    document_.CloseContents();
    document_.ClearPathName();
    document_.SetTitle(QString());
    DocumentHost& host = CurrentDocumentHost();
    host.DeselectRibbonTool();
    host.ClearNewestMarks();
    view_.RefreshView();
}
