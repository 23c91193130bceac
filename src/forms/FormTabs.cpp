/*
 * Lays out and paints the page tabs of a window's form and follows the pointer over them.
 * pvDrawFormTabs decides which tabs show, measures them and stores the result in gFormsState under
 * the form's index; drawing a tab, drawing its caption and hit testing read that layout back, so a
 * full drawing has to come first. The hot tab's index is kept as text in the strip's Tag. A click
 * goes to frSetPart, which comes back to pvDrawFormTabs with the new active part.
 */
#include "forms/FormTabs.h"

#include "actions/ScriptVars.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/Colors.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "forms/FormPartSwitch.h"
#include "forms/FormWindowState.h"
#include "forms/FormsState.h"
#include "platform/ui/Color.h"
#include "platform/ui/PictureBox.h"
#include "query/RuleTest.h"
#include "report/TextDrawing.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/RuleSets.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr int32_t tabHeight = 25;      // pixels; the strip's lines lie in the two rows above it
constexpr int32_t tabPadding = 20;     // pixels beside a caption
constexpr double canvasMargin = 150;   // twips of the canvas left free when the tabs are narrowed
// The same 125 in all three colour bytes, so the byte order does not matter.
constexpr int32_t hotGrey = 125 | (125 << 8) | (125 << 16);

struct StripForm {
    ui::PictureBox* strip = nullptr;
    int16_t index = -1;
    const FormDef* form = nullptr;
    int32_t parts = 0; // tabs the strip can hold
};

// The window's strip and shown form; parts is 0 when there is nothing to draw.
StripForm stripForm(QWidget* window)
{
    StripForm s;
    if (!window)
        return s;
    s.strip = window->findChild<ui::PictureBox*>(QStringLiteral("FormsSwitch"));
    s.index = formWindowState(window).FormFormI;
    // The layout arrays in gFormsState have tabFormSlots rows, so a form index beyond them gets no
    // tabs rather than an access out of range.
    if (!s.strip || s.index < 0 || s.index >= tabFormSlots)
        return s;
    s.form = &formAt(s.index);
    // The stored count may be negative or exceed the sheets really held, so the smaller of the two
    // is used. 70 sheets still give 64 tabs, the limit of the layout arrays.
    const auto sheets = std::min<size_t>(size_t(std::max<int16_t>(s.form->SheetCount, 0)), s.form->Sheets.size());
    s.parts = int32_t(std::min<size_t>(sheets, maxTabParts));
    return s;
}

bool isDesigner(QWidget* window) { return window->inherits("korva::DesignerForm"); }

// A shown tab of the window's strip as last laid out.
struct Tab {
    ui::PictureBox* strip = nullptr; // null when the part has no tab
    const FormSheet* sheet = nullptr;
    int32_t left = 0, width = 0;
    bool active = false; // the window's shown part
};

// Gives an empty Tab for part -1, a part beyond the strip or a hidden one, which lets callers pass
// the hot or active index without testing it.
Tab shownTab(QWidget* window, int32_t part)
{
    const StripForm s = stripForm(window);
    Tab tab;
    if (part < 0 || part >= s.parts || !gFormsState.tabShown[size_t(s.index)][size_t(part)])
        return tab;
    tab.strip = s.strip;
    tab.sheet = &s.form->Sheets[size_t(part)];
    tab.left = gFormsState.tabLeft[size_t(s.index)][size_t(part)];
    tab.width = gFormsState.tabWidth[size_t(s.index)][size_t(part)];
    tab.active = part == formWindowState(window).FormFormPart;
    return tab;
}

// Whether the part's rule, if it has one, holds for the record.
bool partRuleHolds(const FormDef& form, int32_t part, const RecordData& record)
{
    const QString number = QString::number(part);
    if (mathSafeVal(ParGet(form.Params, QStringLiteral("sheet_rule_use") + number), true) == 0)
        return true;
    RuleSet set;
    // A rule cut short holds for no record, as one that does not compile.
    if (!frRuleSetFromText(set, ParGet(form.Params, QStringLiteral("sheet_rule") + number), false))
        return false;
    // The rule is compiled anew for the record at each call, so the strip follows changed values
    // when it is drawn again.
    CompiledRuleSet compiled = qeCompileRuleSet(set, record, {}, false, gDatabase.globalVars, false);
    return !compiled.ErrorFlag && qeTestRecord(record, compiled, gDatabase.globalVars);
}

// The width of the window's form canvas in pixels, less the margin.
double canvasRoom(QWidget* window, const ui::PictureBox& strip)
{
    const auto* canvas = window->findChild<ui::PictureBox*>(QStringLiteral("BackPic"));
    const double twips = canvas ? canvas->Width() : strip.Width();
    // With 15 twips to the pixel, a canvas 9150 twips wide leaves (9150 - 150) / 15 = 600 pixels.
    // The lower bound of 1 prevents a division by zero.
    return std::max(0.0, (twips - canvasMargin) / std::max<int16_t>(gProgram.twipsPerPixelX, 1));
}

} // namespace

