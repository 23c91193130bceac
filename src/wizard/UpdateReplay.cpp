#include "wizard/UpdateReplay.h"

#include "base/AnswerRecording.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "common/NumberChecks.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "platform/ui/TextBox.h"
#include "wizard/WizardForm.h"

#include <memory>

namespace korva {

UpdateReplay wizReplayUpdate(const QString& updatePath)
{
    // Loaded but not set up: the set-up would empty the answers to replay.
    auto wizard = std::make_unique<WizardForm>();
    wizard->load();
    wizard->ImportDBText->setText(updatePath);
    gProgram.replayingUpdate = true;
    gProgram.replayPos = 0;
    wizard->EmulateImportButtClick(0);

    UpdateReplay replay;
    replay.complete = wizard->ImportSourceOpened;
    while (replay.complete && gProgram.replayPos < gProgram.answerCount) {
        const RecordedAnswer step = gProgram.answers.value(gProgram.replayPos);
        if (step.kind != QLatin1String("import_butt")) {
            gProgram.replayingUpdate = false;
            suMsgBox(glFillPlaceholder(txGetText(2858, 3), step.prompt), MsgBoxExclamation);
            replay.complete = false;
            break;
        }
        ++gProgram.replayPos;
        wizard->EmulateImportButtClick(mathClampInt16(mathSafeVal(step.answer, true)));
        ++replay.steps;
    }
    // Also after a replay that stopped early: what was imported gets its relations restored.
    wizard->korvaImportOnClose();
    gProgram.replayingUpdate = false;
    return replay;
}

} // namespace korva
