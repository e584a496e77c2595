/*
 * Declares a plain, display-only view of the document. Changes that affect the picture all lead to
 * SetBufferDirty, while selection, text editing and scroll requests do nothing.
 */
#pragma once

#include "annotation/DocumentLinks.h"

#include <QScrollArea>

class CImgEditDoc;
class QLabel;

// Shows the document's flattened picture at its own size: the window's
// middle until the editor view takes its place.
class DocumentPictureView : public QScrollArea, public DocumentView {
    Q_OBJECT
public:
    explicit DocumentPictureView(CImgEditDoc& document, QWidget* parent = nullptr);
    ~DocumentPictureView() override;

    // The zoom is fixed at 1, which is why DocumentToClient can return points unchanged.
    float GetZoom() const override { return 1.0f; }
    platform::Point DocumentToClient(platform::Point pt) const override { return pt; }
    void RecalcLayout() override { SetBufferDirty(); }
    void InitForNewImage() override { SetBufferDirty(); }
    void ResetView() override {}
    void SetBufferDirty() override;
    void SelectNewObject(CDrawable*) override { SetBufferDirty(); }
    void ClearSelection() override {}
    void EndTextEditing() override {}
    void PostRefreshObjects() override { SetBufferDirty(); }
    platform::Point GetScrollOrigin() const override { return {}; }
    void SetScrollOrigin(platform::Point) override {}

private:
    // Must outlive the view, whose destructor still uses it.
    CImgEditDoc& m_document;
    // Owned through Qt's parent relationship, so it needs no delete here.
    QLabel* m_picture;
};
