#pragma once

#include "capture/options/XPropertyPage.h"

#include <cstdint>

struct SessionCaptureSettings;
class QButtonGroup;
class QLabel;
class QLineEdit;

// The session sheet's "Timer": the time between shots and when the session
// stops, after a number of shots or after a time.
class XPropertyPageSessionTimer : public XPropertyPage {
    Q_OBJECT
public:
    explicit XPropertyPageSessionTimer(SessionCaptureSettings& record, QWidget* parent = nullptr);

    QLineEdit* minuteEdit() const { return m_minute; }
    QLineEdit* secondEdit() const { return m_second; }
    // By count 0, by time 1.
    QButtonGroup* limitTypeGroup() const { return m_limitType; }
    QLineEdit* limitShotEdit() const { return m_limitShot; }
    QLineEdit* limitMinuteEdit() const { return m_limitMinute; }
    QLineEdit* limitSecondEdit() const { return m_limitSecond; }

    bool OnKillActive() override;
    void WriteBack() override;

private:
    void EnableLimitEdits();

    SessionCaptureSettings& m_record;
    int32_t m_minuteValue;
    int32_t m_secondValue;
    int32_t m_limitTypeValue;
    int32_t m_limitShotValue;
    int32_t m_limitMinuteValue;
    int32_t m_limitSecondValue;
    QLineEdit* m_minute;
    QLineEdit* m_second;
    QButtonGroup* m_limitType;
    QLineEdit* m_limitShot;
    QLineEdit* m_limitMinute;
    QLineEdit* m_limitSecond;
    QLabel* m_limitMinuteLabel;
    QLabel* m_limitSecondLabel;
};
