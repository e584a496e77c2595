#include "annotation/AnnotationClasses.h"
#include "platform/framework/Archive.h"

#include <cstdint>
#include <exception>

// Reads an object list from any bytes, the last byte choosing the document
// version. A list that reads must write and read back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = (RegisterAnnotationClasses(), true);
    (void)registered;
    if (size < 1)
        return 0;
    platform::Archive in(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size - 1)));
    in.setDocumentVersion(data[size - 1] % 8);
    CDrawableArray list;
    try {
        list.Serialize(in);
    } catch (const std::exception&) {
        return 0;
    }

    platform::Archive out;
    out.setDocumentVersion(7);
    list.Serialize(out);
    platform::Archive again(out.bytes());
    again.setDocumentVersion(7);
    CDrawableArray copy;
    copy.Serialize(again);
    platform::Archive outAgain;
    outAgain.setDocumentVersion(7);
    copy.Serialize(outAgain);
    if (outAgain.bytes() != out.bytes() || again.remaining() != 0)
        __builtin_trap();
    return 0;
}
