#include "shell/mywork/MyWorkFolderCheck.h"

#include "shell/mywork/XStoredImageList.h"
#include "shell/mywork/XTagNode.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

bool hasBothFiles(const XStoredImage& record)
{
    const QString document = record.GetDocumentPath();
    const QString image = record.GetImagePath();
    return !document.isEmpty() && !image.isEmpty() && QFileInfo(document).isFile() && QFileInfo(image).isFile();
}

// Ids run from 1 and name one record each: an entry with any other id is
// left out like one without files (its files come back by their number).
bool leaveOutMissing(XStoredImageList& index)
{
    std::set<int32_t> ids;
    std::vector<const XStoredImage*> leftOut;
    for (int i = 0; i < index.GetCount(); ++i) {
        const XStoredImage* record = index.GetAt(i);
        if (record->id() <= 0 || !ids.insert(record->id()).second || !hasBothFiles(*record))
            leftOut.push_back(record);
    }
    for (const XStoredImage* record : leftOut)
        index.Remove(record);
    return !leftOut.empty();
}

// The list runs from the most recent record to the oldest; a record added
// back takes its place by the time of its document.
void insertByRecency(XStoredImageList& index, std::unique_ptr<XStoredImage> record)
{
    int position = 0;
    while (position < index.GetCount() && index.GetAt(position)->recency() >= record->recency())
        ++position;
    const time_t recency = record->recency();
    index.InsertAt(std::move(record), position);
    index.GetAt(position)->setRecency(recency);
}

bool addBackUnlisted(XStoredImageList& index)
{
    std::set<QString> listed;
    for (int i = 0; i < index.GetCount(); ++i) {
        listed.insert(index.GetAt(i)->documentName());
        listed.insert(index.GetAt(i)->imageName());
    }
    const QDir folder(index.folder());
    bool changed = false;
    for (const QString& name : folder.entryList({QStringLiteral("*.qvd")}, QDir::Files)) {
        if (!IsStoredDocumentName(name) || listed.count(name))
            continue;
        const int32_t id = ParseLeadingInt(name);
        const QFileInfo document(folder.filePath(name));
        auto record = std::make_unique<XStoredImage>(document.lastModified().toSecsSinceEpoch());
        record->setId(id);
        record->SetFolder(index.folder());
        record->SetFileNames();
        record->setTitle(QString::number(id));
        if (id <= 0 || listed.count(record->imageName()) || !hasBothFiles(*record))
            continue;
        insertByRecency(index, std::move(record));
        index.setLastId(std::max(index.lastId(), id));
        changed = true;
    }
    return changed;
}

}  // namespace

bool MatchIndexToFiles(XStoredImageList& index)
{
    const bool leftOut = leaveOutMissing(index);
    const bool addedBack = addBackUnlisted(index);
    if (leftOut || addedBack)
        index.SetDirty();
    return leftOut || addedBack;
}
