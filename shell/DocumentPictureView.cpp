/*
 * Registers itself as the document's view and redraws the flattened picture in a label whenever
 * the document reports a change.
 */
#include "shell/DocumentPictureView.h"

#include "annotation/ImgEditDoc.h"

#include <QLabel>
#include <QTimer>

DocumentPictureView::DocumentPictureView(CImgEditDoc& document, QWidget* parent)
    : QScrollArea(parent), m_document(document), m_picture(new QLabel(this))
{
    m_picture->setAlignment(Qt::AlignCenter);
    setWidget(m_picture);
    setWidgetResizable(true);
    m_document.SetView(this);
}

DocumentPictureView::~DocumentPictureView()
{
    // Another view may have registered since; clearing the link then would cut that one off.
    if (m_document.GetView() == this)
        m_document.SetView(nullptr);
}

void DocumentPictureView::SetBufferDirty()
{
    // The document finishes its change first; draw once it is whole.
    QTimer::singleShot(0, this, [this] {
        // A document without contents yields no picture, which clears the label.
        const std::unique_ptr<QImage> picture =
            m_document.m_hasContents ? m_document.FlattenToBitmap() : std::unique_ptr<QImage>();
        m_picture->setPixmap(picture ? QPixmap::fromImage(*picture) : QPixmap());
    });
}
