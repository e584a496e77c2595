// Opens one file the way the editor does, in a process of its own, and
// prints its peak resident memory in KB and whether it opened, then each
// message it would have shown (id and text).
#include "annotation/AnnotationClasses.h"
#include "annotation/DocumentLinks.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/tests/QuietView.h"
#include "platform/core/MessageRecorder.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {

long PeakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    RegisterAnnotationClasses();
    platform::MessageRecorder messages;
    QuietView view;
    CImgEditDoc doc;
    doc.SetView(&view);
    const bool opened = doc.OnOpenDocument(QString::fromLocal8Bit(argv[1]));
    QTextStream out(stdout);
    out << PeakResidentKb() << ' ' << (opened ? "opened" : "refused") << '\n';
    for (const platform::MessageRequest& m : messages.requests())
        out << m.id << ' ' << QString(m.text).replace(u'\n', u' ') << '\n';
    return 0;
}
