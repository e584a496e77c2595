/*
 * Lets the user edit a ClockSettings value through check boxes and radios while a preview redraws
 * the resulting stamp. m_settings is the working copy: setSettings pushes it into the controls,
 * and readControls pulls the controls back on each click, repaint, query and OK. Colour and month
 * have no control and live in m_settings alone. Enabling is worked out from m_settings, so the
 * copy has to be current before applyEnabling runs. A timer that runs only while the dialog is
 * shown drives the preview.
 */
#include "common/XDialogClock.h"

#include "common/DateTimeText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Ten repaints a second, so the preview follows a new second or a changed control within about a
// tenth of a second.
constexpr int kPreviewTickMs = 100;

std::optional<platform::COLORREF> systemColorDialog(platform::COLORREF current, QWidget* parent)
{
    const QColor chosen = QColorDialog::getColor(platform::toQColor(current), parent);
    // getColor reports a cancelled dialog as an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return platform::fromQColor(chosen);
}

// The object name stays the same in every language, unlike the translated caption, so a control
// can be looked up by it.
QCheckBox* checkBox(const QString& text, const char* name)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    return box;
}

QRadioButton* radio(const QString& text, const char* name)
{
    auto* button = new QRadioButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

// The area the stamp is drawn in; the dialog paints it.
class XDialogClock::Preview : public QWidget {
public:
    // Starts without a parent; the dialog's layout adopts it in buildControls. The dialog pointer
    // is a plain back reference and owns nothing.
    explicit Preview(XDialogClock* dialog) : m_dialog(dialog)
    {
        setObjectName(QStringLiteral("preview"));
        setMinimumSize(280, 24);
        // Each tick repaints the whole area from an image: no erase needed.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_dialog->paintPreview(painter);
    }

private:
    XDialogClock* m_dialog;
};

XDialogClock::XDialogClock(QWidget* parent)
    : QDialog(parent), m_clock([] { return time(nullptr); }), m_chooseColor(systemColorDialog)
{
    setWindowTitle(tr("Quorvane Clock Settings"));
    // The order matters: connectControls finds the buttons as children of the dialog, which they
    // become only when buildControls puts them into its layouts, and setSettings needs the
    // controls to write to.
    buildControls();
    connectControls();
    m_timer.setInterval(kPreviewTickMs);
    // The preview is the context object, so the connection ends with it. Ticks begin only when
    // showEvent starts the timer.
    connect(&m_timer, &QTimer::timeout, m_preview, [this] { m_preview->update(); });
    setSettings(ClockSettings{});
}

XDialogClock::~XDialogClock() = default;

// Widgets are created without a parent and get one when their layout is attached to the dialog or
// a group box; a control left out of the layouts would have no owner and be missed by
// connectControls.
void XDialogClock::buildControls()
{
    m_preview = new Preview(this);
    m_time = checkBox(tr("&Time"), "time");
    m_date = checkBox(tr("Dat&e"), "date");
    m_timeFirst = radio(tr("T&ime/Date"), "timeFirst");
    m_dateFirst = radio(tr("Date/Time"), "dateFirst");
    auto* stampOrder = new QButtonGroup(this);
    stampOrder->addButton(m_timeFirst, 0);
    stampOrder->addButton(m_dateFirst, 1);

    m_timeFormat = new QGroupBox(tr("Time Format"));
    m_timeFormat->setObjectName(QStringLiteral("timeFormat"));
    m_hour12 = radio(tr("&12 Hour"), "hour12");
    m_hour24 = radio(tr("&24 Hour"), "hour24");
    auto* hourGroup = new QButtonGroup(this);
    hourGroup->addButton(m_hour12, 0);
    hourGroup->addButton(m_hour24, 1);
    m_ampm = checkBox(tr("&AM/PM"), "ampm");
    m_upperCase = checkBox(tr("&Upper Case"), "upperCase");
    m_seconds = checkBox(tr("&Seconds"), "seconds");
    auto* timeLayout = new QGridLayout(m_timeFormat);
    timeLayout->addWidget(m_hour12, 0, 0);
    timeLayout->addWidget(m_hour24, 1, 0);
    timeLayout->addWidget(m_ampm, 0, 1);
    timeLayout->addWidget(m_upperCase, 1, 1);
    timeLayout->addWidget(m_seconds, 2, 1);

    m_dateFormat = new QGroupBox(tr("Date Format"));
    m_dateFormat->setObjectName(QStringLiteral("dateFormat"));
    m_orderLabel = new QLabel(tr("Order:"));
    m_orderLabel->setObjectName(QStringLiteral("orderLabel"));
    // The order and separator radios share one parent, so without a button group for each, Qt
    // would treat them as a single exclusive set. The ids are the settings' own codes, which lets
    // readControls and writeControls convert with checkedId() and button().
    m_order = new QButtonGroup(this);
    m_order->addButton(radio(tr("&MDY"), "mdy"), kOrderMDY);
    m_order->addButton(radio(tr("&DMY"), "dmy"), kOrderDMY);
    m_order->addButton(radio(tr("&YMD"), "ymd"), kOrderYMD);
    m_separatorLabel = new QLabel(tr("Se&parator:"));
    m_separatorLabel->setObjectName(QStringLiteral("separatorLabel"));
    m_separator = new QButtonGroup(this);
    m_separator->addButton(radio(QStringLiteral("/"), "slash"), kSeparatorSlash);
    m_separator->addButton(radio(QStringLiteral("-"), "dash"), kSeparatorDash);
    m_separator->addButton(radio(QStringLiteral("."), "dot"), kSeparatorDot);
    m_separatorLabel->setBuddy(m_separator->button(kSeparatorSlash));
    m_week = checkBox(tr("&Week"), "week");
    m_century = checkBox(tr("Centu&ry"), "century");
    m_abbreviation = checkBox(tr("Abbre&viation"), "abbreviation");
    auto* dateLayout = new QGridLayout(m_dateFormat);
    dateLayout->addWidget(m_orderLabel, 0, 0);
    dateLayout->addWidget(m_separatorLabel, 1, 0);
    // Looks the radios up by id, not by position, so the order and separator codes must be 0, 1
    // and 2; button() returns null for an unknown id.
    for (int i = 0; i < 3; ++i) {
        dateLayout->addWidget(m_order->button(i), 0, i + 1);
        dateLayout->addWidget(m_separator->button(i), 1, i + 1);
    }
    dateLayout->addWidget(m_week, 2, 0);
    dateLayout->addWidget(m_century, 2, 1, 1, 2);
    dateLayout->addWidget(m_abbreviation, 3, 0, 1, 2);

    m_hideInCapture = checkBox(tr("&Hide in Capture"), "hideInCapture");
    m_onDialogTitleBar = checkBox(tr("&On Dialog Title Bar"), "onDialogTitleBar");

    auto* colorButton = new QPushButton(tr("&Color"));
    colorButton->setObjectName(QStringLiteral("color"));
    connect(colorButton, &QPushButton::clicked, this, &XDialogClock::chooseColor);
    auto* defaultButton = new QPushButton(tr("De&fault"));
    defaultButton->setObjectName(QStringLiteral("default"));
    // Push buttons in a dialog are auto-default, so Enter would press this one while it has the
    // focus and reset the settings.
    defaultButton->setAutoDefault(false);
    connect(defaultButton, &QPushButton::clicked, this, &XDialogClock::restoreDefaults);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->addButton(colorButton, QDialogButtonBox::ActionRole);
    buttons->addButton(defaultButton, QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &XDialogClock::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &XDialogClock::reject);

    auto* shows = new QHBoxLayout;
    shows->addWidget(m_time);
    shows->addWidget(m_date);
    shows->addStretch();
    shows->addWidget(m_timeFirst);
    shows->addWidget(m_dateFirst);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview);
    layout->addLayout(shows);
    layout->addWidget(m_timeFormat);
    layout->addWidget(m_dateFormat);
    layout->addWidget(m_hideInCapture);
    layout->addWidget(m_onDialogTitleBar);
    layout->addWidget(buttons);

    // Kept for the settings file only; the stamp has no use for them here.
    m_hideInCapture->hide();
    m_onDialogTitleBar->hide();
}

