/*
 * Loads the catalogue of formula functions from a text file into gFormulaState.mathFuncs, where
 * formulaFunctionDef finds an entry by its code. The text after the "***" line is cut into a flat
 * list of fields, and each run of fieldsPerEntry fields makes one function. mathLoadFunctionTable
 * prefers the language's own file, then resets the calculation state and checks that two required
 * functions are there.
 */
#include "formula/MathCatalogue.h"

#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaState.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace korva {

namespace {

// Name, code, least and greatest argument count, menu group, six argument kinds, caption,
// description and choices: 5 + 6 + 3.
constexpr int fieldsPerEntry = 14;

// Fields in the sequential-file syntax: separated by commas or line ends, texts optionally
// between double quotes (which then may hold commas); blank lines separate nothing.
QStringList readFields(const QString& text)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool afterComma = false;
    while (i < n) {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        if (i >= n || text[i] == u'\r' || text[i] == u'\n') {
            // A comma at the end of a line leaves an empty last field.
            if (afterComma)
                fields.append(QString());
            afterComma = false;
            ++i;
            continue;
        }
        QString field;
        if (text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            // A quote that is never closed takes the rest of the text as its field.
            const qsizetype end = close < 0 ? n : close;
            field = text.mid(i + 1, end - i - 1);
            i = end + 1;
            // Anything between the closing quote and the next separator is dropped.
            while (i < n && text[i] != u',' && text[i] != u'\n' && text[i] != u'\r')
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != u',' && text[i] != u'\n' && text[i] != u'\r')
                ++i;
            field = text.mid(start, i - start).trimmed();
        }
        fields.append(field);
        afterComma = i < n && text[i] == u',';
        if (afterComma)
            ++i;
    }
    return fields;
}

// Text that is not a number gives 0, as toInt does.
int16_t toInt16(const QString& text) { return static_cast<int16_t>(text.trimmed().toInt()); }

} // namespace

const MathFuncDef& formulaFunctionDef(int code)
{
    static const MathFuncDef none;
    return mathIsFuncCode(code) ? gFormulaState.mathFuncs[size_t(code - funcCodeFirst)] : none;
}

bool readFormulaFunctionFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList lines = text.split(u'\n');
    qsizetype headerEnd = -1;
    qsizetype offset = 0;
    for (const QString& line : lines) {
        // The 1 stands for the line feed that split removed. A carriage return is still part of
        // the line and is counted with it, so the offset lands on the first character after the
        // line.
        offset += line.size() + 1;
        QString bare = line;
        if (bare.endsWith(u'\r'))
            bare.chop(1);
        if (bare == u"***") {
            headerEnd = offset;
            break;
        }
    }
    // Returns before the table is cleared, so a file without the "***" line leaves the loaded
    // catalogue in place.
    if (headerEnd < 0)
        return false;
    gFormulaState.mathFuncs.fill(MathFuncDef{});
    gFormulaState.mathFuncCount = 0;
    const QStringList fields = readFields(text.mid(headerEnd));
    // An incomplete entry at the end is ignored: 30 fields give two entries, and the last 2 fields
    // go unused.
    for (qsizetype at = 0; at + fieldsPerEntry <= fields.size(); at += fieldsPerEntry) {
        QString name = fields[at];
        if (name.isEmpty())
            continue;
        // Counts each named entry, even one whose code is then refused, so the count can exceed
        // the number of filled slots.
        ++gFormulaState.mathFuncCount;
        const int code = fields[at + 1].trimmed().toInt();
        if (!mathIsFuncCode(code))
            continue;
        MathFuncDef def;
        if (name.contains(u'*')) {
            def.NeedsRecord = -1;
            // Drops the first character, which is where the star has to stand: "*abc" is stored as
            // "abc".
            name = name.mid(1);
        }
        def.Name = name;
        def.MinArgs = toInt16(fields[at + 2]);
        def.MaxArgs = toInt16(fields[at + 3]);
        def.MenuGroup = toInt16(fields[at + 4]);
        for (int k = 0; k < 6; ++k)
            def.ArgKinds[size_t(k)] = static_cast<uint8_t>(fields[at + 5 + k].trimmed().toInt());
        def.Caption = fields[at + 11];
        def.Description = fields[at + 12];
        def.Choices = fields[at + 13];
        // A later entry with the same code replaces the earlier one.
        gFormulaState.mathFuncs[size_t(code - funcCodeFirst)] = def;
    }
    return true;
}

bool mathLoadFunctionTable()
{
    const QString own
        = gProgram.appPath + QStringLiteral("data/math_") + gProgram.langCode + QStringLiteral(".dat");
    const QString fallback = gProgram.appPath + QStringLiteral("data/math.dat");
    const bool read = (QFileInfo(own).isReadable() && readFormulaFunctionFile(own)) || readFormulaFunctionFile(fallback);
    // Runs even when reading failed, so no computed value outlives the attempt to change the
    // catalogue.
    resetCalcState();
    if (!read || formulaFunctionDef(mathFieldFuncCode).Name != u"f" || formulaFunctionDef(mathVariableFuncCode).Name != u"V") {
        txLogEvent(QStringLiteral("The formula function catalogue cannot be read: ") + fallback, QStringLiteral("error"));
        return false;
    }
    return true;
}

} // namespace korva
