#include "wizard/UpdateReplay.h"

#include "common/NumberChecks.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "base/AnswerRecording.h"
#include "platform/ui/TextBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "wizard/WizardForm.h"

#include <memory>

namespace korva {

UpdateReplay wizReplayUpdate(const QString& updatePath)
{
    // Loaded but not set up: the set-up would empty the answers to replay.
    auto wizard = std::make_unique<WizardForm>();
    wizard->load();
    wizard->ImportDBText->setText(updatePath);
    gReplayingUpdate = true;
    gReplayPos = 0;
    wizard->EmulateImportButtClick(0);

    UpdateReplay replay;
    replay.complete = wizard->ImportSourceOpened;
    while (replay.complete && gReplayPos < gAnswerCount) {
        const RecordedAnswer step = gAnswers.value(gReplayPos);
        if (step.kind != QLatin1String("import_butt")) {
            gReplayingUpdate = false;
            suMsgBox(glFillPlaceholder(txGetText(2858, 3), step.prompt), MsgBoxExclamation);
            replay.complete = false;
            break;
        }
        ++gReplayPos;
        wizard->EmulateImportButtClick(mathClampInt16(mathSafeVal(step.answer, true)));
        ++replay.steps;
    }
    // Also after a replay that stopped early: what was imported gets its relations restored.
    wizard->korvaImportOnClose();
    gReplayingUpdate = false;
    return replay;
}

} // namespace korva
