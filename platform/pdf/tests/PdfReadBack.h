#pragma once

// What independent readers (qpdf, poppler) see in a PDF file we wrote.

#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace pdftest {

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
};

inline ToolRun runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    ToolRun r;
    if (!p.waitForFinished(30000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput() + p.readAllStandardError();
    return r;
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page's MediaBox (4 numbers) and the matrix the picture is drawn with
// (6 numbers), read from qpdf's uncompressed rewrite of the file; empty
// lists when either is missing.
struct PageReadBack {
    QList<double> mediaBox;
    QList<double> matrix;
};

inline PageReadBack readPage(const QString& pdf, const QString& scratchFolder)
{
    PageReadBack r;
    const QString qdf = QDir(scratchFolder).filePath("readback.qdf");
    if (runTool("qpdf", {"--qdf", "--object-streams=disable", pdf, qdf}).exitCode != 0)
        return r;
    const QString text = QString::fromLatin1(readAll(qdf));
    const QString num = QStringLiteral("(-?[0-9.]+)");
    const auto box =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*%1\\s+%1\\s+%1\\s+%1\\s*\\]").arg(num)).match(text);
    const auto cm = QRegularExpression(QStringLiteral("%1 %1 %1 %1 %1 %1 cm\\s*/\\w+ Do").arg(num)).match(text);
    if (!box.hasMatch() || !cm.hasMatch())
        return r;
    for (int i = 1; i <= 4; ++i)
        r.mediaBox.append(box.captured(i).toDouble());
    for (int i = 1; i <= 6; ++i)
        r.matrix.append(cm.captured(i).toDouble());
    return r;
}

// The value pdfinfo shows for a field of the document information.
inline QString infoField(const QString& pdf, const QString& field)
{
    const ToolRun info = runTool("pdfinfo", {"-enc", "UTF-8", pdf});
    const QString text = QString::fromUtf8(info.out);
    const auto m =
        QRegularExpression(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption).match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

}  // namespace pdftest
