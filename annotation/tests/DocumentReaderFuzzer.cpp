#include "annotation/AnnotationClasses.h"
#include "annotation/ImgEditDoc.h"
#include "platform/core/MessageService.h"
#include "platform/framework/Archive.h"

#include <cstdint>
#include <exception>

namespace {

// Refusals show messages; the fuzzer answers them all at once.
class SilentMessages : public platform::MessageService {
public:
    int show(const platform::MessageRequest& request) override { return platform::defaultMessageAnswer(request.type); }
};

}  // namespace

// Reads a whole document from any bytes; what reads must write and read
// back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentMessages messages;
    static const bool ready = (RegisterAnnotationClasses(), platform::setMessageService(&messages), true);
    (void)ready;
    CImgEditDoc doc;
    platform::Archive in(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        doc.Serialize(in);
    } catch (const std::exception&) {
        return 0;
    }
    if (doc.m_loadFailed)
        return 0;
    platform::Archive out;
    doc.Serialize(out);
    CImgEditDoc copy;
    platform::Archive again(out.bytes());
    copy.Serialize(again);
    platform::Archive outAgain;
    copy.Serialize(outAgain);
    if (outAgain.bytes() != out.bytes())
        __builtin_trap();
    return 0;
}
