/*
 * Passes the question about starting a program to askScriptGrant, under a settings prefix of its
 * own.
 */
#include "actions/commands/ProgramGrant.h"

#include "actions/ScriptGrants.h"

namespace korva {

namespace {

const QString programGrantPrefix = QStringLiteral("program_act_allow_");

} // namespace

bool askProgramGrant(const QString& program) { return askScriptGrant(programGrantPrefix, 517, program); }

} // namespace korva
