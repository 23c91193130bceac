/*
 * Works out a field's value type from its element's kind and, for text fields and value buttons,
 * from numbers in the element's parameters. qeValueType finds the element and passes those two
 * kinds to helpers; a relational button can lead back into qeValueType for the field it shows on
 * the linked form. The calls share one plain global depth counter, so they must not run on several
 * threads at once.
 */
#include "store/ValueType.h"

#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"

namespace korva {

namespace {

// Value fields with a button, by what they do.
constexpr int32_t doingRelational = 3;
constexpr int32_t doingRelationalLookup = 4;
constexpr int32_t doingId = 5;
constexpr int32_t doingFile = 7;

// A relation cycle in the forms cannot recurse further than this.
constexpr int maxValueTypeDepth = 10;

int16_t gValueTypeDepth = 0;

// Counts the nested calls and takes each back on every return path. A copy would lower the count a
// second time, so copying is barred.
struct DepthGuard {
    DepthGuard() { ++gValueTypeDepth; }
    ~DepthGuard() { --gValueTypeDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

int textFieldType(int32_t textType)
{
    switch (textType) {
    case 0:
    case 1:
        return vtText;
    case 2:
        return vtFormula;
    case 3:
        return vtDate;
    case 4:
        return vtTime;
    case 5:
        return vtNumber;
    // qeNormalizeTypedValue empties a vtNone value, so a field with an unlisted text type keeps
    // nothing.
    default:
        return vtNone;
    }
}

// The type of the field named by fieldKey on the form named by "rel_rectype" of the relation.
int linkedFieldType(const ElementDef& relation, const QString& fieldParams, const QString& fieldKey)
{
    const int16_t linkedForm = frFormIndex(ParGetNum(relation.Params, QStringLiteral("rel_rectype")));
    if (linkedForm < 0)
        return -1;
    // Passing false ends the following here: a relational field on the linked form answers its own
    // link type.
    return qeValueType(linkedForm, ParGetNum(fieldParams, fieldKey), false);
}

int buttonFieldType(const FormDef& form, const ElementDef& element, bool followRelations)
{
    switch (ParGetNum(element.Params, QStringLiteral("doing"))) {
    case doingFile:
        return vtFile;
    case doingRelational:
        if (followRelations) {
            // Only an unknown linked form (-1) falls back to vtRecordLink; a missing field gives
            // vtNone (0), which is returned.
            const int linked = linkedFieldType(element, element.Params, QStringLiteral("rel_recfield"));
            if (linked >= 0)
                return linked;
        }
        return vtRecordLink;
    case doingRelationalLookup:
        if (followRelations) {
            // The relation is another element of this form, but the shown field's id comes from
            // the lookup's own parameters.
            const int16_t at = frElementIndex(ParGetNum(element.Params, QStringLiteral("rel2_rel")), form);
            if (at >= 0) {
                const int linked = linkedFieldType(form.Elements[size_t(at)], element.Params, QStringLiteral("rel2_field"));
                if (linked >= 0)
                    return linked;
            }
        }
        return vtRelationList;
    case doingId:
        return vtNumber;
    default:
        return vtText;
    }
}

} // namespace

int qeValueType(int16_t formIndex, int32_t elementId, bool followRelations)
{
    const DepthGuard depth;
    // The guard has already counted this call, so the eleventh nested one answers vtNone.
    if (gValueTypeDepth > maxValueTypeDepth || formIndex < 0 || formIndex >= gDatabase.head.FormCount
        || formIndex + 1 >= formSlots)
        return vtNone;
    const FormDef& form = formAt(formIndex);
    const int16_t at = frElementIndex(elementId, form);
    if (at < 0)
        return vtNone;
    const ElementDef& element = form.Elements[size_t(at)];
    switch (element.Kind) {
    case ElImage:
        return vtFile;
    case ElCombo:
    case ElMultiLine:
    case ElList:
    case ElRichText:
        return vtText;
    case ElFlag:
        return vtCheck;
    case ElRelationGrid:
        return vtRelationList;
    case ElText:
        return textFieldType(ParGetNum(element.Params, QStringLiteral("ttype")));
    case ElValueButton:
        return buttonFieldType(form, element, followRelations);
    default:
        return vtNone;
    }
}

int qeCompareValueTypes(int typeA, int typeB)
{
    if (typeA == typeB)
        return 0;
    // Date against text gives 1, file against text 2.
    return (typeA == vtFile) != (typeB == vtFile) ? 2 : 1;
}

int16_t frFormIndex(int32_t formId)
{
    // The first match wins if an id occurs twice.
    for (int i = 0; i < gDatabase.head.FormCount && i + 1 < formSlots; ++i)
        if (formAt(i).Id == formId)
            return int16_t(i);
    return -1;
}

} // namespace korva
