// What record selection and the rules ask of the layers above them: the records a result list
// shows, and text formulas expanded for a record. The layers above install their link at
// start-up; until then, and in programs without them, the link answers as a program without
// result lists, whose text formulas stand as they are.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

namespace korva {

struct RecordData;
struct VarStore;

// The result lists a record-set text names.
enum ResultListPlace : int16_t {
    ResultListLatest = -1, // the place of the latest query run that found records
    ResultListPane = 0, // the result pane
    ResultListArea = 1, // the large result area
};

class SelectionLink {
public:
    virtual ~SelectionLink() = default;

    // The records a result list shows that the user may read, in its order: count of them in
    // ids from index 0; rows of records that are gone or can no longer be read leave the list
    // first. False, leaving both alone, when there is no such list.
    virtual bool resultListIds(ResultListPlace /*place*/, std::vector<int32_t>& /*ids*/, int32_t& /*count*/)
    {
        return false;
    }

    // The records selected in the holder window's grid of relation element elementIndex of form
    // formIndex that the user may open, in row order. False, leaving both alone, when the window
    // shows no such grid.
    virtual bool relationGridSelection(QWidget* /*holder*/, int16_t /*formIndex*/, int16_t /*elementIndex*/,
        std::vector<int32_t>& /*ids*/, int32_t& /*count*/)
    {
        return false;
    }

    // The text formula expanded for the record with the script's variables.
    virtual QString expandTextFormula(
        const QString& text, const RecordData& /*record*/, const VarStore& /*vars*/)
    {
        return text;
    }
};

// The installed link, or the one without the layers above.
SelectionLink& selectionLink();
// The layers above install their link at start-up; nullptr goes back to none.
void setSelectionLink(SelectionLink* link);

} // namespace korva
