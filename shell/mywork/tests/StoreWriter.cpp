// A stand-in for the program while it captures: it stores one picture after
// another into the My Work folder given on its command line until it is
// killed. It writes "ready" once the store has loaded. Given a count as well,
// it makes that many attempts, large and small pictures in turn, carries on
// past failed ones and ends. With "--queued" first, the files are written in
// the background as the program writes them, the next capture following
// while the last one's files are still being written.

#include "annotation/tests/QuietView.h"
#include "shell/mywork/MyWorkDocumentHost.h"
#include "shell/mywork/XMyWorkStore.h"

#include "annotation/AnnotationClasses.h"
#include "annotation/DocumentLinks.h"
#include "annotation/ImgEditDoc.h"
#include "common/BackgroundSaves.h"
#include "platform/core/MessageRecorder.h"
#include "platform/core/Wire.h"
#include "platform/settings/SettingsStore.h"
#include "settings/MyWorkOptions.h"

#include <QApplication>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool queued = argc > 1 && QByteArray(argv[1]) == "--queued";
    if (queued) {
        --argc;
        ++argv;
    }
    if (argc != 2 && argc != 3)
        return 2;
    const int attempts = argc == 3 ? QByteArray(argv[2]).toInt() : -1;
    RegisterAnnotationClasses();
    platform::MessageRecorder messages;
    const std::unique_ptr<platform::SettingsStore> settings = platform::SettingsStore::inMemory();
    XMyWorkStore store(*settings, g_MyWorkOptions, nullptr);
    store.LoadMyWork(QString::fromLocal8Bit(argv[1]));
    if (!store.IsLoaded())
        return 1;
    QuietView view;
    CImgEditDoc doc;
    doc.SetView(&view);
    MyWorkDocumentHost host(store, doc);
    const platform::WireInstallation<DocumentHost> hostInstalled(g_DocumentHost, host);
    if (queued)
        g_BackgroundSaves().Start();
    std::puts("ready");
    std::fflush(stdout);

    // Big enough that the files take a moment to write, so kills land in
    // every step of a store.
    constexpr int width = 320, height = 240;
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (uint32_t n = 0; attempts < 0 || int(n) < attempts; ++n) {
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | uint32_t((i + n) * 2654435761u >> 8);
        const bool small = attempts >= 0 && n % 2 == 1;
        if (doc.NewFromPixels(pixels.data(), small ? 16 : width, small ? 16 : height, QStringLiteral("Capture"), 96) !=
            1)
            return 1;
        if (host.AddToMyWork(QStringLiteral("Capture")) == 0 && attempts < 0)
            return 1;
        // A few captures wait behind the one being written; their
        // completions save the index in between.
        while (g_BackgroundSaves().Pending() > 2)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
    }
    g_BackgroundSaves().Finish();
    return 0;
}