void XDialogClock::connectControls()
{
    // Every check box and radio reads the controls back and settles what is enabled.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        // The push buttons are found too but skipped, as they have their own slots. The signal is
        // clicked, which setChecked does not emit, so code that sets the controls must call
        // applyEnabling itself.
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
            connect(button, &QAbstractButton::clicked, this, [this] {
                readControls();
                applyEnabling();
            });
        }
    }
}

// The copy comes first because both later calls read m_settings, not the argument.
void XDialogClock::setSettings(const ClockSettings& settings)
{
    m_settings = settings;
    writeControls();
    applyEnabling();
}

// Reads the controls first, which is why it is not const. Fields without a control, such as month,
// come back as they were handed in.
ClockSettings XDialogClock::settings()
{
    readControls();
    return m_settings;
}

void XDialogClock::setClock(std::function<time_t()> clock)
{
    m_clock = std::move(clock);
}

void XDialogClock::setColorChooser(ColorChooser chooser)
{
    m_chooseColor = std::move(chooser);
}

void XDialogClock::writeControls()
{
    const ClockSettings& s = m_settings;
    // Checking one radio of an exclusive group unchecks its partner, so only the wanted one is
    // set. A nonzero clockOrder means date first, a nonzero hour the 24-hour clock.
    m_time->setChecked(s.time);
    m_date->setChecked(s.date);
    (s.clockOrder ? m_dateFirst : m_timeFirst)->setChecked(true);
    (s.hour ? m_hour24 : m_hour12)->setChecked(true);
    m_ampm->setChecked(s.ampm);
    m_upperCase->setChecked(s.upperCase);
    m_seconds->setChecked(s.second);
    if (QAbstractButton* order = m_order->button(s.mdy))
        order->setChecked(true);
    // A blank separator has no radio: none is checked and the code is kept.
    if (QAbstractButton* separator = m_separator->button(s.separator)) {
        separator->setChecked(true);
    } else if (QAbstractButton* checked = m_separator->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // this one call. Afterwards checkedId() is -1, and readControls leaves the stored
        // separator code alone.
        m_separator->setExclusive(false);
        checked->setChecked(false);
        m_separator->setExclusive(true);
    }
    m_week->setChecked(s.wday);
    m_century->setChecked(s.century);
    m_abbreviation->setChecked(s.abbrev);
    m_hideInCapture->setChecked(s.hideClock);
    m_onDialogTitleBar->setChecked(s.onDialogBox);
}

