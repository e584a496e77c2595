#pragma once

// What the shared pages and the alignment boxes ask of the preview of the
// sheet they sit in. Each sheet registers its preview for as long as it is
// open: a page finds it by the kind of sheet it was built for.
class PrintPreviewLink {
public:
    virtual ~PrintPreviewLink() = default;
    virtual void InvalidatePreview() = 0;
    // Only the band's rectangle is repainted.
    virtual void RedrawHeaderBand() = 0;
    virtual void RedrawFooterBand() = 0;
};

// The open print-one (printAll false) or print-all preview; null when none.
PrintPreviewLink* OpenPrintPreview(bool printAll);

// Registers a sheet's preview while it lives.
class OpenPrintPreviewRegistration {
public:
    OpenPrintPreviewRegistration(bool printAll, PrintPreviewLink& preview);
    ~OpenPrintPreviewRegistration();
    OpenPrintPreviewRegistration(const OpenPrintPreviewRegistration&) = delete;
    OpenPrintPreviewRegistration& operator=(const OpenPrintPreviewRegistration&) = delete;

private:
    bool m_bPrintAll;
    PrintPreviewLink* m_pPrevious;
};
