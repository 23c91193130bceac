// The names a script has defined so far: global variables, constants, procedures, classes.
// They outlive each compiled text, as later texts and Eval see them.
#pragma once

#include "platform/vbscript/Ast.h"

#include <QHash>
#include <QSet>

#include <deque>

namespace korva::vbscript {

struct Symbols {
    QHash<QString, int> globalSlots; // lower-case name -> index into values
    QSet<QString> constants;
    QHash<QString, ProcDef*> procs;
    QHash<QString, ClassDef*> classes;
    std::deque<Variant> values; // a deque: slots keep their address as it grows (ByRef)

    int addGlobal(const QString& key)
    {
        const int slot = int(values.size());
        values.emplace_back();
        if (!key.isEmpty())
            globalSlots.insert(key, slot);
        return slot;
    }
};

} // namespace korva::vbscript
