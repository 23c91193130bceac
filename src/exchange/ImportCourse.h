// Steps the importers of objects and lists from another database of ours share: reading while
// the source is open, finding the record type and user groups an object names here, asking what
// to do when the open database has an object with the same id, and keeping the step.
#pragma once

#include "exchange/ImportGroupIds.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace korva {

class ImportStep;

// Keeps what the step wrote; when the file refuses it the step is undone and the user is told
// (text 2903 item 3). True when kept.
bool ieCommitImportStep(ImportStep& step);

// Opens the source, runs read (which copies what it needs out of the source's model and answers
// whether there was an object to take) and closes the source again. False when the source could
// not be opened (its own message) or read found nothing.
bool ieReadFromSource(const QString& sourcePath, const std::function<bool()>& read);

// The form here that the source's form became or matched in this import; -1 when there is none,
// after the message of the text group (item 0): the form must be imported or matched first.
int32_t ieMappedFormId(int32_t sourceFormId, int16_t messageGroup);

// Maps a form id held under the key of the parameter string to the form here that the source
// form became or matched in this import; an id the import did not map stays, and a value that is
// empty, 0 or not a number is left alone.
void ieMapFormParam(QString& params, const QString& key);

// Maps the "groups" an object is kept for ("only_for_groups") to the groups here of the same
// names; a source group without a namesake here is dropped, so it grants nothing to whichever
// group here has its number. A string without "groups" is left alone.
void ieMapGroupsParam(QString& params, const SourceGroupNames& sourceGroups);

inline constexpr int16_t clashAddAsNew = 0;
inline constexpr int16_t clashWriteOver = 1;

// Asks with the texts of the group: item 0 the prompt naming the object here, items 1 and 2 the
// two choices naming the imported object. Answers clashAddAsNew, clashWriteOver or -1 when
// cancelled; recorded and replayed with the import's answers.
int16_t ieAskImportClash(int16_t textGroup, const QString& nameHere, const QString& importedName);

} // namespace korva
