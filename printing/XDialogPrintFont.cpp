/*
 * Edits a stored font and its colour and shows a live sample of the result. The constructor
 * translates the stored values into the controls, and Font() and Color() translate the controls
 * back. Each change of a control runs showSample(), which uses those same two methods, so the
 * sample and the returned choice come from one conversion. ChoosePrintFont() copies the results to
 * its caller only on OK.
 */
#include "printing/XDialogPrintFont.h"

#include "printing/PrintDialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <cmath>

namespace {

struct NamedColor {
    const char* name;
    uint32_t colorref;
};

// The values are COLORREFs, with red in the lowest byte: 0x000080 is Maroon and 0x800000 is Navy.
constexpr NamedColor kColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};

// Sizes in points offered in the list; the box is editable, so others can be typed.
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The style list, in the order bold and italic make its index.
const QStringList kStyles{QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"),
                          QStringLiteral("Bold Italic")};

// Unpacks red, green and blue from the low byte up: 0xFF0000 gives (0, 0, 255), blue.
QColor toQColor(uint32_t colorref)
{
    return QColor(int(colorref & 0xFF), int((colorref >> 8) & 0xFF), int((colorref >> 16) & 0xFF));
}

QIcon swatch(uint32_t colorref)
{
    QPixmap pixmap(24, 12);
    pixmap.fill(toQColor(colorref));
    QPainter painter(&pixmap);
    // The outline's pen reaches one pixel beyond the given width and height, so 23 by 11 frames
    // the full 24 by 12 pixmap and keeps White visible.
    painter.drawRect(0, 0, 23, 11);
    return QIcon(pixmap);
}

// Stored heights are pixels at 96 dpi; the list shows points.
int pointsOf(int32_t height)
{
    // The sign is dropped, as a LOGFONT height may be negative: -16 gives 16 * 72 / 96 = 12
    // points. A height of 0 has no size to show and becomes 10.
    const int points = int(std::lround(std::abs(height) * 72.0 / platform::kLogPixelsY));
    return points > 0 ? points : 10;
}

}  // namespace

