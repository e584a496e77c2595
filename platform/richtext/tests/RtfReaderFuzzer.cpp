#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

// Formats carry fonts, and fonts want a GUI application.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rtf_reader_fuzzer";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

// Whatever the reader accepts, our own writer must turn into RTF that the
// reader accepts again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument document;
    if (!platform::ReadRtf(QByteArrayView(data, qsizetype(size)), &document))
        return 0;
    QTextDocument again;
    if (!platform::ReadRtf(platform::WriteRtf(document), &again))
        std::abort();
    return 0;
}
