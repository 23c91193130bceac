/*
 * Changes the element list of a report area without touching the designer's controls. Reordering
 * rotates elements within the part of the list in use, aligning writes new positions and sizes
 * from the selection frame, and pasting appends copies and then repairs the links between them.
 * Elements are found by id when they are to be moved, because every move shifts the indexes of
 * others. The functions neither redraw nor restore a selection, so their callers do that
 * afterwards.
 */
#include "reportdesigner/ElementArrange.h"

#include "common/NumberText.h"
#include "common/ParamString.h"
#include "report/ElementCaption.h"
#include "report/ReportElements.h"

#include <QHash>

#include <algorithm>

namespace korva {

namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t arrangeWhole(double value)
{
    return int32_t(roundHalfEven(value));
}

} // namespace

void bringElementsToFront(ReportArea& area, const std::vector<int32_t>& ids)
{
    const auto begin = area.Elements.begin();
    const int32_t count = repElementsInUse(area);
    for (const int32_t id : ids) {
        const int32_t c = repElementIndex(area, id);
        // The rotation stops at the count in use, so spare entries behind it stay put. With A B C
        // D and c = 1 the result is A C D B.
        if (c >= 0)
            std::rotate(begin + c, begin + c + 1, begin + count);
    }
}

void sendElementsToBack(ReportArea& area, const std::vector<int32_t>& ids)
{
    const auto begin = area.Elements.begin();
    for (const int32_t id : ids) {
        const int32_t c = repElementIndex(area, id);
        // A later id goes behind an earlier one: B then D, taken from A B C D, gives B A C D and
        // then D B A C.
        if (c >= 0)
            std::rotate(begin, begin + c, begin + c + 1);
    }
}

void alignFlaggedElements(ReportArea& area, const int16_t* flags, int flagCount, const SelectionFrame& frame,
    const QString& tag, double px, double py, double viewDy)
{
    // The smaller of the two counts keeps the loop inside both the flags and the elements.
    const int32_t count = std::min(repElementsInUse(area), int32_t(flagCount));
    for (int32_t i = 0; i < count; ++i) {
        if (flags[i] == 0)
            continue;
        ReportElement& e = area.Elements[size_t(i)];
        if (tag == u"ax1") {
            e.Left = arrangeWhole(frame.left + px);
        } else if (tag == u"ax2") {
            // The marker's right edge lies two pixels beyond the selection. With px = 15 and a
            // selection from 300 to 1300, the frame is at 285 and 1045 wide, so an element 400
            // wide lands at 285 + 1045 - 400 - 30 = 900.
            e.Left = arrangeWhole(frame.left + frame.width - e.Width - 2 * px);
        } else if (tag == u"axc") {
            e.Left = arrangeWhole(frame.left + frame.width / 2 - e.Width / 2.0);
        } else if (tag == u"ax3") {
            e.Left = arrangeWhole(frame.left + px);
            e.Width = arrangeWhole(frame.width - 3 * px);
        } else if (tag == u"ay1") {
            e.Top = arrangeWhole(frame.top + py + viewDy);
        } else if (tag == u"ay2") {
            e.Top = arrangeWhole(frame.top + frame.height - e.Height - 2 * py + viewDy);
        } else if (tag == u"ayc") {
            e.Top = arrangeWhole(frame.top + frame.height / 2 - e.Height / 2.0 + viewDy);
        } else if (tag == u"ay3") {
            e.Top = arrangeWhole(frame.top + py + viewDy);
            e.Height = arrangeWhole(frame.height - 3 * py);
        }
    }
}

PasteOutcome pasteElementCopies(
    ReportArea& area, const std::vector<ReportElement>& clip, int32_t clipFormId, int16_t slot, double offset)
{
    PasteOutcome outcome;
    QHash<int32_t, int32_t> newIds; // copied id -> id of its copy
    for (const ReportElement& source : clip) {
        const bool otherType = clipFormId != area.FormId;
        const bool refused = (source.Kind == RepFormula && otherType)
            || (source.Kind == RepChart && (slot == 0 || otherType));
        const int32_t n = area.ElementCount;
        if (refused || !repAddElement(area, n)) {
            ++outcome.skipped;
            continue;
        }
        ReportElement& copy = area.Elements[size_t(n)];
        // Assigning the source overwrites the whole element, so the new id is saved first and put
        // back after it.
        const int32_t id = copy.Id;
        copy = source;
        copy.Id = id;
        copy.Left = arrangeWhole(source.Left + offset);
        copy.Top = arrangeWhole(source.Top + offset);
        newIds.insert(source.Id, id);
        outcome.pasted.push_back(n);
        area.ElementCount = int16_t(n + 1);
    }
    // Links are mapped in a second pass because a copy may point to an element pasted after it. If
    // 5 and 7 became 12 and 13, a link to 7 becomes 13.
    for (const int32_t index : outcome.pasted) {
        QString& props = area.Elements[size_t(index)].Props;
        for (const QString& key : { QStringLiteral("alignx"), QStringLiteral("aligny") }) {
            const QString link = ParGet(props, key);
            if (link.isEmpty())
                continue;
            const auto target = newIds.constFind(repElementNumber(link));
            ParSet(props, key, target == newIds.constEnd() ? QString() : QString::number(*target));
        }
    }
    return outcome;
}

} // namespace korva
