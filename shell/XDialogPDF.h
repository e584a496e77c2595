#pragma once

#include "platform/core/Geometry.h"
#include "settings/PdfSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;
class XImage;

// "PDF": paper, orientation, scale, fit and centring of a picture saved as a
// one-page PDF, with a preview of the page. The caller hands in the picture
// and the PDF settings and takes the five page options after OK.
class XDialogPDF : public QDialog {
    Q_OBJECT
public:
    XDialogPDF(XImage& image, const PdfSettings& settings, QWidget* parent = nullptr);
    ~XDialogPDF() override;

    // The settings handed in with orientation, scale, paper, centre and fit as chosen.
    PdfSettings values() const;

    QComboBox* orientationList() const { return m_orientationList; }
    QComboBox* paperList() const { return m_paperList; }
    QSpinBox* scaleEdit() const { return m_scaleEdit; }
    QCheckBox* fitBox() const { return m_fitBox; }
    QCheckBox* centerBox() const { return m_centerBox; }

    // The picture in points, and where the preview puts it (preview pixels).
    float imageWidthPoints() const { return m_fImageWidth; }
    float imageHeightPoints() const { return m_fImageHeight; }
    platform::Rect previewImageRect() const;
    // The page of the current orientation in preview pixels.
    const platform::Rect& pageRect() const;
    int leftMarginPixels() const { return m_nLeftMargin; }
    int topMarginPixels() const { return m_nTopMargin; }

    void LayoutPreviewPage();
    void ComputeFitScale();
    void ComputePreviewImageSize();
    void PlacePreviewImage();
    // Fits the scale when asked or when the picture would not fit the page,
    // then places the picture: what the preview shows next.
    void UpdatePreview();
    void DrawPreview(QPainter& painter);

    void OnLayoutOptionChanged();
    void OnFitToPage();
    void OnPaperChanged();

private:
    class Preview;
    void ReadControls();

    XImage& m_image;
    PdfSettings m_settings;
    float m_fPageWidth = 0;
    float m_fPageHeight = 0;
    float m_fPreviewFactor = 0;
    float m_fImageWidth = 0;
    float m_fImageHeight = 0;
    int m_nSide = 0;
    platform::Rect m_portraitPage;
    platform::Rect m_landscapePage;
    int m_nLeftMargin = 0;
    int m_nTopMargin = 0;
    int m_nImageX = 0;
    int m_nImageY = 0;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    Preview* m_preview = nullptr;
    QComboBox* m_orientationList = nullptr;
    QComboBox* m_paperList = nullptr;
    QSpinBox* m_scaleEdit = nullptr;
    QCheckBox* m_fitBox = nullptr;
    QCheckBox* m_centerBox = nullptr;
};

// Runs the PDF options for the picture: 1 after OK, which takes the five page
// options over and writes group PDF; 0 after Cancel, which changes nothing.
int EditPdfOptions(XImage& image, QWidget* parent);
