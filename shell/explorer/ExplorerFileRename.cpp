/*
 * Renames an image file on disk, by a plain rename when the format stays and by load, write and
 * remove when it changes. The typed name is completed and checked before anything touches the
 * disk, and each refusal returns an empty string. The editor's path is updated last, once the file
 * has its new name.
 */
#include "shell/explorer/ExplorerFileRename.h"

#include "annotation/ImgEditDoc.h"
#include "common/ImageFormats.h"
#include "common/Messages.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr uint32_t IDS_UNSUPPORTED_EXTENSION = 3169;

// The picture a file holds, flattened when it is a document.
bool LoadFlattened(const QString& path, XImage& image)
{
    if (GetFormatIndexFromExtension(path) != IFT_QVD)
        return image.LoadFile(path);
    CImgEditDoc document;
    return document.OpenQvdFile(path, true) && document.RenderToImage(&image);
}

// A typed name is one file name in the same folder, never a path.
bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
}

}  // namespace

QString RenameImageFile(const QString& oldPath, const QString& typedName, CImgEditDoc* editorDocument)
{
    const QFileInfo old(oldPath);
    QString name = typedName;
    // Runs before the format check, which needs an extension: "photo" typed for "a.png" takes its
    // extension from "a.png".
    if (!name.contains(u'.'))
        name += FileExtension(old.fileName()).toString();
    if (!IsPlainName(name))
        return {};
    const int newFormat = GetFormatIndexFromExtension(name);
    if (newFormat == IFT_UNKNOWN || newFormat == IFT_QVD) {
        platform::messageBox(IDS_UNSUPPORTED_EXTENSION);
        return {};
    }
    const QString newPath = old.path() + u'/' + name;
    // Must come before the existence test, or an unchanged name would ask to replace the file with
    // itself.
    if (newPath == oldPath)
        return {};
    // The system's rename replaces a file without a word: ask first.
    if (QFileInfo::exists(newPath) && ConfirmReplaceFile(newPath) != platform::IDYES)
        return {};
    // Formats are compared, not extension texts, so two extensions of one format need no
    // conversion.
    if (newFormat == GetFormatIndexFromExtension(oldPath)) {
        if (std::rename(QFile::encodeName(oldPath).constData(), QFile::encodeName(newPath).constData()) != 0)
            return {};
    } else {
        XImage image;
        // A failed load or write returns here, before the old file is removed.
        if (!LoadFlattened(oldPath, image) || !image.WriteFile(newPath))
            return {};
        QFile::remove(oldPath);
    }
    if (editorDocument && editorDocument->GetPathName() == oldPath)
        editorDocument->SetPathName(newPath);
    return newPath;
}
