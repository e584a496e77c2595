#include "shell/XDialogAbout.h"

#include "platform/core/MessageService.h"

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

XDialogAbout::XDialogAbout(QWidget* parent) : QDialog(parent), m_credit(new QPushButton(tr("Credit")))
{
    setWindowTitle(tr("About Quorvane"));

    auto* icon = new QLabel;
    icon->setPixmap(QApplication::windowIcon().pixmap(kIconSize, kIconSize));
    auto* texts = new QVBoxLayout;
    for (const QString& line :
         {tr("Quorvane for Windows"), tr("Version 10.1.0"), tr("Copyright \u00A9 Zelmo. All rights reserved.")})
        texts->addWidget(new QLabel(line));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    m_credit->setObjectName(QStringLiteral("credit"));
    buttons->addButton(m_credit, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_credit, &QPushButton::clicked, this, [this] { OnCredit(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

void XDialogAbout::OnCredit()
{
    platform::messageBox(tr("Quorvane reads and writes pictures with ImageMagick, libpng and libjpeg-turbo, and "
                            "writes PDF files with libHaru."),
                         platform::MB_OK);
}
