// What the import tests share: reading back what the open database holds, and answering the
// folder chooser (with a screenshot of it when asked).
#pragma once

#include "platform/ui/testing/Driver.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "support/RecordPickerAnswers.h"

#include <QString>

namespace korva::testing {

inline const QString importShots = QStringLiteral(KORVA_SCREENSHOT_DIR "/records");

inline FolderInfo storedFolder(int32_t id)
{
    FolderInfo folder;
    neLoadRoot(id, folder, true);
    return folder;
}

inline RecordData storedRecord(int32_t id)
{
    RecordData record;
    EXPECT_TRUE(neLoadQeRec(id, record, true, true));
    return record;
}

// Chooses the folder in the next folder chooser.
inline void chooseFolderIn(int32_t folderId, const QString& shot = {})
{
    answerPicker([folderId, shot](SelectRootForm& picker) {
        if (!shot.isEmpty()) {
            ui::testing::screenshot(&picker, importShots + QLatin1Char('/') + shot);
        }
        chooseFolder(picker, folderId);
    });
}

inline void cancelFolderPicker()
{
    answerPicker([](SelectRootForm& picker) { cancel(picker); });
}

} // namespace korva::testing
