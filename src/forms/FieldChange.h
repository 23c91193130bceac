// Carrying a changed value of a record to everything that shows or uses it: its grid rows, the
// relation grids of open windows that list it, and the window that shows it (the field's own
// element, formula fields that read it, lookups that follow it, elements whose rules read it,
// combos whose lists depend on it, the record bar for the title field).
#pragma once

#include <QString>

#include <cstdint>

#include <utility>
#include <vector>

class QWidget;

namespace korva {

namespace grid {
class Grid;
}

struct ElementDef;
struct FormDef;
struct RecordData;

// The element indexes of the form's relation grids (kind 9) in the order of its relation list;
// with linkListFieldId other than 0 only those whose links that field holds.
std::vector<int16_t> relationGridElements(const FormDef& form, int32_t linkListFieldId = 0);
// The relation grids of the window's form that are built on the window, with their elements.
std::vector<std::pair<const ElementDef*, grid::Grid*>> builtRelationGrids(QWidget* window);

// The packed link lists of relation sets are the fields -1,299,998 .. -200,000.
bool isLinkListField(int32_t fieldId);

// Spreads one changed field of the record. reShow asks that the field's own element be shown
// again in the window that shows the record: false when the change came from that element
// itself, true when the element must show a value that changed elsewhere. Inside an update
// batch the change is queued.
void frPropagateFieldChange(const RecordData& record, int32_t fieldId, bool reShow);
// The same, the store's way: a non-empty reShow names what asked for the change elsewhere than
// in the field's own element, and so asks for the field to be shown again.
void frPropagateFieldChange(const RecordData& record, int32_t fieldId, const QString& reShow);

} // namespace korva
