// The launchers of the editors other parts of the program open: the saved-query editor, the
// report-style designer, the text-output template editor and the table-style dialog. Each
// launcher checks what the editor needs, hands it its input, shows it modally and reads the
// result back. The saved-query editor and the report-style designer are opened directly; the
// other editor windows install themselves here, and while one is not installed, its launcher
// still makes its checks and then logs that the editor is not available and answers as for a
// cancelled editor.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace korva {

// --- Saved-query editor -------------------------------------------------------------------

struct QueryEditorRequest {
    int32_t filterFormId = 0; // the form whose queries are offered
    int32_t defaultQueryId = 0; // the query shown first; the one chosen when the editor closes
    bool chooseMode = false; // offers OK (choose) instead of Test
    QString caption;
};

// Shows the editor modally; true when it was confirmed, false when cancelled or closed.
using QueryEditorWindow = std::function<bool(QueryEditorRequest& request)>;
// Tests put a window of their own in place of the saved-query editor here; empty: the editor.
void setQueryEditorWindow(QueryEditorWindow window);

// The query the editor closed on; 0 when the current user may not use saved queries (right 0,
// silently) or is not an administrator (with the message). cancelled tells whether the user
// cancelled (also true when refused).
int32_t suOpenQueryEditor(int32_t defaultQueryId, bool chooseMode, const QString& caption,
    int32_t filterFormId, bool* cancelled = nullptr);

// --- Report-style designer ----------------------------------------------------------------

// Shows the designer modally on the report style that holds the area (-1: none chosen).
using PrintAreaEditorWindow = std::function<void(int32_t areaId)>;
// Tests put a window of their own in place of the designer here; empty: the designer.
void setPrintAreaEditorWindow(PrintAreaEditorWindow window);

// Opens the designer on the area; -1 chooses the first area of the current form. Needs the
// database used alone and an administrator; a database without report styles or areas first
// offers the task wizard's page that makes one.
void suOpenPrintAreaEditor(int32_t& areaId);

// --- Text-output template editor ----------------------------------------------------------

struct TextOutputEditorWindow {
    // Sets the editor up for the template kind (group 0..4) and answers how many templates
    // its list holds.
    std::function<int(int16_t kind, int16_t& formIndex, int16_t& templateIndex)> init;
    // Shows it modally and answers how many templates its list held when it closed.
    std::function<int()> showModal;
};
void setTextOutputEditorWindow(TextOutputEditorWindow window);

// The kind 0..4 the user picks from the list; nothing when cancelled.
std::optional<int16_t> suPickTextOutputKind();

// Opens the editor on the kind's templates (-1 asks for the kind first). Needs the database
// used alone and an administrator. While the kind has no template, the user is offered to make
// one with the task wizard, and the editor opens on it.
void suOpenTextOutputEditor(int16_t kind, int16_t& formIndex, int16_t& templateIndex);

// --- Table-style dialog -------------------------------------------------------------------

struct TableStyleRequest {
    QString params; // the table style's parameter string, in and out
    bool showSort = false;
    bool showGroup = false;
    bool forPrint = false;
    bool bufferButton = false; // enables the dialog's fourth buffer button
    int16_t tab = -1; // the tab shown first; below 0 the dialog's own
};

// Shows the dialog modally; true when confirmed.
using TableStyleWindow = std::function<bool(TableStyleRequest& request)>;
void setTableStyleWindow(TableStyleWindow window);

// True when the last table-style dialog was cancelled or refused.
extern bool gTableStyleDialogCancelled;

// The edited table style; the input when the dialog was cancelled or refused (not an
// administrator), which gTableStyleDialogCancelled then tells.
QString suEditTableViewSettings(
    const QString& params, bool showSort, bool showGroup, bool forPrint, bool bufferButton, int16_t tab);

void resetEditorLaunch();

} // namespace korva
