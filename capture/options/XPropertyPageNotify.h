#pragma once

#include "capture/options/XPropertyPage.h"

#include <cstdint>
#include <functional>

struct CaptureSettings;
class QButtonGroup;
class QPushButton;

// Shows the on-screen effect of a VisualEffect value over g_rcCapture.
using CaptureEffectPlayer = std::function<void(int visualEffect)>;

// "Notification": the sound and the on-screen effect that tell the user a
// capture is done, each with a button that tries it. Both capture sheets
// show it.
class XPropertyPageNotify : public XPropertyPage {
    Q_OBJECT
public:
    // Without a player the effect is the capture's own.
    explicit XPropertyPageNotify(CaptureSettings& record, CaptureEffectPlayer showEffect = {},
                                 QWidget* parent = nullptr);

    // Both carry 0 (none) to 4.
    QButtonGroup* soundGroup() const { return m_sound; }
    QButtonGroup* effectGroup() const { return m_effect; }
    QPushButton* testSoundButton() const { return m_testSound; }
    QPushButton* testEffectButton() const { return m_testEffect; }

    bool OnKillActive() override;
    void WriteBack() override;

private:
    void ReadChoices();
    void EnableTests();
    void OnTestSound();
    void OnTestEffect();

    CaptureSettings& m_record;
    CaptureEffectPlayer m_showEffect;
    int32_t m_soundEffect;
    int32_t m_visualEffect;
    QButtonGroup* m_sound;
    QButtonGroup* m_effect;
    QPushButton* m_testSound;
    QPushButton* m_testEffect;
};
