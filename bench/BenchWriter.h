// What the benchmarks that write their database with the build's database writer share: the
// field of a record type by name, a rule of a saved query, the files of a side-by-side measure,
// the figures of a child run, and the program set up for the run (KORVA_BUILD_PROGRAM_DIR is the
// target's program folder).
#pragma once

#include "store/FormDef.h"
#include "store/RuleSets.h"
#include "store/ValueType.h"
#include "tools/DatabaseWriter.h"

#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

namespace korva::bench {

// The field of the form's box with that name; 0 when there is none.
inline int32_t formFieldId(int32_t formId, const char* name)
{
    const int16_t index = frFormIndex(formId);
    if (index >= 0)
        for (const ElementDef& element : formAt(index).Elements)
            if (element.Kind != ElLabel && element.Name == QLatin1String(name))
                return element.Id;
    return 0;
}

inline Rule queryRule(int32_t field, int16_t op, const char* constant)
{
    Rule r;
    r.Field = field;
    r.Operator = op;
    r.Right = QLatin1Char('0') + QString::fromLatin1(constant);
    return r;
}

// A database written with the writer and the same rows as a plain SQLite table, in a folder of
// the run's own.
struct SideBySideFiles {
    QTemporaryDir dir;
    QString database;
    QString table;
    bool written = false;
};

// The figures a child run (this benchmark started again with the arguments) printed; empty when
// it failed, or ran past ten minutes, as a run waiting on a message nobody answers would.
inline QStringList childFigures(const QStringList& arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(10 * 60 * 1000) || child.exitCode() != 0) {
        child.kill();
        return {};
    }
    return QString::fromLatin1(child.readAllStandardOutput()).simplified().split(u' ');
}

// Sets the program up and runs the chosen benchmarks; a child run (the benchmark started again
// for one side of a measure) answers its exit code instead.
inline int runWithWriter(int argc, char** argv, const char* toolName,
                         const std::function<std::optional<int>()>& child = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KORVA_HOME", KORVA_BUILD_PROGRAM_DIR);
    QApplication app(argc, argv);
    if (child)
        if (const std::optional<int> exitCode = child())
            return *exitCode;
    if (!tools::prepareProgram(toolName))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace korva::bench
