/*
 * Builds and runs one page for either band; the band given at construction decides which texts,
 * flag, font and colour it works on. The controls start from g_PrintSettings, and edits of the
 * texts and the check box go only into the page's own members, to be read through its getters. The
 * font and its colour take another path: they are handled in g_PrintSettings itself and saved to
 * the store. An accepted change of either kind ends in redrawBand.
 */
#include "printing/XPropertyPageHeaderFooter.h"

#include "printing/PrintPreviewLink.h"
#include "printing/PrintSettings.h"
#include "printing/XDialogPrintFont.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

XPropertyPageHeaderFooter::XPropertyPageHeaderFooter(Band band, bool printAll, platform::SettingsStore& store,
                                                     QWidget* parent)
    : QWidget(parent),
      m_band(band),
      m_bPrintAll(printAll),
      m_store(store),
      m_withImage(new QCheckBox(QStringLiteral("&Print with image"), this)),
      m_left(new QLineEdit(this)),
      m_center(new QLineEdit(this)),
      m_right(new QLineEdit(this)),
      m_font(new QPushButton(QStringLiteral("&Font"), this))
{
    const bool header = band == Band::Header;
    setWindowTitle(header ? QStringLiteral("Header") : QStringLiteral("Footer"));
    const PrintOneSettings& printOne = g_PrintSettings.printOne;
    const HeaderFooterTexts& texts = g_PrintSettings.headerFooter;
    // Any nonzero stored value counts as on.
    m_bWithImage = (header ? printOne.headerWithImage : printOne.footerWithImage) != 0;
    m_strLeft = header ? texts.headerLeft : texts.footerLeft;
    m_strCenter = header ? texts.headerCenter : texts.footerCenter;
    m_strRight = header ? texts.headerRight : texts.footerRight;

    m_withImage->setObjectName(QStringLiteral("withImage"));
    m_left->setObjectName(QStringLiteral("left"));
    m_center->setObjectName(QStringLiteral("center"));
    m_right->setObjectName(QStringLiteral("right"));
    m_font->setObjectName(QStringLiteral("font"));
    // The check box gets its state before toggled is connected below, so opening the page asks for
    // no redraw; the font button therefore has to be enabled or disabled by hand here.
    m_withImage->setChecked(m_bWithImage);
    m_font->setEnabled(m_bWithImage);
    m_left->setText(m_strLeft);
    m_center->setText(m_strCenter);
    m_right->setText(m_strRight);

    auto* textsBox = new QGroupBox(header ? QStringLiteral("Header text") : QStringLiteral("Footer text"), this);
    auto* form = new QFormLayout(textsBox);
    form->addRow(QStringLiteral("&Left:"), m_left);
    form->addRow(QStringLiteral("&Center:"), m_center);
    form->addRow(QStringLiteral("&Right:"), m_right);

    auto* top = new QHBoxLayout;
    top->addWidget(m_withImage);
    top->addStretch();
    top->addWidget(m_font);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(textsBox);
    layout->addStretch();

    // textEdited reports the user's edits and not setText. One slot serves the three edits by
    // reading them all again, so it need not know which one changed.
    for (QLineEdit* edit : {m_left, m_center, m_right})
        connect(edit, &QLineEdit::textEdited, this, &XPropertyPageHeaderFooter::readTexts);
    connect(m_withImage, &QCheckBox::toggled, this, &XPropertyPageHeaderFooter::withImageToggled);
    connect(m_font, &QPushButton::clicked, this, &XPropertyPageHeaderFooter::chooseFont);
}

void XPropertyPageHeaderFooter::readTexts()
{
    m_strLeft = m_left->text();
    m_strCenter = m_center->text();
    m_strRight = m_right->text();
    redrawBand();
}

void XPropertyPageHeaderFooter::withImageToggled(bool on)
{
    m_bWithImage = on;
    m_font->setEnabled(on);
    redrawBand();
}

void XPropertyPageHeaderFooter::chooseFont()
{
    const bool header = m_band == Band::Header;
    PrintSettings& settings = g_PrintSettings;
    // These are references into the global settings: the save calls below take only the store, so
    // the page holds no font of its own to pass them.
    platform::LOGFONTW& font = header ? settings.headerFont : settings.footerFont;
    uint32_t& color = header ? settings.colors.headerColor : settings.colors.footerColor;
    if (!ChoosePrintFont(this, font, color))
        return;
    if (header)
        SaveHeaderFont(m_store);
    else
        SaveFooterFont(m_store);
    // Colours have a save call of their own, the same one for both bands.
    SavePrintFontColors(m_store);
    redrawBand();
}

void XPropertyPageHeaderFooter::redrawBand()
{
    // The preview is asked for at each redraw and no pointer is kept, so the page works the same
    // when there is no preview to redraw.
    PrintPreviewLink* preview = OpenPrintPreview(m_bPrintAll);
    if (!preview)
        return;
    if (m_band == Band::Header)
        preview->RedrawHeaderBand();
    else
        preview->RedrawFooterBand();
}
