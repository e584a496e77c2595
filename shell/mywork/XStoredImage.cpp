/*
 * Keeps one stored picture's record in step with its two files and its index element. The id gives
 * the file names, the folder turns them into paths, and those paths serve deletion and thumbnail
 * decoding. WriteTags puts the fields into one RE element in the inherited buffer, and
 * ReadFromNode fills them from such an element. The folder isn't part of that element, so a loaded
 * record needs SetFolder before its paths lead to the store.
 */
#include "shell/mywork/XStoredImage.h"

#include "common/TextCoding.h"
#include "shell/mywork/XTagNode.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>

namespace {

// The size check demands at least one character before the extension, and each must be an ASCII
// digit: "12.jpg" passes, while ".jpg", "a1.jpg" and "../12.jpg" fail. The extension is compared
// with its case.
bool isNumberedName(const QString& name, const QString& extension)
{
    if (name.size() <= extension.size() || !name.endsWith(extension))
        return false;
    for (qsizetype i = 0; i < name.size() - extension.size(); ++i)
        if (name[i] < u'0' || name[i] > u'9')
            return false;
    return true;
}

// An empty name gives an empty path rather than "folder/", which DeleteFiles relies on to skip a
// file the record doesn't have.
QString joined(const QString& folder, const QString& name)
{
    return name.isEmpty() ? QString() : folder + u'/' + name;
}

}  // namespace

bool IsStoredDocumentName(const QString& name)
{
    return isNumberedName(name, QStringLiteral(".qvd"));
}

bool IsStoredImageName(const QString& name)
{
    return isNumberedName(name, QStringLiteral(".jpg"));
}

XStoredImage::XStoredImage(time_t now) : m_tCreated(now), m_tRecency(now) {}

void XStoredImage::StampNow(time_t now)
{
    m_tCreated = m_tRecency = now;
}

void XStoredImage::TouchRecency(time_t now)
{
    m_tRecency = now;
}

// Needs the final id, so it comes after XStoredImageList::AddNew or setId; a later id change
// doesn't alter the names.
void XStoredImage::SetFileNames()
{
    m_strDocumentName = QString::number(m_nId) + QStringLiteral(".qvd");
    m_strImageName = QString::number(m_nId) + QStringLiteral(".jpg");
}

QString XStoredImage::GetDocumentPath() const
{
    return joined(m_strFolder, m_strDocumentName);
}

QString XStoredImage::GetImagePath() const
{
    return joined(m_strFolder, m_strImageName);
}

// The pending flag isn't copied either and keeps this record's own value.
void XStoredImage::CopyValues(const XStoredImage* source)
{
    if (!source)
        return;
    m_nId = source->m_nId;
    m_tCreated = source->m_tCreated;
    m_tRecency = source->m_tRecency;
    m_bNewest = source->m_bNewest;
    m_strDocumentName = source->m_strDocumentName;
    m_strImageName = source->m_strImageName;
    m_strTitle = source->m_strTitle;
}

void XStoredImage::DeleteFiles() const
{
    if (const QString path = GetDocumentPath(); !path.isEmpty())
        QFile::remove(path);
    if (const QString path = GetImagePath(); !path.isEmpty())
        QFile::remove(path);
}

bool XStoredImage::LoadThumbnail()
{
    // Both parts are checked because a name without a folder would still give a path such as
    // "/7.jpg". The empty result goes through SetThumbnail as well, so an earlier thumbnail never
    // outlives a failed load.
    SetThumbnail(m_strImageName.isEmpty() || m_strFolder.isEmpty() ? StoredThumbnail{} : ReadThumbnail(GetImagePath()));
    return !m_thumbnail.isNull();
}

StoredThumbnail XStoredImage::ReadThumbnail(const QString& imagePath)
{
    QImageReader reader(imagePath, "jpeg");
    const QSize full = reader.size();
    if (full.isEmpty())
        return {};
    // The decoder scales while it decodes, so a large picture never exists
    // at full size here.
    if (full.height() > kMaxThumbnailHeight) {
        // The product is taken in 64 bits so that a very wide picture can't overflow it. 1920 x
        // 1080 becomes 1920 * 196 / 1080 = 348 wide; 2 x 1000 would round down to 0 and is held at
        // 1.
        const int width = std::max(1, int(int64_t(full.width()) * kMaxThumbnailHeight / full.height()));
        reader.setScaledSize(QSize(width, kMaxThumbnailHeight));
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return {std::move(image), full.width(), full.height()};
}

// Image and full size are replaced together, so they always describe the same picture; a default
// value clears all three fields.
void XStoredImage::SetThumbnail(StoredThumbnail thumbnail)
{
    m_thumbnail = std::move(thumbnail.image);
    m_nThumbnailWidth = thumbnail.width;
    m_nThumbnailHeight = thumbnail.height;
}

void XStoredImage::WriteTags()
{
    Reset();
    OpenTag(QStringLiteral("RE"));
    WriteInt(QStringLiteral("a"), m_nId);
    WriteInt(QStringLiteral("b"), int32_t(m_tCreated));
    WriteText(QStringLiteral("c"), m_strDocumentName, true);
    WriteText(QStringLiteral("d"), m_strImageName, true);
    WriteText(QStringLiteral("e"), m_strTitle, true);
    WriteInt(QStringLiteral("f"), int32_t(m_tRecency));
    CloseTag(QStringLiteral("RE"));
}

void XStoredImage::ReadFromNode(const XTagNode& node, time_t now)
{
    m_nId = 0;
    m_tCreated = now;
    // Zero stands for "not given" until the loop is done.
    m_tRecency = 0;
    m_strDocumentName.clear();
    m_strImageName.clear();
    for (const auto& child : node.children()) {
        const QString& tag = child->tag();
        QString text = child->text();
        if (tag == u"a") {
            m_nId = ParseLeadingInt(text);
        } else if (tag == u"b") {
            m_tCreated = ParseLeadingInt(text);
        } else if (tag == u"f") {
            m_tRecency = ParseLeadingInt(text);
        } else if (tag == u"c" || tag == u"d" || tag == u"e") {
            // Unescaping comes before the name checks, so they judge the very text that is later
            // joined to the folder.
            UnescapeXml(text);
            if (tag == u"e")
                m_strTitle = text;
            else if (tag == u"c")
                m_strDocumentName = IsStoredDocumentName(text) ? text : QString();
            else
                m_strImageName = IsStoredImageName(text) ? text : QString();
        }
    }
    // Done after the loop because "f" may come before "b". With b = 1000 and no f, or an f of 0,
    // recency becomes 1000.
    if (m_tRecency == 0)
        m_tRecency = m_tCreated;
}
