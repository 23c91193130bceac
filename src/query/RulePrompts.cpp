/*
 * Splits an operand text at its prompts and puts the answers in between. qeExpandPrompts cuts out
 * one prompt per pass, so one list holds templates at even and answers at odd positions; that
 * parity is what keeps answers from being searched for prompts or expanded. Answers are kept in
 * the caller's store string under numbered keys, and passing the same store to later calls lets a
 * repeated title reuse its answer. expandTemplateParts relies on the same parity, here for
 * constant texts and later for texts that depend on the tested record.
 */
#include "query/RulePrompts.h"

#include "query/RuleTest.h"

#include "base/InputBox.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "query/QueryState.h"
#include "query/SelectionLink.h"
#include "store/Database.h"
#include "store/RecordData.h"

namespace korva {

namespace {

struct Prompt {
    qsizetype piece = -1; // index of the template piece holding it
    qsizetype start = 0;
    qsizetype end = 0;    // one past the closing mark
    QString title;
};

// The first "<#...#>" of any template piece; when there is none, the first "[?...]".
Prompt findPrompt(const QStringList& pieces)
{
    const struct { QLatin1String open, close; } forms[] = {
        {QLatin1String("<#"), QLatin1String("#>")}, {QLatin1String("[?"), QLatin1String("]")}};
    for (const auto& form : forms) {
        // Odd positions hold answers and are skipped: an answer containing "<#" would otherwise be
        // taken for a prompt.
        for (qsizetype i = 0; i < pieces.size(); i += 2) {
            const qsizetype open = pieces[i].indexOf(form.open);
            if (open < 0)
                continue;
            const qsizetype close = pieces[i].indexOf(form.close, open + form.open.size());
            if (close < 0)
                continue;
            const qsizetype titleStart = open + form.open.size();
            // For "a<#T#>b" the mark opens at 1, the title starts at 3 and the closing mark is at
            // 4, so the end is 6 and the title "T".
            return {i, open, close + form.close.size(), pieces[i].mid(titleStart, close - titleStart)};
        }
    }
    return {};
}

QString earlierAnswer(const QString& store, const QString& title)
{
    const QString wanted = title.trimmed().toLower();
    // Newest first. No match gives the same empty text as an empty answer, so the caller asks
    // knownTitle beforehand.
    for (int32_t k = ParGetNum(store, QStringLiteral("vari")) - 1; k >= 0; --k) {
        const QString n = QString::number(k);
        if (ParGet(store, QStringLiteral("titless") + n).trimmed().toLower() == wanted)
            return ParGet(store, QStringLiteral("val") + n);
    }
    return QString();
}

bool knownTitle(const QString& store, const QString& title)
{
    const QString wanted = title.trimmed().toLower();
    const int32_t count = ParGetNum(store, QStringLiteral("vari"));
    for (int32_t k = 0; k < count; ++k)
        if (ParGet(store, QStringLiteral("titless") + QString::number(k)).trimmed().toLower() == wanted)
            return true;
    return false;
}

// A template piece depends on the record when some "[" in it is followed by anything but "$".
bool dependsOnRecord(const QString& piece)
{
    for (qsizetype at = piece.indexOf(u'['); at >= 0; at = piece.indexOf(u'[', at + 1))
        if (at + 1 < piece.size() && piece[at + 1] != u'$')
            return true;
    return false;
}

} // namespace

bool qeExpandPrompts(QString& text, const std::vector<QString>& answers, QString& store, bool& constant, bool ask,
    const VarStore& vars, QStringList* parts)
{
    QStringList pieces{text};
    for (Prompt p = findPrompt(pieces); p.piece >= 0; p = findPrompt(pieces)) {
        QString answer;
        if (knownTitle(store, p.title)) {
            answer = earlierAnswer(store, p.title);
        } else {
            const int32_t k = ParGetNum(store, QStringLiteral("vari"));
            if (ask) {
                gQueryState.promptAsked = true;
                answer = suInputBox(p.title, QString());
                // Leaves before text, constant or parts is written; answers to earlier prompts
                // stay in the store.
                if (gProgram.dialogCancelled == QLatin1String("1"))
                    return false;
            } else if (size_t(k) < answers.size()) {
                // k counts the titles stored so far, so a repeated title uses up no supplied
                // answer.
                answer = answers[size_t(k)];
            }
            const QString n = QString::number(k);
            ParSet(store, QStringLiteral("val") + n, answer);
            ParSet(store, QStringLiteral("titless") + n, p.title);
            ParSet(store, QStringLiteral("vari"), QString::number(k + 1));
        }
        const QString piece = pieces[p.piece];
        pieces[p.piece] = piece.left(p.start);
        // The rest goes in first and the answer then pushes it back: "a<#T#>b" answered "5"
        // becomes "a", "5", "b".
        pieces.insert(p.piece + 1, piece.mid(p.end));
        pieces.insert(p.piece + 1, answer);
    }
    constant = true;
    for (qsizetype i = 0; i < pieces.size(); i += 2)
        constant = constant && !dependsOnRecord(pieces[i]);
    if (constant)
        text = expandTemplateParts(pieces, gDatabase.curRecord, vars);
    else
        text = pieces.join(QString());
    if (parts)
        *parts = pieces;
    return true;
}

QString expandTemplateParts(const QStringList& parts, const RecordData& record, const VarStore& vars)
{
    QString out;
    for (qsizetype i = 0; i < parts.size(); ++i)
        out += (i % 2 == 0) ? selectionLink().expandTextFormula(parts[i], record, vars) : parts[i];
    return out;
}

} // namespace korva
