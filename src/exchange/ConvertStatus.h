// What the upgrades that run while an older database opens show: their progress and a failure.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct FolderInfo;

// Shows the text as the main window's caption and in the splash window's status label (which
// is made visible; the splash window itself is not shown), then lets pending window events run
// once.
void ieShowConvertStatus(const QString& text);

// The progress through a folder's records at every 50th record from the 2nd on (position
// counts from 0): "Converting: " name " " (position + 1) "/" count ". Please wait...".
void ieShowFolderProgress(const FolderInfo& folder, int32_t position);

// Tells the user that an upgrade could not be written (why: the engine's reason) and that the
// database was left as it was.
void ieReportUpgradeFailure(const QString& why);

} // namespace korva
