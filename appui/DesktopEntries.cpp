/*
 * Builds the text of desktop entries, and adds or removes one default application in a
 * mimeapps.list file. SetDefaultApplication edits the file as a list of lines and hands the result
 * to WriteTextFile, which replaces the target only once the new text is complete.
 */
#include "appui/DesktopEntries.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include "platform/core/SaveFile.h"
#include "platform/core/XdgPaths.h"

namespace {

const QString kDefaultsGroup = QStringLiteral("[Default Applications]");

}  // namespace

QString QuoteExecArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        // A field code starts with "%": a literal one is written twice.
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    // Doubling must come last, so that it also covers the backslashes added above: "$" becomes two
    // backslashes and "$", and a single backslash becomes four.
    quoted += u'"';
    // The value is also a desktop-file string, where "\" escapes itself.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return quoted;
}

QString DesktopEntryText(const QString& name, const QString& programPath, const QString& mimeType)
{
    // One arg call fills all three places in a single pass, so a "%1" inside the name or path is
    // not taken for a placeholder.
    QString text =
        QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=%1\nExec=%2%3\n")
            .arg(name, QuoteExecArgument(programPath), mimeType.isEmpty() ? QString() : QStringLiteral(" %f"));
    text += QStringLiteral("Path=%1\nTerminal=false\nCategories=Graphics;\n").arg(QFileInfo(programPath).path());
    if (!mimeType.isEmpty())
        text += QStringLiteral("MimeType=%1;\n").arg(mimeType);
    return text;
}

bool WriteTextFile(const QString& path, const QString& text)
{
    if (!platform::ensureFolder(QFileInfo(path).path()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    // After a short write the commit is skipped, and QSaveFile drops its temporary file, leaving
    // the old one untouched.
    return file.write(bytes) == bytes.size() && platform::commitSaveFile(file);
}

bool SetDefaultApplication(const QString& mimeAppsPath, const QString& mimeType, const QString& desktopFile)
{
    QStringList lines;
    QFile existing(mimeAppsPath);
    if (existing.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(existing.readAll()).split(u'\n');
    // Splitting text that ends in a newline leaves an empty last item; without this, every rewrite
    // would add a blank line.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    // The "=" keeps longer type names that begin with this one from matching.
    const QString key = mimeType + u'=';
    qsizetype group = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == kDefaultsGroup) {
            group = i;
            break;
        }
    }
    if (group < 0) {
        if (desktopFile.isEmpty())
            return true;
        lines << kDefaultsGroup;
        group = lines.size() - 1;
    }
    qsizetype end = group + 1;
    while (end < lines.size() && !lines[end].trimmed().startsWith(u'['))
        ++end;
    for (qsizetype i = end - 1; i > group; --i) {
        if (lines[i].trimmed().startsWith(key)) {
            lines.removeAt(i);
            --end;
        }
    }
    if (!desktopFile.isEmpty())
        lines.insert(end, key + desktopFile + u';');
    return WriteTextFile(mimeAppsPath, lines.join(u'\n') + u'\n');
}
