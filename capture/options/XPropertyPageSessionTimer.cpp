/*
 * Edits the interval between a session's shots and the limit that ends it, either a number of
 * shots or a time. The limit's radio buttons decide which edits are switched on and also which
 * ones OnKillActive reads. OnKillActive first turns away zero intervals and limits with messages
 * of their own, then reads each number in use against its range, and stores the results only when
 * all have passed. WriteBack copies the stored values into the record, including those of the
 * limit that is not in use.
 */
#include "capture/options/XPropertyPageSessionTimer.h"

#include "capture/options/PageControls.h"
#include "capture/options/PageNumbers.h"
#include "platform/core/MessageService.h"
#include "settings/CaptureSettings.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// These two are the button ids and also the values stored as the limit type.
constexpr int kLimitByCount = 0;
constexpr int kLimitByTime = 1;

QLineEdit* numberEdit(QWidget* parent, int32_t value)
{
    auto* edit = new QLineEdit(parent);
    SetEditNumber(*edit, value);
    edit->setMaximumWidth(64);
    return edit;
}

// What the first checks see of an edit: text that is no number counts as 0.
qint64 NumberOrZero(const QLineEdit& edit)
{
    // The conversion returns 0 on failure, so an empty edit and "12a" both count as 0. The wide
    // type keeps the sum of minutes and seconds from overflowing for any entry of ordinary length.
    return edit.text().trimmed().toLongLong();
}

// Shows the message and selects the offending text so that typing replaces it. The result is
// always false, which lets OnKillActive return the call directly.
bool Refuse(QLineEdit& edit, const char* text)
{
    platform::messageBox(QString::fromUtf8(text), platform::MB_OK | platform::MB_ICONEXCLAMATION, {}, &edit);
    edit.setFocus();
    edit.selectAll();
    return false;
}

}  // namespace

XPropertyPageSessionTimer::XPropertyPageSessionTimer(SessionCaptureSettings& record, QWidget* parent)
    : XPropertyPage(QStringLiteral("Timer"), parent),
      m_record(record),
      m_minuteValue(record.minute),
      m_secondValue(record.second),
      m_limitTypeValue(record.limitType),
      m_limitShotValue(record.limitShot),
      m_limitMinuteValue(record.limitMinute),
      m_limitSecondValue(record.limitSecond),
      m_minute(numberEdit(this, record.minute)),
      m_second(numberEdit(this, record.second)),
      m_limitType(new QButtonGroup(this)),
      m_limitShot(numberEdit(this, record.limitShot)),
      m_limitMinute(numberEdit(this, record.limitMinute)),
      m_limitSecond(numberEdit(this, record.limitSecond)),
      m_limitMinuteLabel(new QLabel(QStringLiteral("Min&ute:"), this)),
      m_limitSecondLabel(new QLabel(QStringLiteral("Sec&ond:"), this))
{
    auto* interval = new QGroupBox(QStringLiteral("Time Interval"), this);
    auto* intervalLayout = new QHBoxLayout(interval);
    auto* minuteLabel = new QLabel(QStringLiteral("&Minute:"), interval);
    auto* secondLabel = new QLabel(QStringLiteral("&Second:"), interval);
    minuteLabel->setBuddy(m_minute);
    secondLabel->setBuddy(m_second);
    for (QWidget* widget : std::initializer_list<QWidget*>{minuteLabel, m_minute, secondLabel, m_second})
        intervalLayout->addWidget(widget);
    intervalLayout->addStretch(1);

    auto* limit = new QGroupBox(QStringLiteral("Capture Limit"), this);
    auto* limitLayout = new QGridLayout(limit);
    auto* byCount = new QRadioButton(QStringLiteral("Total &Captures Allowed"), limit);
    auto* byTime = new QRadioButton(QStringLiteral("Total &Time Allowed"), limit);
    m_limitType->addButton(byCount, kLimitByCount);
    m_limitType->addButton(byTime, kLimitByTime);
    m_limitMinuteLabel->setBuddy(m_limitMinute);
    m_limitSecondLabel->setBuddy(m_limitSecond);
    limitLayout->addWidget(byCount, 0, 0);
    limitLayout->addWidget(m_limitShot, 0, 1);
    limitLayout->addWidget(byTime, 1, 0);
    auto* time = new QHBoxLayout;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_limitMinuteLabel, m_limitMinute, m_limitSecondLabel, m_limitSecond})
        time->addWidget(widget);
    time->addStretch(1);
    limitLayout->addLayout(time, 2, 0, 1, 3);
    limitLayout->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(interval);
    layout->addWidget(limit);
    layout->addStretch(1);

    CheckRadioValue(*m_limitType, m_limitTypeValue);
    // Needed once here because idClicked reports the user's clicks and not the button checked by
    // code above.
    EnableLimitEdits();
    connect(m_limitType, &QButtonGroup::idClicked, this, &XPropertyPageSessionTimer::EnableLimitEdits);
}

