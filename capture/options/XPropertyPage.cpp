/*
 * Builds the shared page base, which just keeps the caption.
 */
#include "capture/options/XPropertyPage.h"

XPropertyPage::XPropertyPage(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {}
