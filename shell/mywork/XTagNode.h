#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

// One element of the My Work index as its strict reader sees it: a name and
// either a text or child elements. The text must start with "<" at once;
// white space is allowed only just inside an element, and anything between
// two sibling elements fails the whole parse. Elements are matched by name
// alone (no attributes, no self-closing tags); text after the root element
// is left in place.
class XTagNode {
public:
    // Parses the first element of the text into this node and removes that
    // element from the front of the text. False on any malformed element;
    // the node's children are then incomplete.
    bool Parse(QString& text);

    const QString& tag() const { return m_strTag; }
    const QString& text() const { return m_strText; }
    const std::vector<std::unique_ptr<XTagNode>>& children() const { return m_children; }

private:
    bool ParseFront(QStringView& text, int depth);

    std::vector<std::unique_ptr<XTagNode>> m_children;
    QString m_strTag;
    QString m_strText;
};

// Finds the first "<tag>" and the first "</tag>" of the text; out receives
// what lies between them without surrounding white space, and the element is
// cut out of the text. False when either tag is missing or the closing one
// starts inside the opening one.
bool ExtractTagElement(QString& text, QStringView tag, QString& out);

// The leading decimal integer of the text after optional white space and a
// sign; 0 when there are no digits, the nearest 32-bit value beyond range.
int32_t ParseLeadingInt(QStringView text);
