/*
 * Sets the global options, loads a store in a temporary folder and sends capture requests through
 * the dispatcher to the editor's document. Timers and queued work run only while the caller pumps
 * the event loop.
 */
#include "bench/CaptureRoad.h"

#include "annotation/AnnotationClasses.h"
#include "bench/QuietCaptureSettings.h"
#include "capture/CaptureMode.h"
#include "capture/GrabSources.h"
#include "common/BackgroundSaves.h"
#include "settings/MyWorkOptions.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>

int CaptureRoad::EditorReceiver::ShowPixelsInEditor(QImage pixels, const QString& title, int dpi)
{
    const int shownNow = EditorCaptureReceiver::ShowPixelsInEditor(std::move(pixels), title, dpi);
    // Taken after the base class returns, so the time includes the hand-over to the document.
    shown = Clock::now();
    return shownNow;
}

CaptureRoad::CaptureRoad(bool background)
    : m_settings(platform::SettingsStore::inMemory()),
      m_store(*m_settings, g_MyWorkOptions, nullptr),
      m_dispatcher(m_dispatchHost, CoverGrabSources())
{
    RegisterAnnotationClasses();
    UseQuietCaptureSettings();
    // Resetting first keeps options from an earlier run out of this one.
    g_MyWorkOptions = MyWorkOptions{};
    g_MyWorkOptions.autoSaveCapture = 1;
    m_store.LoadMyWork(QDir(m_folder.path()).filePath(QStringLiteral("ImageDB")));
    m_document.SetView(&m_view);
    if (background)
        g_BackgroundSaves().Start();
}

CaptureRoad::~CaptureRoad()
{
    // The body runs before any member is destroyed, so the queue finishes while store, document
    // and folder still exist.
    g_BackgroundSaves().Finish();
}

bool CaptureRoad::ready() const
{
    return m_folder.isValid() && m_store.IsLoaded();
}

void CaptureRoad::capture()
{
    m_dispatcher.OnCaptureRequest(CAPTURE_SCREEN, 0);
}

int CaptureRoad::stored() const
{
    return m_store.index().GetCount();
}

void CaptureRoad::pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
