#pragma once

#include "platform/core/Color.h"
#include "settings/ClockSettings.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <ctime>
#include <functional>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

// "Quorvane Clock Settings": edits the clock-stamp settings with a preview of
// the stamp that follows the controls while the dialog is open. The caller
// hands in the settings, runs the dialog and takes them back after OK.
class XDialogClock : public QDialog {
    Q_OBJECT
public:
    // Answers the colour button: the chosen colour, or nothing when cancelled.
    using ColorChooser = std::function<std::optional<platform::COLORREF>(platform::COLORREF current, QWidget* parent)>;

    explicit XDialogClock(QWidget* parent = nullptr);
    ~XDialogClock() override;

    void setSettings(const ClockSettings& settings);
    // The settings as the controls stand.
    ClockSettings settings();

    // The time the preview shows; the system clock unless replaced (tests).
    void setClock(std::function<time_t()> clock);
    // Replaces the system colour dialog (tests).
    void setColorChooser(ColorChooser chooser);

    // The stamp as the preview shows it: the date without month names, two
    // blanks between date and time.
    QString previewText() const;
    // The preview as painted: the button face with the text at the top left.
    QImage renderPreview() const;
    bool previewTimerActive() const { return m_timer.isActive(); }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class Preview;

    void buildControls();
    void connectControls();
    // The members into the controls, and back.
    void writeControls();
    void readControls();
    void applyEnabling();
    void restoreDefaults();
    void chooseColor();
    void paintPreview(QPainter& painter);

    ClockSettings m_settings;
    std::function<time_t()> m_clock;
    ColorChooser m_chooseColor;
    QTimer m_timer;

    Preview* m_preview = nullptr;
    QCheckBox* m_time = nullptr;
    QCheckBox* m_date = nullptr;
    QRadioButton* m_timeFirst = nullptr;
    QRadioButton* m_dateFirst = nullptr;
    QGroupBox* m_timeFormat = nullptr;
    QRadioButton* m_hour12 = nullptr;
    QRadioButton* m_hour24 = nullptr;
    QCheckBox* m_ampm = nullptr;
    QCheckBox* m_upperCase = nullptr;
    QCheckBox* m_seconds = nullptr;
    QGroupBox* m_dateFormat = nullptr;
    QLabel* m_orderLabel = nullptr;
    QButtonGroup* m_order = nullptr;
    QLabel* m_separatorLabel = nullptr;
    QButtonGroup* m_separator = nullptr;
    QCheckBox* m_week = nullptr;
    QCheckBox* m_century = nullptr;
    QCheckBox* m_abbreviation = nullptr;
    QCheckBox* m_hideInCapture = nullptr;
    QCheckBox* m_onDialogTitleBar = nullptr;
};
