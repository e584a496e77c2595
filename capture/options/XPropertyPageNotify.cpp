/*
 * Lets the user choose the sound and the visual effect that announce a finished capture, and try
 * each one. The radio ids are the setting values themselves; ReadChoices moves them into the two
 * copies, both for a test and when the page is left. The record gets the choices only in
 * WriteBack, so a test works from the current radios without storing them there.
 */
#include "capture/options/XPropertyPageNotify.h"

#include "capture/CaptureCompletion.h"
#include "capture/CaptureState.h"
#include "capture/ShutterSound.h"
#include "capture/options/PageControls.h"
#include "platform/core/MessageService.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A group of radios carrying 0, 1, ... with its try-out button below them.
QGroupBox* choiceGroup(QWidget* page, const QString& title, std::initializer_list<const char*> texts,
                       QButtonGroup* group, QPushButton* test)
{
    auto* box = new QGroupBox(title, page);
    auto* layout = new QVBoxLayout(box);
    for (const char* text : texts) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), box);
        // The next id is the number of radios so far, which gives the first text 0, the "none"
        // choice in both groups, and the fifth text 4.
        group->addButton(radio, int(group->buttons().size()));
        layout->addWidget(radio);
    }
    layout->addSpacing(6);
    // The test button is created by the page, but adding it to this layout makes the box its
    // parent.
    layout->addWidget(test, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return box;
}

}  // namespace

XPropertyPageNotify::XPropertyPageNotify(CaptureSettings& record, CaptureEffectPlayer showEffect, QWidget* parent)
    : XPropertyPage(QStringLiteral("Notification"), parent),
      m_record(record),
      m_showEffect(showEffect ? std::move(showEffect) : CaptureEffectPlayer(ShowCaptureEffect)),
      m_soundEffect(record.soundEffect),
      m_visualEffect(record.visualEffect),
      m_sound(new QButtonGroup(this)),
      m_effect(new QButtonGroup(this)),
      m_testSound(new QPushButton(QStringLiteral("&Test"), this)),
      m_testEffect(new QPushButton(QStringLiteral("T&est"), this))
{
    auto* explanation = new QLabel(QStringLiteral("Select a sound effect and a visual effect to let Quorvane notify "
                                                  "you that a capture is done for you."),
                                   this);
    explanation->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(choiceGroup(this, QStringLiteral("Sound Effect"),
                               {"No &Sound", "Sound &1", "Sound &2", "Sound &3", "Sound &4"}, m_sound, m_testSound));
    row->addWidget(choiceGroup(this, QStringLiteral("Visual Effect"),
                               {"&No Flash", "&Center-In", "Center &Out", "&Inside Out", "&Up-Down"}, m_effect,
                               m_testEffect));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(row);
    layout->addStretch(1);

    CheckRadioValue(*m_sound, m_soundEffect);
    CheckRadioValue(*m_effect, m_visualEffect);
    // Needed once by hand, since the connections below are not made yet and idClicked reports user
    // clicks only.
    EnableTests();
    connect(m_sound, &QButtonGroup::idClicked, this, &XPropertyPageNotify::EnableTests);
    connect(m_effect, &QButtonGroup::idClicked, this, &XPropertyPageNotify::EnableTests);
    connect(m_testSound, &QPushButton::clicked, this, &XPropertyPageNotify::OnTestSound);
    connect(m_testEffect, &QPushButton::clicked, this, &XPropertyPageNotify::OnTestEffect);
}

// An id of -1 means no radio is checked; the copy then keeps its value instead of taking -1.
void XPropertyPageNotify::ReadChoices()
{
    if (m_sound->checkedId() >= 0)
        m_soundEffect = m_sound->checkedId();
    if (m_effect->checkedId() >= 0)
        m_visualEffect = m_effect->checkedId();
}

// Id 0 has nothing to try and -1 means no choice, so a test button is enabled from id 1 up.
void XPropertyPageNotify::EnableTests()
{
    m_testSound->setEnabled(m_sound->checkedId() > 0);
    m_testEffect->setEnabled(m_effect->checkedId() > 0);
}

// The capture passes over a sound it cannot play without a word; trying it
// here says why.
void XPropertyPageNotify::OnTestSound()
{
    // Brings the copy up to date with the radio just clicked; otherwise the test would play the
    // previous choice.
    ReadChoices();
    const QString problem = ShutterSoundProblem(m_soundEffect);
    if (!problem.isEmpty())
        platform::messageBox(problem, platform::MB_OK | platform::MB_ICONEXCLAMATION, {}, this);
    PlayShutterSound(m_soundEffect);
}

// The effect plays where a Screen Capture would take its picture.
void XPropertyPageNotify::OnTestEffect()
{
    ReadChoices();
    // The player takes its area from the global g_rcCapture, so this must be set before the call.
    // The area comes from the record, not from a copy, because this page does not edit it: the
    // whole virtual screen when autoScreen is set, else the stored screenArea.
    g_rcCapture = m_record.autoScreen != 0 ? g_DisplayMetrics.virtualScreen : m_record.screenArea;
    m_showEffect(m_visualEffect);
}

// No combination of radios is refused, so the page can be left at any time.
bool XPropertyPageNotify::OnKillActive()
{
    ReadChoices();
    return true;
}

void XPropertyPageNotify::WriteBack()
{
    m_record.soundEffect = m_soundEffect;
    m_record.visualEffect = m_visualEffect;
}
