// Storing and restoring a callout's text, as every .qvd save and open does
// for each callout: the packed block (font, RTF, deflate) both ways, against
// Qt's own HTML round trip of the same text as the reference.

#include "imaging/PackedRichText.h"

#include "platform/richtext/RichTextEdit.h"

#include <QTextCursor>

#include <benchmark/benchmark.h>

namespace {

// A callout of a few formatted paragraphs.
void fillCallout(platform::RichTextEdit& edit)
{
    QTextCursor c(edit.document());
    for (int paragraph = 0; paragraph < 6; ++paragraph) {
        if (paragraph > 0)
            c.insertBlock();
        for (int run = 0; run < 4; ++run) {
            QTextCharFormat f;
            f.setFontWeight(run % 2 ? QFont::Bold : QFont::Normal);
            f.setFontItalic(run == 2);
            f.setFontPointSize(10 + run * 2);
            f.setForeground(QColor(run * 60, 0, 255 - run * 60));
            c.insertText(QString::fromUtf8("Step %1: click the café button – "), f);
        }
    }
}

platform::LOGFONTW calloutFont()
{
    platform::LOGFONTW font;
    font.lfHeight = -16;
    font.lfWeight = platform::FW_NORMAL;
    font.setFaceName(u"Liberation Sans");
    return font;
}

void BM_SaveRichTextPacked(benchmark::State& state)
{
    platform::RichTextEdit edit;
    fillCallout(edit);
    QByteArray packed;
    int32_t unpacked = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveRichTextPacked(edit, calloutFont(), packed, unpacked));
    state.counters["packed bytes"] = double(packed.size());
}
BENCHMARK(BM_SaveRichTextPacked)->Unit(benchmark::kMicrosecond);

void BM_LoadRichTextPacked(benchmark::State& state)
{
    platform::RichTextEdit source;
    fillCallout(source);
    QByteArray packed;
    int32_t unpacked = 0;
    const int32_t length = SaveRichTextPacked(source, calloutFont(), packed, unpacked);
    platform::RichTextEdit edit;
    platform::LOGFONTW font;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadRichTextPackedW(edit, font, packed, length, unpacked));
}
BENCHMARK(BM_LoadRichTextPacked)->Unit(benchmark::kMicrosecond);

void BM_ReferenceQtHtmlRoundTrip(benchmark::State& state)
{
    platform::RichTextEdit source;
    fillCallout(source);
    platform::RichTextEdit edit;
    for (auto _ : state)
        edit.setHtml(source.toHtml());
}
BENCHMARK(BM_ReferenceQtHtmlRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
