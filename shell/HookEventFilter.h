#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>

class QObject;

// Turns the hook library's X ClientMessages (WM_HOTKEY_EVENT and
// WM_CAPTURE_EVENT atoms) into the same private messages, sent to the
// receiver on the user-interface thread. Other events pass on untouched.
class HookEventFilter : public QAbstractNativeEventFilter {
public:
    // The atoms are the display's numbers for the two message names.
    HookEventFilter(QObject* receiver, unsigned long hotkeyAtom, unsigned long captureAtom);

    // Interns the two names on the display the application runs on; null
    // when the application does not run on X.
    static HookEventFilter* forApplication(QObject* receiver);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QObject> m_receiver;
    unsigned long m_hotkeyAtom;
    unsigned long m_captureAtom;
};
