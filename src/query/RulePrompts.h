// Prompts in rule operands: "<#title#>" or "[?title]" asked once per compile (titles compared
// trimmed and ignoring case) and replaced by the answer.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace korva {

struct RecordData;
struct VarStore;

// Replaces every prompt of the text by its answer: an earlier answer to the same title, else
// (with ask) the user's answer or (without) the next supplied answer. The store keeps the
// answers of one compile ("vari" their count, "titless" n and "val" n). Answers are inserted
// as they stand, never expanded as text formulas. constant is set when the text does not
// depend on the tested record; a constant text comes back with its variable placeholders
// expanded. When parts is given it receives the text as alternating pieces, template first:
// templates at even and answers at odd positions. False when the user cancelled a prompt.
bool qeExpandPrompts(QString& text, const std::vector<QString>& answers, QString& store, bool& constant, bool ask,
    const VarStore& vars, QStringList* parts = nullptr);

// The text of template pieces and answers (as qeExpandPrompts gives them) with the pieces
// expanded for the record and the answers inserted as they stand.
QString expandTemplateParts(const QStringList& parts, const RecordData& record, const VarStore& vars);

} // namespace korva
