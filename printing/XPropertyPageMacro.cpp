/*
 * Shows a fixed list of macro descriptions as labels, with a button below that runs
 * ID_SETTINGS_CLOCK through the command registry. The page only describes the macros: it expands
 * none and holds no settings. The registry is borrowed, not owned.
 */
#include "printing/XPropertyPageMacro.h"

#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An entry gives both spellings of one macro and becomes one label, in this order. The text is
// converted as Latin-1, so a character outside that set would show wrongly.
constexpr const char* kLines[] = {
    "$pdate or $printdate: print date",
    "$ptime or $printtime: print time",
    "$fdate or $filedate: file save date",
    "$ftime or $filetime: file save time",
    "$res or $resolution: image dimension",
    "$fname or $filename: image file name or capture type",
    "$path or $pathname: image file name with full path",
};

}  // namespace

XPropertyPageMacro::XPropertyPageMacro(platform::CommandRegistry* commands, QWidget* parent)
    : QWidget(parent), m_pCommands(commands)
{
    setWindowTitle(QStringLiteral("Macros"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Available macros for notepad, header and footer:"), this));
    auto* list = new QVBoxLayout;
    list->setContentsMargins(16, 4, 0, 4);
    for (const char* line : kLines)
        list->addWidget(new QLabel(QString::fromLatin1(line), this));
    layout->addLayout(list);

    auto* format = new QPushButton(QStringLiteral(" Set Date/Time Format"), this);
    format->setObjectName(QStringLiteral("dateTimeFormat"));
    auto* row = new QHBoxLayout;
    row->addWidget(format);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    // The registry pointer is used at click time, so a registry that is given must outlive the
    // page.
    connect(format, &QPushButton::clicked, this, [this] {
        if (m_pCommands)
            m_pCommands->execute(ID_SETTINGS_CLOCK);
    });
}
