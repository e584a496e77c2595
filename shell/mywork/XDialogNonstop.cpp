/*
 * Shows a progress bar without a percentage; it moves only when its caller sets a position.
 */
#include "shell/mywork/XDialogNonstop.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

XDialogNonstop::XDialogNonstop(QWidget* parent) : QDialog(parent), m_progress(new QProgressBar(this))
{
    setWindowTitle(tr("My Work Folder"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Moving files, please wait..."), this));
    m_progress->setTextVisible(false);
    m_progress->setMinimumWidth(260);
    layout->addWidget(m_progress);
}

void XDialogNonstop::SetProgressRange(int count)
{
    // Setting the range also puts the bar back to 0, so positions are set after it.
    m_progress->setRange(0, count);
    m_progress->setValue(0);
}

void XDialogNonstop::SetProgress(int position)
{
    m_progress->setValue(position);
}
