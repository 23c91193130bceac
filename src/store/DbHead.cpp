/*
 * Holds the head's storage and gives some of its fields a second, global name.
 */
#include "store/DbHead.h"

namespace korva {

DbHead gDbHead;
int32_t gHeadVersion = 0;
int32_t gLastElementTag = 0;

// These references stay bound to the fields of gDbHead, so a write through either name shows in
// both, also after a whole new head is assigned.
QString& gDbPath = gDbHead.FilePath;
int16_t& gDbPassOn = gDbHead.HasPassword;
FontSpec& gDbDefaultFont = gDbHead.DefaultFont;
int32_t& gFormAreaHeight = gDbHead.FormAreaHeight;
QString& gGlobalVarNames = gDbHead.GlobalVarNames;
QString& gStaticVarNames = gDbHead.StaticVarNames;
int32_t& gRecycleRootId = gDbHead.RecycleBinId;
int32_t& gFormCount = gDbHead.FormCount;
int32_t& gIconCount = gDbHead.IconCount;
int32_t& gPictureCount = gDbHead.PictureCount;
int16_t& gSavedQueryCount = gDbHead.SavedQueryCount;
std::array<SavedQuery, savedQuerySlots>& gSavedQueries = gDbHead.SavedQueries;
ToolbarDef& gUserToolbar = gDbHead.UserToolbar;

} // namespace korva
