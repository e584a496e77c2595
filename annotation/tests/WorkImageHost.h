#pragma once

#include "annotation/ImgEditDoc.h"
#include "annotation/NullDocumentHost.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"

#include <memory>

// The application's hand-back of the work image, done on the document as the
// shell wires it: the work image becomes the document's new contents, and My
// Work takes them in when asked to. It counts what it was handed.
class WorkImageHost : public NullDocumentHost {
public:
    explicit WorkImageHost(CImgEditDoc& doc) : m_doc(doc), m_installed(g_DocumentHost, *this) {}

    int shown = 0;
    // The title id of the last work image, as it arrived.
    int titleId = 0;
    int lastDepth = 0;
    int confirmations = 0;
    bool myWorkTakesResults = false;

    void ShowWorkImageInEditor() override
    {
        ++shown;
        std::unique_ptr<XImage> work = TakeCaptureImage();
        titleId = work->m_nTitleId;
        work->InitInfo();
        lastDepth = work->m_nBitsPerPixel;
        work->CreateDDB();
        m_doc.NewFromBitmap(work->GetDDB(), work->m_strTitle, work->m_nXResolution,
                            CImgEditDoc::Replace::WorkImageRoundTrip);
        AddResult();
    }
    void ApplyWorkImageResult() override
    {
        XImage& work = *g_pCaptureImage;
        if (!work.HasDIB()) {
            platform::messageBox(uint32_t(work.m_nErrorId));
            return;
        }
        if (work.m_pBitmap || work.BitmapFromDIB())
            ShowWorkImageInEditor();
    }
    // As a capture arrives: its own question about unsaved changes included.
    void ShowCaptureInEditor() override
    {
        std::unique_ptr<XImage> picture = TakeCaptureImage();
        picture->InitInfo();
        lastDepth = picture->m_nBitsPerPixel;
        m_doc.NewFromPixels(reinterpret_cast<const uint32_t*>(picture->m_hDibBits.data()), picture->m_nWidth,
                            picture->m_nHeight, picture->m_strTitle, picture->m_nXResolution);
        AddResult();
    }
    bool ConfirmSaveChanges(const QString&) override
    {
        ++confirmations;
        return false;
    }

private:
    void AddResult()
    {
        if (myWorkTakesResults) {
            m_doc.m_myWorkEntry = 7;
            m_doc.SetModifiedFlag(false);
        }
    }
    CImgEditDoc& m_doc;
    platform::WireInstallation<DocumentHost> m_installed;
};
