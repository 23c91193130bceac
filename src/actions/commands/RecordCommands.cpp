/*
 * Enters the record commands into the caller's table, binding each name scripts use to the
 * function declared in RecordCommandSet.h that carries it out.
 */
#include "actions/commands/CommandGroups.h"
#include "actions/commands/RecordCommandSet.h"

namespace korva {

void addRecordCommands(CommandMap& table)
{
    table.insert(QStringLiteral("addrec"), actAddRecord);
    table.insert(QStringLiteral("clonerec"), actCloneRecords);
    table.insert(QStringLiteral("moverec"), actMoveRecords);
    table.insert(QStringLiteral("delrec"), actDeleteRecords);
    table.insert(QStringLiteral("rec_right"), actSetRecordRights);
}

} // namespace korva
