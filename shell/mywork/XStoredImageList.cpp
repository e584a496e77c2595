/*
 * Owns records in display order and turns them into an index file and back. Load parses the file
 * into an XTagNode tree and appends a record for each RE child; IndexText joins the elements the
 * records write. Saving takes a numbered text copy first and writes it under a mutex second, and
 * Save runs both steps. Among the edits only DeleteById and RemoveById mark the list dirty, so
 * after the others the caller has to call SetDirty, or a non-empty list isn't saved.
 */
#include "shell/mywork/XStoredImageList.h"

#include "common/TextCoding.h"
#include "platform/core/SaveFile.h"
#include "shell/mywork/XTagNode.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

void XStoredImageList::AddHead(std::unique_ptr<XStoredImage> record)
{
    m_records.insert(m_records.begin(), std::move(record));
}

void XStoredImageList::AddTail(std::unique_ptr<XStoredImage> record)
{
    m_records.push_back(std::move(record));
}

// With a last id of 7 the record gets 8, and a new list starts at 1. The returned pointer stays
// valid while the list owns the record, even when the vector grows.
XStoredImage* XStoredImageList::AddNew(std::unique_ptr<XStoredImage> record)
{
    record->setId(++m_nLastId);
    XStoredImage* added = record.get();
    AddHead(std::move(record));
    return added;
}

// The last id and the header value stay, so later records don't get old ids again. Pointers handed
// out earlier are invalid afterwards.
void XStoredImageList::RemoveAll()
{
    m_records.clear();
}

void XStoredImageList::DeleteById(int32_t id)
{
    const auto it = std::find_if(m_records.begin(), m_records.end(), [id](const auto& r) { return r->id() == id; });
    if (it == m_records.end())
        return;
    (*it)->DeleteFiles();
    // The files went first because the record that knows their paths is destroyed here.
    m_records.erase(it);
    m_bDirty = true;
}

void XStoredImageList::RemoveById(int32_t id)
{
    const auto it = std::find_if(m_records.begin(), m_records.end(), [id](const auto& r) { return r->id() == id; });
    if (it == m_records.end())
        return;
    m_records.erase(it);
    m_bDirty = true;
}

std::unique_ptr<XStoredImage> XStoredImageList::Remove(const XStoredImage* record)
{
    const int position = IndexOf(record);
    if (position < 0)
        return nullptr;
    // Taken out before the erase, which would otherwise destroy the record.
    auto taken = std::move(m_records[position]);
    m_records.erase(m_records.begin() + position);
    return taken;
}

void XStoredImageList::DeleteAllFiles() const
{
    for (const auto& record : m_records)
        record->DeleteFiles();
}

bool XStoredImageList::Contains(const XStoredImage* record) const
{
    return IndexOf(record) >= 0;
}

bool XStoredImageList::IsFirst(const XStoredImage* record) const
{
    return !m_records.empty() && m_records.front().get() == record;
}

XStoredImage* XStoredImageList::GetAt(int position) const
{
    return position >= 0 && position < GetCount() ? m_records[position].get() : nullptr;
}

int XStoredImageList::IndexOf(const XStoredImage* record) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_records[i].get() == record)
            return i;
    return -1;
}

void XStoredImageList::InsertAt(std::unique_ptr<XStoredImage> record, int position)
{
    // There is no neighbour to take a time from, so the record keeps its own recency.
    if (m_records.empty()) {
        AddTail(std::move(record));
        return;
    }
    position = std::clamp(position, 0, GetCount());
    // Appending has no record at its position, so the last one serves. With three records and
    // position 5, the position becomes 3 and the neighbour is index 2; if its recency is 1000, the
    // new record gets 999.
    const XStoredImage* neighbour = m_records[std::min(position, GetCount() - 1)].get();
    record->setRecency(neighbour->recency() - 1);
    m_records.insert(m_records.begin() + position, std::move(record));
}

void XStoredImageList::MoveWithin(int from, int to)
{
    if (from < 0 || from >= GetCount() || to < 0)
        return;
    to = std::min(to, GetCount());
    XStoredImage* record = m_records[from].get();
    // Read before the erase below, while "to" still counts the old positions.
    record->setRecency(m_records[std::min(to, GetCount() - 1)]->recency() - 1);
    if (from == to)
        return;
    auto taken = std::move(m_records[from]);
    m_records.erase(m_records.begin() + from);
    // Erasing shifted everything behind "from" down by one. Moving 1 to 3 in A B C D leaves A C D,
    // and inserting at 2 gives A C B D, with B before the old index 3.
    m_records.insert(m_records.begin() + (to > from ? to - 1 : to), std::move(taken));
}

