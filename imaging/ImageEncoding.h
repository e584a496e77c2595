#pragma once

#include <QByteArray>

#include <functional>

// The bytes of a picture file, or the id of the message that says why they
// could not be made.
struct EncodedImage {
    QByteArray bytes;
    int errorId = 0;
};

// Writing an image as one type, cut where the image stops being touched:
// making it changes the image (its DIB or bitmap is made when missing), its
// encode() only reads the pixels where they lie, so it may run on any
// thread while the image stays alive and unchanged. A refusal known up
// front has no encode().
struct ImageEncoding {
    int errorId = 0;
    std::function<EncodedImage()> encode;

    EncodedImage run() const { return encode ? encode() : EncodedImage{{}, errorId}; }
};

// A file made earlier for one type from a picture that has not changed
// since, written as it is when the picture is saved as that type instead of
// being made again (the size report keeps its GIF, the slowest to make).
// Without bytes it stands for nothing.
struct PreparedFile {
    int type = -1;
    QByteArray bytes;

    bool isFor(int fileType) const { return fileType == type && !bytes.isEmpty(); }
};
