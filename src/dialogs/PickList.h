// A list for the list picker built item by item: keys "ffff" followed by the code of what the
// item stands for, captions and icons.
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace korva {

struct PickList {
    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t count = 0;

    // Room for the expected number of items.
    explicit PickList(int32_t expected);
    // An item keyed "ffff" + code.
    void add(const QString& code, const QString& caption, const QString& icon = QStringLiteral("dbnext"));
    // The list picker's answer: the chosen key (the keys of the checked items of a check list),
    // or the current key when cancelled.
    QString pick(const QString& currentKey, const QString& title, const QString& label);
};

// "ffff" followed by the code: the key of a picker item.
QString pickKey(const QString& code);
QString pickKey(int32_t code);

// A table's count kept within 0 and the entries its vector holds.
int32_t listedCount(int32_t count, size_t available);

} // namespace korva
