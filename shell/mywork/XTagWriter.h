#pragma once

#include <QString>

#include <cstdint>

// Builds the element text of the My Work index: no attributes, no line
// breaks, no declaration.
class XTagWriter {
public:
    void Reset();
    // Each call appends nothing when the tag is empty.
    void OpenTag(const QString& tag);
    void CloseTag(const QString& tag);
    void WriteInt(const QString& tag, int32_t value);
    // Appends nothing for an empty text either; escape turns "&", "<" and
    // ">" into entities.
    void WriteText(const QString& tag, const QString& text, bool escape);

    const QString& buffer() const { return m_strBuffer; }

protected:
    QString m_strBuffer;
};