void XStoredImageList::ClearNewestExcept(int32_t id)
{
    for (const auto& record : m_records)
        if (record->id() != id)
            record->setNewest(false);
}

void XStoredImageList::SetFolderOfAll(const QString& folder)
{
    for (const auto& record : m_records)
        record->SetFolder(folder);
}

XStoredImage* XStoredImageList::FindByDocumentPath(const QString& path) const
{
    for (const auto& record : m_records)
        if (record->GetDocumentPath() == path)
            return record.get();
    return nullptr;
}

bool XStoredImageList::Load(const QString& path, time_t now)
{
    RemoveAll();
    m_bUnreadable = false;
    // Set before the file is opened, so a first Save can create an index that didn't exist yet.
    m_strIndexPath = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    // An empty file counts as an empty index, not as an unreadable one.
    if (bytes.isEmpty())
        return true;
    m_bUnreadable = !ReadFromText(Utf8ToText(bytes), now);
    if (m_records.empty())
        m_nHeaderA = 0;
    return true;
}

bool XStoredImageList::ReadFromText(const QString& text, time_t now)
{
    RemoveAll();
    XTagNode root;
    QString rest = text;
    // The whole tree is parsed before any field is set, which is why malformed text can't leave
    // half of the header changed.
    if (!root.Parse(rest))
        return false;
    for (const auto& child : root.children()) {
        const QString& tag = child->tag();
        if (tag == u"a") {
            m_nHeaderA = ParseLeadingInt(child->text());
        } else if (tag == u"c") {
            // A negative last id is no id given; the records and the files
            // in the folder raise it again.
            m_nLastId = std::max(ParseLeadingInt(child->text()), 0);
        } else if (tag == u"RE") {
            auto record = std::make_unique<XStoredImage>(now);
            record->ReadFromNode(*child, now);
            record->SetFolder(m_strFolder);
            AddTail(std::move(record));
        }
    }
    return true;
}

// Not const, since WriteTags refills each record's buffer. A list holding only pending records
// still gives "<DB>...</DB>" with the header, so its index file is kept rather than removed.
QString XStoredImageList::IndexText()
{
    if (m_records.empty())
        return {};
    QString text = QStringLiteral("<DB><a>%1</a><c>%2</c>").arg(m_nHeaderA).arg(m_nLastId);
    for (const auto& record : m_records) {
        if (record->filesPending())
            continue;
        record->WriteTags();
        text += record->buffer();
    }
    text += QStringLiteral("</DB>");
    return text;
}

bool XStoredImageList::Save()
{
    const std::optional<IndexCopy> copy = TakeIndexCopy();
    // No copy means there is nothing to write, which counts as success.
    if (!copy || WriteIndexCopy(*copy))
        return true;
    // TakeIndexCopy already cleared the mark, so a failed write has to restore it for the next
    // Save.
    m_bDirty = true;
    return false;
}

std::optional<XStoredImageList::IndexCopy> XStoredImageList::TakeIndexCopy()
{
    // An empty list gives a copy even when clean, so that its index file gets removed.
    if (!m_records.empty() && !m_bDirty)
        return std::nullopt;
    m_bDirty = false;
    return IndexCopy{m_strIndexPath, IndexText(), ++m_nCopiesTaken};
}

bool XStoredImageList::WriteIndexCopy(const IndexCopy& copy)
{
    std::lock_guard guard(m_fileWrites->mutex);
    // If copies 4 and 5 were taken and 5 was written first, 4 is dropped here and can't bring back
    // old content. Numbers start at 1, above the initial 0. An equal number passes, so a failed
    // copy can be tried again.
    if (copy.sequence < m_fileWrites->lastWritten)
        return true;
    m_fileWrites->lastWritten = copy.sequence;
    if (copy.text.isEmpty()) {
        QFile::remove(copy.path);
        return true;
    }
    QSaveFile file(copy.path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Commit runs only after the text was written; without it QSaveFile discards its temporary
    // file and the old index remains.
    return WriteUtf8Text(copy.text, file) >= 0 && platform::commitSaveFile(file);
}