void XPropertyPageSessionTimer::EnableLimitEdits()
{
    // With no button checked the id is -1, so the shot edit is on and the time edits are off.
    const bool byTime = m_limitType->checkedId() == kLimitByTime;
    m_limitShot->setEnabled(!byTime);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_limitMinute, m_limitSecond, m_limitMinuteLabel, m_limitSecondLabel})
        widget->setEnabled(byTime);
}

// The three checks of the interval and the limit, then every number the
// session will use must lie in its range: a negative one would make the
// interval or the limit run backwards. The limit edits that are switched off
// are not read.
bool XPropertyPageSessionTimer::OnKillActive()
{
    const int limitType = m_limitType->checkedId();
    // Refused only if both are zero: 0 minutes and 1 second passes. A value of -5 also passes
    // here, since it is not zero, and is left to the range check further down.
    if (NumberOrZero(*m_minute) == 0 && NumberOrZero(*m_second) == 0)
        return Refuse(*m_minute, "The minimum interval is 1 second.");
    if (limitType == kLimitByCount && NumberOrZero(*m_limitShot) == 0)
        return Refuse(*m_limitShot, "The limit on the total captures must be greater than 0.");
    // The two edits count together in seconds: 1 minute and 30 seconds make 90, while 0 and 0 make
    // 0 and are refused.
    if (limitType == kLimitByTime && NumberOrZero(*m_limitMinute) * 60 + NumberOrZero(*m_limitSecond) == 0)
        return Refuse(*m_limitMinute, "The limit on the total time must be greater than 1 second.");

    // The locals start from the values held so far, so the limit edits that are not read keep
    // their old numbers instead of becoming 0.
    int32_t minute = m_minuteValue;
    int32_t second = m_secondValue;
    int32_t limitShot = m_limitShotValue;
    int32_t limitMinute = m_limitMinuteValue;
    int32_t limitSecond = m_limitSecondValue;
    // Seconds stop at 59, so 90 seconds has to be entered as 1 minute and 30 seconds. The longest
    // interval is 1000 minutes and 59 seconds, which is 60059 seconds. Reading stops at the first
    // number refused.
    if (!ReadPageInteger(*m_minute, 0, 1000, minute) || !ReadPageInteger(*m_second, 0, 59, second))
        return false;
    if (limitType == kLimitByCount && !ReadPageInteger(*m_limitShot, 1, 10000, limitShot))
        return false;
    if (limitType == kLimitByTime && (!ReadPageInteger(*m_limitMinute, 0, 1000, limitMinute) ||
                                      !ReadPageInteger(*m_limitSecond, 0, 59, limitSecond)))
        return false;
    // Reached only when every number in use has passed, so a refusal never leaves a mix of old and
    // new values.
    m_minuteValue = minute;
    m_secondValue = second;
    // An id of -1, no button checked, keeps the earlier limit type.
    if (limitType >= 0)
        m_limitTypeValue = limitType;
    m_limitShotValue = limitShot;
    m_limitMinuteValue = limitMinute;
    m_limitSecondValue = limitSecond;
    return true;
}

void XPropertyPageSessionTimer::WriteBack()
{
    m_record.minute = m_minuteValue;
    m_record.second = m_secondValue;
    m_record.limitType = m_limitTypeValue;
    m_record.limitShot = m_limitShotValue;
    m_record.limitMinute = m_limitMinuteValue;
    m_record.limitSecond = m_limitSecondValue;
}
