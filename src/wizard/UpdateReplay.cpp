#include "wizard/UpdateReplay.h"

#include "common/NumberChecks.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "base/AnswerRecording.h"
#include "exchange/ExchangeState.h"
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
    gExchangeState.replayingUpdate = true;
    gExchangeState.replayPos = 0;
    wizard->EmulateImportButtClick(0);

    UpdateReplay replay;
    replay.complete = wizard->ImportSourceOpened;
    while (replay.complete && gExchangeState.replayPos < gExchangeState.answerCount) {
        const RecordedAnswer step = gExchangeState.answers.value(gExchangeState.replayPos);
        if (step.kind != QLatin1String("import_butt")) {
            gExchangeState.replayingUpdate = false;
            suMsgBox(glFillPlaceholder(txGetText(2858, 3), step.prompt), MsgBoxExclamation);
            replay.complete = false;
            break;
        }
        ++gExchangeState.replayPos;
        wizard->EmulateImportButtClick(mathClampInt16(mathSafeVal(step.answer, true)));
        ++replay.steps;
    }
    // Also after a replay that stopped early: what was imported gets its relations restored.
    wizard->korvaImportOnClose();
    gExchangeState.replayingUpdate = false;
    return replay;
}

} // namespace korva
