/*
 * Copies one form and its table styles from another database file into the open one. The source is
 * read and closed first, because gDatabase and gDbHead serve both databases in turn. The copy is
 * then given new ids, appended in memory and saved in one batch; a failed save undoes the batch
 * and the appended entries.
 */
#include "wizard/TemplateImport.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "exchange/SourceDatabase.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"

#include <optional>
#include <vector>

namespace korva {

namespace {

struct SourceTemplate {
    FormDef form;
    std::vector<QString> tableStyles; // the styles whose "ts_form_id" is the template
};

// Returns copies, so the result stays usable once the source is closed. It is empty when the
// source does not open or holds no form with this id.
std::optional<SourceTemplate> readTemplate(const QString& path, int32_t templateId)
{
    if (!ieSourceDbOpen(path))
        return std::nullopt;
    std::optional<SourceTemplate> found;
    for (int32_t i = 0; i < gDatabase.head.FormCount && i < formLimit; ++i) {
        if (formAt(i).Id != templateId)
            continue;
        found.emplace();
        found->form = formAt(i);
        for (int16_t s = 0; s < gDbHead.TableStyleCount && s < headListSlots; ++s) {
            const QString& style = gDbHead.TableStyles[size_t(s)];
            if (ParGetNum(style, QStringLiteral("ts_form_id")) == templateId)
                found->tableStyles.push_back(style);
        }
        break;
    }
    ieSourceDbClose();
    if (!found)
        suMsgBox(txGetText(1961, 3), MsgBoxExclamation);
    return found;
}

} // namespace

int32_t wzImportTemplateForm(const QString& path, int32_t templateId)
{
    // Checked before the source is opened; it also keeps the append at index FormCount below
    // formLimit.
    if (gDatabase.head.FormCount >= formLimit) {
        suMsgBox(txGetText(810, 0) + QString::number(formLimit) + txGetText(810, 1), MsgBoxCritical);
        return -1;
    }
    std::optional<SourceTemplate> source = readTemplate(path, templateId);
    if (!source)
        return -1;

    FormDef& copy = source->form;
    if (copy.TextOutputCount > 0 && suMsgBox(txGetText(1813, 0), MsgBoxYesNo | MsgBoxQuestion) != AnswerYes) {
        copy.TextOutputs.clear();
        copy.TextOutputCount = 0;
    }
    // A hidden template refers to a record type of the templates database, none of this one.
    copy.Hidden = 0;
    // The id comes from this database's own counter, since the template's id may already be in use
    // here. The counter is not set back when saving fails.
    copy.Id = gDbHead.NextFormId++;

    const int32_t index = gDatabase.head.FormCount;
    const int16_t stylesBefore = gDbHead.TableStyleCount;
    const int32_t lastStyleIdBefore = gDbHead.TableStyleLastId;
    // The form is moved out of copy, so later code reads its id through formAt(index).
    formAt(index) = std::move(copy);
    ++gDatabase.head.FormCount;
    // The stored list keeps an empty entry after its last style.
    size_t stylesLeftOut = 0;
    for (QString& style : source->tableStyles) {
        if (gDbHead.TableStyleCount >= headListSlots - 1) {
            ++stylesLeftOut;
            continue;
        }
        // Each style gets the next free style id and points to the new form instead of the
        // template. With a last id of 7, two styles become 8 and 9.
        ++gDbHead.TableStyleLastId;
        ParSet(style, QStringLiteral("ts_id"), QString::number(gDbHead.TableStyleLastId));
        ParSet(style, QStringLiteral("ts_form_id"), QString::number(formAt(index).Id));
        gDbHead.TableStyles[size_t(gDbHead.TableStyleCount++)] = style;
    }
    ieRebuildFieldCache();

    engine::Batch batch;
    // The first failing step skips the rest and leads to the rollback below.
    if (neSaveAllFR() && neSaveHead(gDbHead) && batch.commit()) {
        // The record type is there; the user learns which of its table styles are not.
        if (stylesLeftOut > 0)
            suMsgBox(glFillPlaceholder(txGetText(1961, 6), qulonglong(stylesLeftOut)), MsgBoxExclamation);
        return index;
    }
    // The rollback covers only the batch, so the lists and counters in memory are restored by
    // hand, and the field cache is rebuilt to match them.
    batch.rollback();
    --gDatabase.head.FormCount;
    formAt(index) = FormDef{};
    for (int16_t s = stylesBefore; s < gDbHead.TableStyleCount; ++s)
        gDbHead.TableStyles[size_t(s)].clear();
    gDbHead.TableStyleCount = stylesBefore;
    gDbHead.TableStyleLastId = lastStyleIdBefore;
    ieRebuildFieldCache();
    suMsgBox(txGetText(1961, 4), MsgBoxExclamation);
    return -1;
}

} // namespace korva
