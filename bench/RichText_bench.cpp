// Reading, writing and measuring a long formatted rich text, as a report of many
// rich-text records does.
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextRange.h"

#include <QApplication>
#include <QImage>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// About 60 KB of RTF: 400 paragraphs mixing fonts, colours, Cyrillic and bullets.
QString longRtf()
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}"
                                 "{\\f1\\fcharset204 Arial;}{\\f2\\fcharset2 Symbol;}}"
                                 "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs20 ");
    for (int i = 0; i < 400; ++i) {
        // Paragraphs 0, 5, 10 and so on up to 395 get a bullet and a hanging indent, 80 of the
        // 400. The pard that ends each paragraph clears the indent, so it does not run on into the
        // next one.
        if (i % 5 == 0)
            rtf += QStringLiteral("{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2{\\pntxtb\\'b7}}\\fi-360\\li360 ");
        // The number lets the benchmarks look for Item 399, the last paragraph, as a sign that the
        // text was read or written to its end.
        rtf += QStringLiteral("Item %1 \\b bold\\b0  \\cf1 red\\cf0  caf\\'e9 \\f1\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\f0  "
                              "and some more ordinary words to fill the line out to a wrap.\\par\\pard ")
                   .arg(i);
    }
    return rtf + u'}';
}

void BM_ReadRtf(benchmark::State& state)
{
    const QString rtf = longRtf();
    for (auto _ : state) {
        // A new document for each pass, so no pass reads into the content of the one before;
        // making and destroying it is part of the measured time.
        QTextDocument doc;
        korva::richtext::readRtf(rtf, doc);
        benchmark::DoNotOptimize(doc.characterCount());
        if (!doc.toPlainText().contains(QLatin1String("Item 399"))) {
            state.SkipWithError("the text reads otherwise");
            break;
        }
    }
    // The text is pure ASCII, so its count of QChars is also its count of RTF bytes.
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State& state)
{
    QTextDocument doc;
    korva::richtext::readRtf(longRtf(), doc);
    // Checked once ahead of the loop, so the search is not in the measured time.
    if (!korva::richtext::writeRtf(doc).contains(QLatin1String("Item 399"))) {
        state.SkipWithError("the written text is missing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(korva::richtext::writeRtf(doc));
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

void BM_LayOutAndFit(benchmark::State& state)
{
    QTextDocument doc;
    korva::richtext::readRtf(longRtf(), doc);
    QImage picture(10, 10, QImage::Format_RGB32);
    for (auto _ : state) {
        // Built anew in each pass, so the time covers setting up the range as well as the fit.
        const korva::richtext::TextRange range(doc, picture, 9000);
        const int fitted = range.fit(0, 15000);
        benchmark::DoNotOptimize(fitted);
        if (fitted <= 0) {
            state.SkipWithError("nothing fits");
            break;
        }
    }
}
BENCHMARK(BM_LayOutAndFit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QApplication is constructed, so this must come before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