void XDialogClock::readControls()
{
    ClockSettings& s = m_settings;
    s.time = m_time->isChecked();
    s.date = m_date->isChecked();
    s.clockOrder = m_dateFirst->isChecked();
    s.hour = m_hour24->isChecked();
    s.ampm = m_ampm->isChecked();
    s.upperCase = m_upperCase->isChecked();
    s.second = m_seconds->isChecked();
    // checkedId() is -1 when no radio of the group is checked; storing that would overwrite a code
    // the radios cannot show.
    if (m_order->checkedId() >= 0)
        s.mdy = m_order->checkedId();
    if (m_separator->checkedId() >= 0)
        s.separator = m_separator->checkedId();
    s.wday = m_week->isChecked();
    s.century = m_century->isChecked();
    s.abbrev = m_abbreviation->isChecked();
    // Hidden controls keep their check state, so these two values survive a round trip through the
    // dialog.
    s.hideClock = m_hideInCapture->isChecked();
    s.onDialogBox = m_onDialogTitleBar->isChecked();
}

// Works from m_settings, so call it after readControls or a fresh assignment. Disabling does not
// clear a check mark: switching the time off and on again brings back the earlier choices.
void XDialogClock::applyEnabling()
{
    const bool time = m_settings.time;
    for (QWidget* w : std::initializer_list<QWidget*>{m_timeFormat, m_hour12, m_hour24, m_seconds})
        w->setEnabled(time);
    // AM/PM applies to the 12-hour clock only, and upper case only to a shown AM/PM. With time on,
    // hour 0 and ampm off, the AM/PM box is enabled and Upper Case is not.
    const bool suffixes = time && m_settings.hour == 0;
    m_ampm->setEnabled(suffixes);
    m_upperCase->setEnabled(suffixes && m_settings.ampm);

    const bool date = m_settings.date;
    for (QWidget* w : std::initializer_list<QWidget*>{m_dateFormat, m_orderLabel, m_separatorLabel, m_week, m_century})
        w->setEnabled(date);
    for (QAbstractButton* b : m_order->buttons() + m_separator->buttons())
        b->setEnabled(date);
    // The abbreviation box depends on both the date and the weekday being on.
    m_abbreviation->setEnabled(date && m_settings.wday);
}

// Sets the controls, then reads them back into m_settings. The colour has no control and is reset
// directly; month is not touched.
void XDialogClock::restoreDefaults()
{
    for (QCheckBox* on : {m_time, m_date, m_seconds, m_ampm, m_century, m_hideInCapture})
        on->setChecked(true);
    for (QCheckBox* off : {m_upperCase, m_week, m_abbreviation, m_onDialogTitleBar})
        off->setChecked(false);
    m_dateFirst->setChecked(true);
    m_hour12->setChecked(true);
    m_order->button(kOrderMDY)->setChecked(true);
    m_separator->button(kSeparatorSlash)->setChecked(true);
    m_settings.color = 0;
    readControls();
    applyEnabling();
    m_preview->update();
}

void XDialogClock::chooseColor()
{
    // A cancelled chooser returns nothing and leaves the colour as it was. The new colour goes
    // straight into m_settings, where the next repaint picks it up.
    if (const std::optional<platform::COLORREF> chosen = m_chooseColor(m_settings.color, this)) {
        m_settings.color = *chosen;
        m_preview->update();
    }
}

QString XDialogClock::previewText() const
{
    // Works on a copy, so clearing month affects the preview text but not the value settings()
    // returns.
    ClockSettings shown = m_settings;
    shown.month = 0;
    return FormatClockStamp(shown, m_clock(), shown.date, shown.time, QStringLiteral("  "));
}

// Draws from m_settings as last read and does not look at the controls itself; paintPreview reads
// them just before. The fill must cover the whole image, because the preview widget is marked as
// painting all its pixels.
QImage XDialogClock::renderPreview() const
{
    QImage image(m_preview->size(), QImage::Format_RGB32);
    image.fill(m_preview->palette().color(QPalette::Button));
    QPainter painter(&image);
    painter.setFont(m_preview->font());
    painter.setPen(platform::toQColor(m_settings.color));
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignTop, previewText());
    return image;
}

void XDialogClock::paintPreview(QPainter& painter)
{
    readControls();
    painter.drawImage(0, 0, renderPreview());
}

void XDialogClock::accept()
{
    // Brings m_settings up to date before the dialog closes; the cancel path skips this step.
    readControls();
    QDialog::accept();
}

void XDialogClock::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_timer.start();
}

void XDialogClock::hideEvent(QHideEvent* event)
{
    // Stops the repaints while the dialog is hidden; showing it again restarts them.
    m_timer.stop();
    QDialog::hideEvent(event);
}
