/*
 * Builds the About box in its constructor and wires its two extra buttons: the link opens the
 * user's guide, and Credit shows the library list in a message box. Neither closes the dialog; OK
 * does.
 */
#include "shell/XDialogAbout.h"

#include "platform/core/MessageService.h"
#include "shell/UserGuide.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 32;

}  // namespace

XDialogAbout::XDialogAbout(QWidget* parent)
    : QDialog(parent), m_link(new QPushButton(tr("Quorvane User's Guide"))), m_credit(new QPushButton(tr("Credit")))
{
    setWindowTitle(tr("About Quorvane"));

    // The widgets start without a parent; once their layouts are set on the dialog it owns and
    // deletes them.
    auto* icon = new QLabel;
    icon->setPixmap(QApplication::windowIcon().pixmap(kIconSize, kIconSize));
    auto* texts = new QVBoxLayout;
    for (const QString& line :
         {tr("Quorvane"), tr("Version 10.1.0"), tr("Copyright \u00A9 Zelmo. All rights reserved."),
          tr("A screen capture and annotation suite for the X11 desktop.")})
        texts->addWidget(new QLabel(line));
    // A flat button with a hand cursor looks like a link but keeps a button's keyboard focus and
    // clicked signal.
    m_link->setFlat(true);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setObjectName(QStringLiteral("link"));
    texts->addWidget(m_link, 0, Qt::AlignLeft);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    m_credit->setObjectName(QStringLiteral("credit"));
    // The action role emits neither accepted nor rejected, so the dialog stays open behind the
    // credit.
    buttons->addButton(m_credit, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_credit, &QPushButton::clicked, this, [this] { OnCredit(); });
    connect(m_link, &QPushButton::clicked, this, [] { OpenUserGuide(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

QString XDialogAbout::CreditText()
{
    // Adjacent literals join into one string, so the whole list is translated as a single message.
    return tr(
        "Quorvane is built on these libraries:\n\n"
        "Qt 6, under the GNU Lesser General Public License version 3.\n"
        "ImageMagick, under the ImageMagick License.\n"
        "libpng, under the PNG Reference Library License.\n"
        "libjpeg-turbo, under the IJG License and the modified BSD License.\n"
        "zlib, under the zlib License.\n"
        "libharu, under the zlib/libpng License.");
}

void XDialogAbout::OnCredit()
{
    platform::messageBox(CreditText(), platform::MB_OK);
}
