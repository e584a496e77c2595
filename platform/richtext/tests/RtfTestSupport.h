/*
 * Finds formats, alignments, families and block texts in a QTextDocument, so that tests can name a
 * place by its text instead of by position. A missing needle is recorded as a failure, and the
 * lookup then goes on from the start of the document.
 */
#pragma once

#include <QFile>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace rtftest {

// The format of the first character of `needle`'s first occurrence.
inline QTextCharFormat formatOf(const QTextDocument& doc, const QString& needle)
{
    const int at = int(doc.toPlainText().indexOf(needle));
    EXPECT_GE(at, 0) << "missing: " << needle.toStdString();
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    // charFormat() describes the character before the cursor, so the cursor goes one past the
    // match.
    c.setPosition(std::max(0, at) + 1);
    return c.charFormat();
}

inline Qt::Alignment alignmentOf(const QTextDocument& doc, const QString& needle)
{
    const int at = int(doc.toPlainText().indexOf(needle));
    EXPECT_GE(at, 0) << "missing: " << needle.toStdString();
    return doc.findBlock(std::max(0, at)).blockFormat().alignment() &
           (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify);
}

inline QString familyOf(const QTextCharFormat& f)
{
    // value(0) gives an empty string when no family is set.
    return f.fontFamilies().toStringList().value(0);
}

inline QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(QV_TEST_DATA_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

}  // namespace rtftest

namespace rtftest {

inline QStringList blockTexts(const QTextDocument& doc)
{
    QStringList out;
    // An empty paragraph adds an empty string.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out.append(b.text());
    return out;
}

}  // namespace rtftest
