#pragma once

#include "platform/core/Geometry.h"

#include <QPointer>
#include <QString>

#include <functional>

class CImgEditDoc;
class CImgEditView;
class DocumentHost;
class QDialog;
class XImage;

namespace platform {
class CommandRegistry;
}

// The document's commands on the picture as a whole: the file commands, the
// reports and the image operations. An operation flattens the document,
// changes the flattened picture and hands the result back through the
// document host, which makes it the new contents as one locked picture; the
// annotations become pixels and the edit history starts afresh with one
// entry that brings the document before the operation back.
class DocImageCommands {
public:
    // How the commands ask the user; tests answer without waiting.
    struct Prompts {
        // True when the dialog was accepted.
        std::function<bool(QDialog& dialog)> runDialog;
        // The save dialog proposing a name; true with the chosen path.
        std::function<bool(QString& path, const QString& proposed)> askSavePath;
    };

    DocImageCommands(CImgEditDoc& document, CImgEditView& view);
    ~DocImageCommands();
    DocImageCommands(const DocImageCommands&) = delete;
    DocImageCommands& operator=(const DocImageCommands&) = delete;

    // Binds the commands and their update rules; they leave the registry
    // with this object.
    void Register(platform::CommandRegistry& registry);
    void SetPrompts(Prompts prompts);

    // --- File commands and reports (DocImageCommands.cpp) ---------------
    // A lone canvas of the size the new-image dialog asks for.
    void OnFileNew();
    void OnFileSaveAs();
    void OnPrint();
    void OnPrintAll();
    void OnImageAttributes();
    void OnCopyToClipboard();
    void OnFullScreenView();
    void OnChangeResolution();
    void OnCountColors();
    void OnCompareSave();
    void OnClearAnnotations();
    void OnClear();

    // --- Image operations (DocImageOperations.cpp) --------------------
    void OnScale();
    void OnFlipHorizontal();
    void OnFlipVertical();
    void OnRotateLeft();
    void OnRotateRight();
    void OnApplyEffects();
    void OnBlackWhite();
    void OnGrayscale();
    void OnInvert();
    void OnReduceColors();
    void OnMergeObjects();
    // The colour reduction of a flattened picture with its DIB, by its
    // depth and colour count.
    void ReduceColors(XImage& image);

    // The Scale dialog's answer as a size: percent of the picture's size
    // (integer division) or pixels.
    static platform::Size ScaledSize(int width, int height, int scaleType, int horizontal, int vertical);
    // The name Compare Save proposes: the image's title, without its
    // extension when the title is a path, with the extension of the type.
    static QString CompareSaveName(const XImage& image, int type);

private:
    bool RunDialog(QDialog& dialog);
    // Flattens the document into the work image, emptied first; false when
    // there is nothing to flatten.
    bool FlattenIntoWorkImage();
    // The work-image operations: the work image's picture replaced by what
    // change makes of it, titled by nameId, then handed back.
    void ChangeWorkImage(int nameId, const std::function<bool(XImage& work)>& change);
    // Runs a hand-back of the host. Results that My Work did not take in on
    // the way leave the document modified, so closing it asks.
    void HandBack(void (DocumentHost::*handBack)());
    bool IsEditingCalloutText() const;

    CImgEditDoc& m_document;
    CImgEditView& m_view;
    Prompts m_prompts;
    QPointer<platform::CommandRegistry> m_registry;
};
