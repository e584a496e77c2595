/*
 * Edits what a session captures, its notification and its report, and shows the session hotkey.
 * The three settings pass from the record into plain values, from the controls into those values
 * in OnKillActive, and back to the record in WriteBack. The hotkey takes another path: it is read
 * from the global hotkey settings and changed through a runner, so it plays no part in
 * OnKillActive or WriteBack. Both the record and the runners are held by reference and must
 * outlive the page.
 */
#include "capture/options/XPropertyPageSessionCapture.h"

#include "capture/options/CaptureSheetRunners.h"
#include "capture/options/PageControls.h"
#include "capture/options/SnapshotHotkeyPanel.h"
#include "settings/CaptureSettings.h"
#include "settings/HotkeySettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

XPropertyPageSessionCapture::XPropertyPageSessionCapture(SessionCaptureSettings& record,
                                                         const CaptureSheetRunners& runners, QWidget* parent)
    : XPropertyPage(QStringLiteral("Capture"), parent),
      m_record(record),
      m_runners(runners),
      m_captureValue(record.capture),
      m_notifyValue(record.notify),
      m_reportValue(record.report),
      m_capture(new QButtonGroup(this)),
      m_notify(new QCheckBox(QStringLiteral("&Use capture notification"), this)),
      m_report(new QCheckBox(QStringLiteral("&Display report after a session"), this)),
      m_hotkey(new QLabel(this)),
      m_changeHotkey(new QPushButton(QStringLiteral("&Change Hotkey"), this))
{
    auto* type = new QGroupBox(QStringLiteral("Capture Type"), this);
    auto* typeLayout = new QVBoxLayout(type);
    for (const char* text : {"Full &Screen", "Current &Window"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), type);
        // The number of buttons already in the group serves as the id: 0 for the first and 1 for
        // the second. These ids are stored as the capture value, so reordering the texts would
        // change the meaning of saved settings.
        m_capture->addButton(radio, int(m_capture->buttons().size()));
        typeLayout->addWidget(radio);
    }
    CheckRadioValue(*m_capture, m_captureValue);
    m_notify->setChecked(m_notifyValue != 0);
    m_report->setChecked(m_reportValue != 0);

    auto* hotkey = new QHBoxLayout;
    hotkey->addWidget(m_hotkey, 1);
    hotkey->addWidget(m_changeHotkey);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(type);
    layout->addWidget(m_notify);
    layout->addWidget(m_report);
    layout->addSpacing(8);
    layout->addLayout(hotkey);
    layout->addStretch(1);

    connect(m_changeHotkey, &QPushButton::clicked, this, &XPropertyPageSessionCapture::OnChangeHotkey);
    ShowHotkeyText();
}

// The capture pages' text says "Hotkey: ..."; this hotkey both starts and
// ends a session.
void XPropertyPageSessionCapture::ShowHotkeyText()
{
    // Read afresh from the global settings on each call, because the page keeps no copy of the
    // hotkey.
    m_hotkey->setText(QStringLiteral("Start/End ") + HotkeyText(g_HotkeySettings.hotkeys[kHotkeySession]));
}

void XPropertyPageSessionCapture::OnChangeHotkey()
{
    // The runner may be unset, and then the click changes nothing. It receives the top-level
    // window, not this page, and the label is refreshed afterwards whether or not the hotkey
    // changed.
    if (m_runners.editHotkeys)
        m_runners.editHotkeys(window(), kHotkeySession);
    ShowHotkeyText();
}

bool XPropertyPageSessionCapture::OnKillActive()
{
    // The id is -1 when no button is checked. The earlier value then stays, so -1 never reaches
    // the record.
    if (m_capture->checkedId() >= 0)
        m_captureValue = m_capture->checkedId();
    m_notifyValue = m_notify->isChecked() ? 1 : 0;
    m_reportValue = m_report->isChecked() ? 1 : 0;
    return true;
}

void XPropertyPageSessionCapture::WriteBack()
{
    m_record.capture = m_captureValue;
    m_record.notify = m_notifyValue;
    m_record.report = m_reportValue;
}
