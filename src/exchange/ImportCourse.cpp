/*
 * Runs the steps shared by the importers of single objects: reading from the source, translating
 * form and group ids, asking about clashes and committing. An importer reads inside
 * ieReadFromSource and maps ids afterwards, when the open database's forms and groups can be
 * looked up. The form mapping relies on gImportFormIdMap being filled earlier in the import.
 */
#include "exchange/ImportCourse.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportStep.h"
#include "exchange/SourceDatabase.h"
#include "platform/engine/Engine.h"
#include "store/ValueType.h"

namespace korva {

bool ieCommitImportStep(ImportStep& step)
{
    if (step.commit())
        return true;
    suMsgBox(glFillPlaceholder(txGetText(2903, 3), engine::lastError()), MsgBoxExclamation);
    return false;
}

bool ieReadFromSource(const QString& sourcePath, const std::function<bool()>& read)
{
    if (!ieSourceDbOpen(sourcePath))
        return false;
    // The answer is held until the source is closed, so closing happens whether or not something
    // was found. The callback must not close the source itself.
    const bool found = read();
    ieSourceDbClose();
    return found;
}

int32_t ieMappedFormId(int32_t sourceFormId, int16_t messageGroup)
{
    const int32_t here = txIntMapGet(gImportFormIdMap, sourceFormId, false);
    // A mapping alone is not enough: the form it leads to must still exist in the open database.
    // Both failures give the same message and -1.
    if (here == intMapAbsent || frFormIndex(here) < 0) {
        suMsgBox(txGetText(messageGroup, 0), MsgBoxExclamation);
        return -1;
    }
    return here;
}

void ieMapFormParam(QString& params, const QString& key)
{
    const int32_t formId = int32_t(mathSafeVal(ParGet(params, key), false));
    // Passing true makes the lookup hand back an unmapped id unchanged, where ieMappedFormId
    // passes false to learn that it is absent.
    if (formId > 0)
        ParSet(params, key, QString::number(txIntMapGet(gImportFormIdMap, formId, true)));
}

void ieMapGroupsParam(QString& params, const SourceGroupNames& sourceGroups)
{
    const QString ids = ParGet(params, QStringLiteral("groups"));
    QStringList missing;
    if (!ids.isEmpty())
        ParSet(params, QStringLiteral("groups"), ieMapGroupIds(ids, sourceGroups, missing));
}

int16_t ieAskImportClash(int16_t textGroup, const QString& nameHere, const QString& importedName)
{
    return suAskTwoChoices(glFillPlaceholder(txGetText(textGroup, 0), nameHere),
        glFillPlaceholder(txGetText(textGroup, 1), importedName),
        glFillPlaceholder(txGetText(textGroup, 2), importedName));
}

} // namespace korva
