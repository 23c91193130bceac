// The kinds of text output (one file, a file per record, a document, the clipboard, mails):
// each kind's name, the captions of the template parts it offers and the part repeated per
// record.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korva {

struct TextOutputKind {
    QString Name;
    int16_t PartCount = 0;    // parts 0 .. PartCount - 1, at most 9
    QStringList Captions;     // one per part
    int32_t RepeatedPart = -1; // the part expanded once per record; -1 when every part may name fields
};

// Indexed by kind number; filled once at start-up, read-only afterwards.
extern std::vector<TextOutputKind> gTextOutputKinds;
extern int16_t gTextOutputKindCount;

} // namespace korva
