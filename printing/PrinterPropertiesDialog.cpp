/*
 * Offers a printer's capabilities in four combo boxes and turns the choices back into a device
 * mode. The constructor fills the boxes and preselects what the given mode holds; result() starts
 * from a copy of that mode, so settings without a box pass through unchanged. The runner writes to
 * the caller's mode only after OK.
 */
#include "printing/PrinterPropertiesDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace {

// A value the box does not offer leaves the first item selected: a two-sided mode on a printer
// without duplex shows One-sided, and result() then returns that.
void select(QComboBox* box, const QVariant& value)
{
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}

}  // namespace

PrinterPropertiesDialog::PrinterPropertiesDialog(QWidget* parent, const platform::PrinterCapabilities& caps,
                                                 const platform::DevMode& mode)
    : QDialog(parent),
      m_caps(caps),
      m_mode(mode),
      m_media(new QComboBox(this)),
      m_duplex(new QComboBox(this)),
      m_color(new QComboBox(this)),
      m_resolution(new QComboBox(this))
{
    setWindowTitle(tr("%1 Properties").arg(mode.printerName));
    for (int i = 0; i < caps.media.size(); ++i)
        m_media->addItem(caps.media[i].name, i);
    // An unknown paper name gives -1, raised to row 0. With no media the box stays at -1, which
    // result() tests for.
    m_media->setCurrentIndex(std::max(0, m_media->findText(mode.mediaName)));

    m_duplex->addItem(tr("One-sided"), int(platform::DMDUP_SIMPLEX));
    if (caps.duplex) {
        m_duplex->addItem(tr("Two-sided, long edge"), int(platform::DMDUP_VERTICAL));
        m_duplex->addItem(tr("Two-sided, short edge"), int(platform::DMDUP_HORIZONTAL));
    }
    select(m_duplex, int(mode.duplex));

    m_color->addItem(tr("Grayscale"), int(platform::DMCOLOR_MONOCHROME));
    if (caps.color)
        m_color->addItem(tr("Color"), int(platform::DMCOLOR_COLOR));
    select(m_color, int(mode.color));

    // Named resolutions and plain dpi numbers go into the same field of the mode, so each item's
    // data is the number to store.
    m_resolution->addItem(tr("Default"), int(platform::DMRES_DEFAULT));
    m_resolution->addItem(tr("Highest"), int(platform::DMRES_HIGH));
    for (int16_t dpi : caps.resolutions)
        m_resolution->addItem(tr("%1 dpi").arg(dpi), int(dpi));
    select(m_resolution, int(mode.resolution));

    auto* form = new QFormLayout(this);
    form->addRow(tr("Paper size:"), m_media);
    form->addRow(tr("Print on both sides:"), m_duplex);
    form->addRow(tr("Color:"), m_color);
    form->addRow(tr("Resolution:"), m_resolution);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

platform::DevMode PrinterPropertiesDialog::result() const
{
    platform::DevMode mode = m_mode;
    if (m_media->currentIndex() >= 0) {
        const platform::PrinterCapabilities::Media& media = m_caps.media[m_media->currentData().toInt()];
        // The paper's dimensions are replaced only together with its name, so confirming the same
        // paper keeps the measurements the mode came with.
        if (media.name != mode.mediaName) {
            mode.mediaName = media.name;
            mode.paperWidth = media.width;
            mode.paperLength = media.length;
        }
    }
    mode.duplex = int16_t(m_duplex->currentData().toInt());
    mode.color = int16_t(m_color->currentData().toInt());
    mode.resolution = int16_t(m_resolution->currentData().toInt());
    return mode;
}

bool RunPrinterPropertiesDialog(QWidget* parent, const platform::PrinterCapabilities& caps, platform::DevMode& mode)
{
    PrinterPropertiesDialog dialog(parent, caps, mode);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    mode = dialog.result();
    return true;
}