// Works in two passes, because the scale depends on the total width of the shown tabs and must be
// known before the first is placed. The active tab is drawn last, over its neighbours and the base
// lines.
void pvDrawFormTabs(QWidget* window, const RecordData& record)
{
    const StripForm s = stripForm(window);
    if (s.parts == 0)
        return;
    ui::PictureBox& strip = *s.strip;
    const auto f = size_t(s.index);
    strip.setScaleMode(ui::Unit::Pixels);
    strip.setFontTransparent(true);
    strip.setAutoRedraw(true);
    strip.setBackColor(ui::sys::ButtonFace);
    strip.Cls();
    // The form's own colour counts only with SizeMode 2 and Transparent 0. Otherwise the colour is
    // read from the strip itself, which is why Cls comes first.
    const int32_t bg = s.form->SizeMode == 2 && s.form->Transparent == 0 ? s.form->BackColor : strip.Point(0, 0);

    const bool designer = isDesigner(window);
    std::array<double, maxTabParts> nameWidth{};
    double total = 0;
    for (int32_t i = 0; i < s.parts; ++i) {
        // The designer shows all tabs the strip can hold, whatever their rules say.
        const bool shown = designer || partRuleHolds(*s.form, i, record);
        gFormsState.tabShown[f][size_t(i)] = shown;
        if (shown) {
            nameWidth[size_t(i)] = strip.TextWidth(s.form->Sheets[size_t(i)].Name);
            total += nameWidth[size_t(i)] + tabPadding;
        }
    }
    const double room = canvasRoom(window, strip);
    // Tabs totalling 500 pixels in a room of 400 get scale 0.8, so a caption of 80 with its
    // padding of 20 becomes a tab of 80.
    gFormsState.tabScale[f] = total > room ? room / total : 1.0;

    const int32_t inactive = glShiftColor(bg, -10);
    gFormsState.tabStripColor = bg;
    const int32_t active = formWindowState(window).FormFormPart;
    gFormsState.tabLeft[f][0] = 0;
    for (int32_t i = 0; i < s.parts; ++i) {
        const auto at = size_t(i);
        if (gFormsState.tabShown[f][at]) {
            gFormsState.tabWidth[f][at]
                = int16_t(std::nearbyint(gFormsState.tabScale[f] * (nameWidth[at] + tabPadding)));
            // One free pixel separates neighbours: a tab at 0 with width 80 puts the next at 81. A
            // hidden tab takes no room, as the next one starts at its own left.
            gFormsState.tabLeft[f][at + 1]
                = int16_t(gFormsState.tabLeft[f][at] + gFormsState.tabWidth[f][at] + 1);
        } else {
            gFormsState.tabWidth[f][at] = 0;
            gFormsState.tabLeft[f][at + 1] = gFormsState.tabLeft[f][at];
        }
        // pvDrawTab reads the position and width back from gFormsState, so both must be stored by
        // now.
        if (i != active)
            pvDrawTab(window, i, inactive);
    }
    const double right = strip.ScaleWidth();
    strip.Line(0, tabHeight - 2, right, tabHeight - 2, glShiftColor(bg, -30));
    strip.Line(0, tabHeight - 1, right, tabHeight - 1, glShiftColor(bg, -60));
    // Painting over the two base lines joins the active tab to the page below. Nothing is drawn if
    // that part's tab is hidden.
    pvDrawTab(window, active, bg);
    strip.setAutoRedraw(false);
}

void pvRedrawFormTabs(QWidget* window, const RecordData& record) { pvDrawFormTabs(window, record); }