XDialogPrintFont::XDialogPrintFont(const platform::LOGFONTW& font, uint32_t color, QWidget* parent)
    : QDialog(parent),
      m_face(new QFontComboBox(this)),
      m_style(new QComboBox(this)),
      m_size(new QComboBox(this)),
      m_strikeOut(new QCheckBox(QStringLiteral("Stri&keout"), this)),
      m_underline(new QCheckBox(QStringLiteral("&Underline"), this)),
      m_color(new QComboBox(this)),
      m_sample(new QLabel(QStringLiteral("AaBbYyZz"), this))
{
    setWindowTitle(QStringLiteral("Font"));
    m_face->setObjectName(QStringLiteral("face"));
    m_style->setObjectName(QStringLiteral("style"));
    m_size->setObjectName(QStringLiteral("size"));
    m_strikeOut->setObjectName(QStringLiteral("strikeOut"));
    m_underline->setObjectName(QStringLiteral("underline"));
    m_color->setObjectName(QStringLiteral("color"));

    m_face->setFontFilters(QFontComboBox::ScalableFonts);
    m_face->setEditable(false);
    m_style->addItems(kStyles);
    m_size->setEditable(true);
    // Limits typing to whole numbers up to 999, but the field can still be empty while it is
    // edited, which Font() has to cope with.
    m_size->setValidator(new QIntValidator(1, 999, m_size));
    for (const int size : kSizes)
        m_size->addItem(QString::number(size));
    for (const NamedColor& entry : kColors)
        m_color->addItem(swatch(entry.colorref), QString::fromLatin1(entry.name), entry.colorref);

    // The controls get their start values before any signal is connected, so the sample is not
    // redrawn for each of them.
    m_face->setCurrentFont(platform::toQFont(font));
    // Bold counts 2 and italic 1, so bold italic is row 3 of kStyles. Weights below FW_BOLD all
    // show as not bold, and Font() returns them as normal weight.
    m_style->setCurrentIndex((font.lfWeight >= platform::FW_BOLD ? 2 : 0) + (font.lfItalic ? 1 : 0));
    m_size->setEditText(QString::number(pointsOf(font.lfHeight)));
    m_strikeOut->setChecked(font.lfStrikeOut != 0);
    m_underline->setChecked(font.lfUnderline != 0);
    // The colour itself is the item's data, so the lookup does not depend on the names.
    int colorIndex = m_color->findData(color);
    if (colorIndex < 0) {
        // A colour chosen elsewhere stays choosable.
        m_color->addItem(swatch(color), QStringLiteral("Custom"), color);
        colorIndex = m_color->count() - 1;
    }
    m_color->setCurrentIndex(colorIndex);

    auto* choice = new QGridLayout;
    // Puts a label in row 0 and its field below it in row 1. The buddy link lets the label's
    // underlined letter move the focus to the field.
    const auto labelled = [this, choice](const QString& text, QWidget* field, int column) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        choice->addWidget(label, 0, column);
        choice->addWidget(field, 1, column);
    };
    labelled(QStringLiteral("&Font:"), m_face, 0);
    labelled(QStringLiteral("Font st&yle:"), m_style, 1);
    labelled(QStringLiteral("&Size:"), m_size, 2);
    choice->setColumnStretch(0, 3);
    choice->setColumnStretch(1, 2);
    choice->setColumnStretch(2, 1);

    auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(m_strikeOut);
    effectsLayout->addWidget(m_underline);
    auto* colorLabel = new QLabel(QStringLiteral("&Color:"), effects);
    colorLabel->setBuddy(m_color);
    effectsLayout->addWidget(colorLabel);
    effectsLayout->addWidget(m_color);
    effectsLayout->addStretch();

    auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumSize(160, 60);
    sampleLayout->addWidget(m_sample);

    auto* lower = new QHBoxLayout;
    lower->addWidget(effects);
    lower->addWidget(sampleBox, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(lower);
    layout->addWidget(buttons);

    connect(m_face, &QFontComboBox::currentFontChanged, this, &XDialogPrintFont::showSample);
    connect(m_style, &QComboBox::currentIndexChanged, this, &XDialogPrintFont::showSample);
    connect(m_size, &QComboBox::currentTextChanged, this, &XDialogPrintFont::showSample);
    connect(m_strikeOut, &QCheckBox::toggled, this, &XDialogPrintFont::showSample);
    connect(m_underline, &QCheckBox::toggled, this, &XDialogPrintFont::showSample);
    connect(m_color, &QComboBox::currentIndexChanged, this, &XDialogPrintFont::showSample);
    // Nothing has fired the signals yet, so the first sample is drawn by hand.
    showSample();
}

// Takes the face from its box and sets size, weight, slant and effects over it, so these come from
// the other controls alone.
platform::LOGFONTW XDialogPrintFont::Font() const
{
    QFont font = m_face->currentFont();
    // Empty text converts to 0, which is raised to 1 so that the pixel size below stays valid.
    const int points = std::max(1, m_size->currentText().toInt());
    // The reverse of pointsOf(): 12 points give 16 pixels. Rounding survives the way back: 11
    // points give 15 pixels, and 15 pixels show as 11 points again.
    font.setPixelSize(int(std::lround(points * platform::kLogPixelsY / 72.0)));
    font.setWeight(m_style->currentIndex() >= 2 ? QFont::Bold : QFont::Normal);
    // Odd rows, 1 and 3, are the italic ones.
    font.setItalic(m_style->currentIndex() % 2 == 1);
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeOut->isChecked());
    return platform::logFontFromQFont(font);
}

uint32_t XDialogPrintFont::Color() const
{
    // Also right for the Custom item, whose data is the colour passed in.
    return m_color->currentData().toUInt();
}

void XDialogPrintFont::showSample()
{
    // Goes through the stored form rather than the raw controls, so rounding to whole pixels shows
    // in the sample too.
    m_sample->setFont(platform::toQFont(Font()));
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, toQColor(Color()));
    m_sample->setPalette(palette);
}

bool ChoosePrintFont(QWidget* parent, platform::LOGFONTW& font, uint32_t& color)
{
    XDialogPrintFont dialog(font, color, parent);
    if (RunPrintDialog(dialog) != QDialog::Accepted)
        return false;
    // The dialog object is still alive after it closes, so its controls can be read here. On
    // Cancel both references keep their old values.
    font = dialog.Font();
    color = dialog.Color();
    return true;
}
