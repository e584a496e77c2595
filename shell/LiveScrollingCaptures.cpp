/*
 * Passes each step of the two scrolling captures to the capture functions, giving all of them the
 * same environment and sources. The sources are held by reference, so they must outlive this
 * object.
 */
#include "shell/LiveScrollingCaptures.h"

#include "capture/DocumentCapture.h"
#include "capture/InteractiveCapture.h"

void LiveScrollingCaptures::StartDocument()
{
    StartDocumentCapture(m_environment, m_sources);
}

void LiveScrollingCaptures::DocumentTick()
{
    DocumentCaptureTick(m_environment, m_sources);
}

void LiveScrollingCaptures::FinishDocument()
{
    FinishDocumentCapture(false, m_environment, m_sources);
}

void LiveScrollingCaptures::StartInteractive()
{
    StartInteractiveCapture(m_environment, m_sources);
}

void LiveScrollingCaptures::AddInteractiveTile()
{
    AddInteractiveCaptureTile(m_environment, m_sources);
}

void LiveScrollingCaptures::FinishInteractive()
{
    FinishInteractiveCapture(m_environment, m_sources);
}
