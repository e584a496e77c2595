#include "capture/BackgroundCaptureEffect.h"

#include "capture/CaptureEffectWindow.h"

#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

namespace {

class EffectThread {
public:
    ~EffectThread() { wait(); }

    void start(std::unique_ptr<CaptureEffectWindow> window, int visualEffect, const platform::Rect& area)
    {
        m_onScreen = true;
        try {
            m_thread = std::thread([this, window = std::move(window), visualEffect, area] {
                window->Play(visualEffect, area);
                window->Destroy();
                m_onScreen = false;
            });
        } catch (const std::system_error&) {
            // Without a thread the window goes with the lambda and no flash
            // plays; a flag left raised would refuse every later capture.
            m_onScreen = false;
        }
    }

    bool onScreen() const { return m_onScreen; }

    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
    std::atomic<bool> m_onScreen{false};
};

// Joined at exit: the thread touches nothing but its own connection.
EffectThread& effectThread()
{
    static EffectThread thread;
    return thread;
}

}  // namespace

void PlayCaptureEffectInBackground(int visualEffect, const platform::Rect& area)
{
    if (visualEffect < 1 || visualEffect > 4)
        return;
    EffectThread& thread = effectThread();
    // The new frozen screen must not hold the last flash.
    thread.wait();
    auto window = std::make_unique<CaptureEffectWindow>();
    if (window->Create())
        thread.start(std::move(window), visualEffect, area);
}

bool IsCaptureEffectOnScreen()
{
    return effectThread().onScreen();
}

void WaitForCaptureEffect()
{
    effectThread().wait();
}
