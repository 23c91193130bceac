// The committed fuzz inputs (the seeds and the inputs that once failed) replayed through the
// entry points the libFuzzer programs call, under the normal build: none may crash.
// The entry points (fuzz/FuzzTargets.cpp) cover the readers of outside input and stored data:
// database files and their elements, formulas as text and packed, scripts, rich text, rule sets,
// parameter strings, CSV, .xlsx, .ods and .docx files, mail files, web pages, server messages,
// text formulas, and the stored style strings (table styles, chart settings, report areas,
// toolbars, relation lists). The inputs that once failed include nesting and counts past what
// the readers bound (row groups of an .ods file, a damaged table-style count). A new reader is
// one line in that table and a folder of seeds under fuzz/corpus/.
#include "FuzzTargets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace korva::fuzz {
namespace {

class FuzzCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EveryCommittedInputRunsThrough)
{
    const Target& target = GetParam();
    int seeds = 0;
    for (const QString& kind : {QStringLiteral("corpus"), QStringLiteral("crashes")}) {
        const QDir dir(QStringLiteral(KORVA_FUZZ_DIR "/%1/%2").arg(kind, QLatin1String(target.name)));
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE(info.filePath().toStdString());
            QFile file(info.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            target.entry(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            seeds += kind == QLatin1String("corpus") ? 1 : 0;
        }
    }
    EXPECT_GT(seeds, 0) << "every entry point has seeds of its own";
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(targets()),
    [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

} // namespace
} // namespace korva::fuzz
