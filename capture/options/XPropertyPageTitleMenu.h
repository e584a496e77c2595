#pragma once

#include "capture/options/TitleMenuSample.h"
#include "capture/options/XPropertyPage.h"

#include <cstdint>

struct CaptureSettings;
struct CaptureSheetRunners;
class QCheckBox;
class SnapshotHotkeyPanel;

// The sample area: the picture of what the chosen parts capture, on the
// dialog face; only the face when the combination has no picture.
class TitleMenuSampleView : public QWidget {
    Q_OBJECT
public:
    explicit TitleMenuSampleView(QWidget* parent = nullptr);

    void ShowSample(const TitleMenuSample& sample);
    const TitleMenuSample& sample() const { return m_sample; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TitleMenuSample m_sample;
    QImage m_picture;
};

// "Title & Menu": which parts of a window and its open menus a Title & Menu
// capture takes, kept to combinations that make sense, with a sample of the
// picture they give.
class XPropertyPageTitleMenu : public XPropertyPage {
    Q_OBJECT
public:
    XPropertyPageTitleMenu(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent = nullptr);

    SnapshotHotkeyPanel* panel() const { return m_panel; }
    QCheckBox* titleBarBox() const { return m_titleBar; }
    QCheckBox* menuBarBox() const { return m_menuBar; }
    QCheckBox* pulldownBox() const { return m_pulldown; }
    QCheckBox* cascadingBox() const { return m_cascading; }
    QCheckBox* eraseBackgroundBox() const { return m_eraseBack; }
    TitleMenuSampleView* sampleView() const { return m_sample; }

    bool OnKillActive() override;
    void WriteBack() override;

private:
    QCheckBox* addBox(const char* text, int32_t value);
    TitleMenuParts PartsOfBoxes() const;
    void OnBoxClicked(TitleMenuBox box);
    void ShowSample();

    CaptureSettings& m_record;
    TitleMenuParts m_parts;
    int32_t m_eraseBackValue;
    SnapshotHotkeyPanel* m_panel;
    QCheckBox* m_titleBar;
    QCheckBox* m_menuBar;
    QCheckBox* m_pulldown;
    QCheckBox* m_cascading;
    QCheckBox* m_eraseBack;
    TitleMenuSampleView* m_sample;
};
