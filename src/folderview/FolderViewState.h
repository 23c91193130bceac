// The folder view's state for the whole run, held by one object. Each group of members belongs to
// the module whose header is named above it.
#pragma once

#include "folderview/CalendarFolder.h"
#include "folderview/FolderInfoBar.h"
#include "folderview/FolderShow.h"
#include "folderview/PaneSizes.h"
#include "folderview/QuickFilters.h"

namespace korva {

struct FolderViewState {
    // folderview/CalendarFolder.h
    // The calendar folder shown last, as frSetCalendar read its settings. Element indexes are
    // indexes in the element list of the form at calFormIndex; -1 none.
    int32_t calFormIndex = -1; // the "xcal_form" form in gDatabase.forms; -1 when no form has that id
    int16_t calDate1El = -1; // the start date
    int16_t calDate2El = -1; // the end date; calDate1El when the folder names none
    int16_t calTime1El = -1; // the start time; -1: all-day events
    int16_t calTime2El = -1; // the end time; calTime1El when the folder names none
    int16_t calSubjectEl = -1; // the subject; negative: the record's title
    QString calBodyText; // text formulas of the event's body and second text
    QString calBody2Text;
    bool calFilling = false; // true while frFillCalendarEvent sets an event's fields
    // The colours already in the calendar's label list, as a parameter string (colour -> "1").
    QString calLabelColors;

    // folderview/FolderInfoBar.h
    // Width of the shown folder's name on the bar (twips): a click left of it is a click on the name.
    int32_t folderNameWidth = 0;

    // folderview/FolderShow.h
    // The shown folder has a folder toolbar (button bar 1) over its information bar.
    bool folderHasToolbar = false;
    // The id of the folder whose toolbar bar 1 shows; 0 for none.
    int32_t folderToolbarOwner = 0;
    // The shown folder's layout has no record form area.
    bool noMainFormArea = false;
    // The record last shown in each folder: a parameter string from the folder id in decimal to the
    // record id.
    QString lastRecByRoot;

    // folderview/PaneSizes.h
    // Height of the folder tree over the result pane; 0 until set, which the layout makes 4000.
    int32_t folderTreeHeight = 0;
    int32_t folderTreeHeightUsed = 0;
    int32_t formAreaHeightUsed = 0;
    int32_t formAreaWidthUsed = 0;
    // Height of the folder information bar, recomputed at every layout (twips).
    int16_t infoBarHeight = 0;

    // folderview/QuickFilters.h
    // Folder id to the index of its filter in folderQuickFilters; -1 (absent) for none.
    IntMap rootQueryMap{};
    // Each filter's first rule is an empty placeholder; its conditions are the rules after it, each
    // naming the field of a grid column.
    std::vector<RuleSet> folderQuickFilters;
};

extern FolderViewState gFolderViewState;

} // namespace korva
