// What a logged-in sharing client may read of the served file and which stored files it may
// change: the checks the server installs in the engine while it shares.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace korva {

// What a client reads: the head without any user's password verifier (each replaced by one of
// the same length that no password matches), and a folder its user may not read without its
// record and sub-folder lists, as a local open shows such a folder.
bool netServerReadFilter(int32_t clientId, int32_t elementId, int32_t kind, QByteArray* bytes);
// The client's user may read the records of the folder (level 1 or more).
bool netServerFolderCheck(int32_t clientId, int32_t folderId);
// The client's user may add a stored file, or replace or delete one (a file it added itself
// over its connection is allowed by the engine before this is asked): a user of full rights
// any, another user the files of a record it holds locked and may change. A user reads the
// libraries' files and those of the records it may read (see userMayReadStoredFile).
bool netServerFileCheck(int32_t clientId, int32_t operation, int32_t elementId);

} // namespace korva