void pvDrawTab(QWidget* window, int32_t part, int32_t color)
{
    const Tab tab = shownTab(window, part);
    if (!tab.strip)
        return;
    ui::PictureBox& strip = *tab.strip;
    // Tabs start at row 3 or lower, so the pixel at (0, 0) still holds the strip's background.
    const int32_t back = strip.Point(0, 0);
    const bool active = tab.active;
    int32_t left = tab.left;
    int32_t width = tab.width;
    int32_t top = 4;
    // The active tab grows over its neighbours: one at 81 with width 80 runs from 80 to 163, while
    // the next begins at 162.
    if (active) {
        top = 3;
        left -= 1;
        width += 3;
    }
    const int32_t h = tabHeight;
    const int32_t light = glShiftColor(color, 50);
    const int32_t dark = glShiftColor(color, -100);
    strip.Line(left + 1, top + 1, left + width, h, color, ui::LineKind::FilledBox);
    // The box ends two rows below tabHeight, which keeps its bottom edge from closing the tab at
    // the base lines.
    strip.Line(left, top, left + width - 2, h + 2, light, ui::LineKind::Box);
    if (!active)
        strip.Line(left + 1, top + 1, left + width - 2, h, glShiftColor(color, 10), ui::LineKind::Box);
    // Giving the corner pixel back to the background makes the corner look rounded.
    strip.Line(left, top, left + 1, top + 1, back, ui::LineKind::Box);
    strip.PSet(left + 1, top + 1, light);
    if (!active)
        strip.PSet(left + 2, top + 2, light);
    strip.Line(left + width - 3, top + 2, left + width - 2, h, color, ui::LineKind::Box);
    if (!active)
        strip.Line(left + width - 1, top + 2, left + width - 1, h, glShiftColor(color, -50));
    strip.Line(left + width, top + 2, left + width, h, dark);
    strip.PSet(left + width - 1, top + 1, dark);
    if (active) {
        // The tint falls from 100 in the first row to 0 in the sixth, where the plain colour is
        // reached.
        for (int32_t k = 0; k <= 5; ++k)
            strip.Line(left + 1, top + 1 + k, left + width, top + 1 + k, glTintColor(color, 20.0 * (5 - k)));
    }
    pvDrawTabCaption(window, part, false);
}

void pvDrawTabCaption(QWidget* window, int32_t part, bool hot)
{
    const Tab tab = shownTab(window, part);
    if (!tab.strip)
        return;
    ui::PictureBox& strip = *tab.strip;
    const bool active = tab.active;
    const int32_t width = tab.width;
    QString text = tab.sheet->Name;
    double x = tab.left + (active ? 9 : 8);
    const double offset = active ? 3 : 4;
    bool cut = false;
    // A tab 80 wide keeps only text narrower than 65 pixels. The dots are added after measuring,
    // so the caption moves 4 pixels left to make room for them.
    while (!text.isEmpty() && strip.TextWidth(text) >= width - 15) {
        text.chop(1);
        cut = true;
    }
    if (cut) {
        text += QStringLiteral("...");
        x -= 4;
    }
    // A text 13 pixels high starts at row 9 on an inactive tab and at 8 on the active one, whose
    // top is also one row higher.
    const double y = (tabHeight - strip.TextHeight(text)) / 2 + offset - 1;
    int32_t main = glContrastColor(gFormsState.tabStripColor);
    // This is the fill pvDrawFormTabs gives inactive tabs, so text drawn in it disappears. A
    // change to either shift must be made to both.
    int32_t second = glShiftColor(gFormsState.tabStripColor, -10);
    if (hot && !active) {
        second = main;
        main = hotGrey;
    }
    // The plain look first wipes out the raised copy an earlier hot look left.
    if (!active && !hot)
        repDrawText(strip, x - 1, y - 1, text, QString(), second, 0);
    repDrawText(strip, x, y, text, QString(), main, 0);
    if (!active && hot)
        repDrawText(strip, x - 1, y - 1, text, QString(), second, 0);
}

void pvFormTabsHover(QWidget* window, const RecordData& record, int32_t x, int32_t y, bool click)
{
    const StripForm s = stripForm(window);
    if (s.parts == 0)
        return;
    const auto f = size_t(s.index);
    int32_t hit = -1;
    // Rows 0 to 3 lie above the tabs and hit nothing. Both edges are excluded too, so a hidden tab
    // of width 0 cannot be hit.
    for (int32_t i = 0; i < s.parts && y > 3; ++i) {
        const int32_t left = gFormsState.tabLeft[f][size_t(i)];
        if (left < x && x < left + gFormsState.tabWidth[f][size_t(i)]) {
            hit = i;
            break;
        }
    }
    ui::PictureBox& strip = *s.strip;
    const int32_t hot = strip.Tag().isEmpty() ? -1 : int32_t(mathSafeVal(strip.Tag(), true));
    // Captions are redrawn only when the pointer enters another tab or leaves them, the old one
    // plain before the new one hot.
    if (hit != hot) {
        pvDrawTabCaption(window, hot, false);
        pvDrawTabCaption(window, hit, true);
        strip.setTag(QString::number(hit));
        // The full name is offered only when the tabs were narrowed and captions may be cut.
        strip.setToolTip(
            hit == -1 || gFormsState.tabScale[f] == 1.0 ? QString() : s.form->Sheets[size_t(hit)].Name);
    }
    // A click on the tab already active also goes through frSetPart, so the page is filled again
    // and its script, if any, runs again.
    if (click && hit != -1)
        frSetPart(window, record, hit, false);
}

} // namespace korva
