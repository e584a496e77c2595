#include "imaging/PackedRichText.h"

#include "platform/core/Compression.h"
#include "platform/core/LittleEndian.h"
#include "platform/richtext/RichTextEdit.h"

#include <QApplication>

#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<platform::RichTextEdit> g_edit;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "packed_rich_text_fuzzer";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    g_edit = std::make_unique<platform::RichTextEdit>();
    return 0;
}

// Input: a mode byte, the stated unpacked length (int32, little-endian) and
// the block. Mode bit 0 picks the narrow reader; with bit 1 the block is
// deflated first, so the font and RTF checks behind the inflate are reached
// as often as the stream checks themselves.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    const auto* bytes = reinterpret_cast<const char*>(data);
    const uint8_t mode = data[0];
    int64_t unpacked = platform::readLE<int32_t>(bytes + 1);
    QByteArray block(bytes + 5, qsizetype(size - 5));
    if (mode & 2) {
        // The stated length is taken as an offset from the true one.
        unpacked = block.size() + (unpacked % 4);
        block = platform::DeflateBuffer(block).value_or(QByteArray());
    }
    platform::LOGFONTW font;
    if (mode & 1)
        LoadRichTextPackedA(*g_edit, font, block, block.size(), unpacked);
    else
        LoadRichTextPackedW(*g_edit, font, block, block.size(), unpacked);
    return 0;
}
