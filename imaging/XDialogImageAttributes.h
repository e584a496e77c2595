#pragma once

#include <QDialog>

class QLabel;
class XImage;

// Shows an image's file date and time, size, colour count and resolutions,
// and changes its resolution. The dialog never touches a document: after it
// closes, a caller whose image belongs to one gives the document the image's
// new horizontal resolution when m_bResolutionChanged is set.
class XDialogImageAttributes : public QDialog {
public:
    explicit XDialogImageAttributes(XImage* image, QWidget* parent = nullptr);

    XImage* m_pImage;
    bool m_bResolutionChanged = false;

private:
    void onChangeResolution();
    void showResolutions();

    QLabel* m_horzResolution;
    QLabel* m_vertResolution;
};
