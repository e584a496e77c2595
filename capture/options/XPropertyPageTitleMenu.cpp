/*
 * Lets the user choose which parts of a window and its menus are captured and shows a sample
 * picture of the choice. A click on one of the four part boxes goes through an interlock that may
 * change the other boxes, and then the sample is chosen again from the result. The erase
 * background box skips the interlock and only affects the sample. OnKillActive takes the state of
 * the boxes into members, and WriteBack stores them in the record as 0 or 1.
 */
#include "capture/options/XPropertyPageTitleMenu.h"

#include "capture/options/SnapshotHotkeyPanel.h"
#include "settings/CaptureSettings.h"
#include "settings/HotkeySettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The largest picture fills the area.
constexpr QSize kSampleArea(194, 124);

}  // namespace

TitleMenuSampleView::TitleMenuSampleView(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kSampleArea);
}

// Fetches the picture once per choice, so that repainting only has to draw it. The sample is kept
// as well because paintEvent needs its offset, and update() schedules the repaint.
void TitleMenuSampleView::ShowSample(const TitleMenuSample& sample)
{
    m_sample = sample;
    m_picture = TitleMenuSampleImage(sample.bitmap);
    update();
}

void TitleMenuSampleView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The background is painted first because a picture may be missing or may not cover the whole
    // area.
    painter.fillRect(rect(), palette().button());
    if (!m_picture.isNull())
        painter.drawImage(m_sample.offset, m_picture);
}

XPropertyPageTitleMenu::XPropertyPageTitleMenu(CaptureSettings& record, const CaptureSheetRunners& runners,
                                               QWidget* parent)
    : XPropertyPage(QStringLiteral("Title & Menu"), parent),
      m_record(record),
      m_parts{record.titleBar != 0, record.menuBar != 0, record.pulldown != 0, record.cascading != 0},
      m_eraseBackValue(record.eraseBack),
      m_panel(new SnapshotHotkeyPanel(kHotkeyMenu, -1, QStringLiteral("Change &Hotkey..."), runners, this)),
      m_titleBar(addBox("&Title Bar", record.titleBar)),
      m_menuBar(addBox("&Menu Bar", record.menuBar)),
      m_pulldown(addBox("&Pulldown Menu", record.pulldown)),
      m_cascading(addBox("&Cascading Menu", record.cascading)),
      m_eraseBack(addBox("&Erase Background", record.eraseBack)),
      m_sample(new TitleMenuSampleView(this))
{
    const std::pair<QCheckBox*, TitleMenuBox> boxes[] = {{m_titleBar, TitleMenuBox::TitleBar},
                                                         {m_menuBar, TitleMenuBox::MenuBar},
                                                         {m_pulldown, TitleMenuBox::Pulldown},
                                                         {m_cascading, TitleMenuBox::Cascading}};
    // The handler must know which box was clicked, so each lambda carries its own part. The copy
    // "part = part" is there because C++17 lambdas can't capture a structured binding directly.
    for (const auto& [box, part] : boxes)
        connect(box, &QCheckBox::clicked, this, [this, part = part] { OnBoxClicked(part); });
    // Erasing the background excludes no part, so this goes straight to the sample.
    connect(m_eraseBack, &QCheckBox::clicked, this, &XPropertyPageTitleMenu::ShowSample);

    auto* parts = new QGroupBox(QStringLiteral("Capture"), this);
    auto* partsLayout = new QVBoxLayout(parts);
    for (QCheckBox* box : {m_titleBar, m_menuBar, m_pulldown, m_cascading, m_eraseBack})
        partsLayout->addWidget(box);
    partsLayout->addStretch(1);
    auto* sample = new QGroupBox(QStringLiteral("Sample"), this);
    auto* sampleLayout = new QVBoxLayout(sample);
    sampleLayout->addWidget(m_sample);
    auto* row = new QHBoxLayout;
    row->addWidget(parts);
    row->addWidget(sample);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addLayout(row);
    layout->addStretch(1);
    // Setting the boxes in code sends no clicked signal, so the first sample has to be asked for
    // here, once all boxes and the view exist.
    ShowSample();
}

// Called from the constructor's initializer list, while later members are still unset. It must
// therefore use nothing but its arguments and this as the parent.
QCheckBox* XPropertyPageTitleMenu::addBox(const char* text, int32_t value)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setChecked(value != 0);
    return box;
}

TitleMenuParts XPropertyPageTitleMenu::PartsOfBoxes() const
{
    // The order must match the fields of TitleMenuParts, since the values are assigned by
    // position.
    return {m_titleBar->isChecked(), m_menuBar->isChecked(), m_pulldown->isChecked(), m_cascading->isChecked()};
}

void XPropertyPageTitleMenu::OnBoxClicked(TitleMenuBox box)
{
    // The boxes already hold the state after the click, and the box argument tells the interlock
    // which one the user changed.
    const TitleMenuParts parts = ApplyTitleMenuInterlock(PartsOfBoxes(), box);
    // All four are set, as the interlock may have changed any of them. setChecked doesn't send
    // clicked, so this can't call the handler again.
    m_titleBar->setChecked(parts.titleBar);
    m_menuBar->setChecked(parts.menuBar);
    m_pulldown->setChecked(parts.pulldown);
    m_cascading->setChecked(parts.cascading);
    ShowSample();
}

void XPropertyPageTitleMenu::ShowSample()
{
    m_sample->ShowSample(ChooseTitleMenuSample(PartsOfBoxes(), m_eraseBack->isChecked()));
}

bool XPropertyPageTitleMenu::OnKillActive()
{
    // The interlock has already run on every click, so there is nothing left to check and leaving
    // the page is never refused.
    m_parts = PartsOfBoxes();
    m_eraseBackValue = m_eraseBack->isChecked() ? 1 : 0;
    return true;
}

void XPropertyPageTitleMenu::WriteBack()
{
    // The record keeps these flags as integers. A nonzero value other than 1 was read as ticked
    // and goes back as 1.
    m_record.titleBar = m_parts.titleBar ? 1 : 0;
    m_record.menuBar = m_parts.menuBar ? 1 : 0;
    m_record.pulldown = m_parts.pulldown ? 1 : 0;
    m_record.cascading = m_parts.cascading ? 1 : 0;
    m_record.eraseBack = m_eraseBackValue;
}
