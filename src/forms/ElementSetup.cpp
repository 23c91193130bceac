/*
 * Prepares one control from its element definition, either for the designer or for use with
 * records. frSetEl checks the window and the indexes, applies visibility, tooltip and pointer,
 * then gathers what the kinds need in a Setup and hands it to the function for the element's kind.
 * In the designer, controls mostly show the element's name and text boxes are locked. Several
 * steps run with gIgnoreControlEvents set, so that changes made here are not taken for the user's.
 */
#include "forms/ElementSetup.h"
#include "actions/FormParts.h"

#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/ContextMenuHook.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "forms/ComboElements.h"
#include "forms/ElementControls.h"
#include "forms/ElementRules.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "forms/StoredPictures.h"
#include "forms/ValueButtons.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"
#include "store/PictureLibraries.h"
#include "store/RecordData.h"
#include "tableview/TableStyleApply.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QScopedValueRollback>

#include <algorithm>

namespace korva {

namespace {

// The longest text a text field takes when nothing narrower is set; other value types 32000.
constexpr int textLimit = 32700;
constexpr int valueTextLimit = 32000;

// An empty name or a size of 0 leaves the control's present font name or size alone. Bold and
// italic are set either way, so a control set up again loses an earlier bold.
void applyFont(ui::Control& control, const FontSpec& font)
{
    if (!font.Name.isEmpty())
        control.setFontName(font.Name);
    if (font.Size > 0)
        control.setFontSize(font.Size);
    control.setFontBold(font.Bold);
    control.setFontItalic(font.Italic);
}

void applyColors(ui::Control& control, const ElementDef& el)
{
    control.setBackColor(el.BackColor);
    control.setForeColor(el.ForeColor);
}

// 0 the default pointer, 1 the arrow, 99 the link pointer (the program's "www" icon, when it
// has one).
void setMousePointer(QWidget& widget, int pointer)
{
    if (pointer == 0) {
        widget.unsetCursor();
    } else if (pointer == 1) {
        widget.setCursor(Qt::ArrowCursor);
    } else {
        // The path is joined without a separator, so appPath has to end with one. A missing file
        // gives a null pixmap, and the hand cursor takes its place.
        const QPixmap icon(gProgram.appPath + QStringLiteral("icons/www.ico"));
        widget.setCursor(icon.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(icon));
    }
}

// A flat control draws no sunken frame; the three-dimensional one does.
void setAppearance(QFrame& frame, int appearance)
{
    frame.setFrameShape(appearance == 0 ? QFrame::Box : QFrame::StyledPanel);
    frame.setFrameShadow(appearance == 0 ? QFrame::Plain : QFrame::Sunken);
}

// What the set-up functions share for one call. It holds references to the host and to the element
// inside the form's list, so it must not outlive frSetEl.
struct Setup {
    QWidget* window;
    FormHost& host;
    int16_t formIndex;
    // The position in the form's element list, as opposed to the position among controls of one
    // kind, which is `index`.
    int16_t elementIndex;
    int16_t index; // the control index
    const ElementDef& el;
    bool design;
    bool visible;

    QString text(const char* key) const { return ParGet(el.Params, QLatin1String(key)); }
    int32_t whole(const char* key) const { return ParGetNum(el.Params, QLatin1String(key)); }
    double number(const char* key) const { return mathSafeVal(text(key), true); }
};

void setUpImage(const Setup& s, ImageElement& image)
{
    image.setBorderStyle(s.el.Border);
    image.setStretch(s.number("imsize") == 1);
    image.SwitchMode(s.design ? 1 : 0);
    image.setCanFocused(!s.design);
    image.setBackColor(s.el.BackColor);
}

void setUpLabel(const Setup& s, ui::Label& label)
{
    applyFont(label, s.el.Font);
    label.setBorderStyle(s.el.Border);
    label.setAlignment(s.el.TextAlign);
    // The line break is added even when "mlinetext" is empty: a label named "Total" then gets
    // "Total" followed by CR LF.
    label.setCaption(s.el.Name + QStringLiteral("\r\n") + s.text("mlinetext"));
    label.setBackStyle(s.el.Transparent ? 0 : 1);
    applyColors(label, s.el);
}

void setUpText(const Setup& s, ui::TextBox& box)
{
    // The unhooking here and the hooking further down must use the same slot number. Plain text
    // boxes use the control index itself; multi-line and action texts add an offset of their own,
    // since their indexes count separately.
    if (s.design)
        winUnhookNoContextMenu(&box, s.index);
    applyFont(box, s.el.Font);
    applyColors(box, s.el);
    {
        // The rollback restores the earlier value at the end of the block, so a caller that had
        // already muted the events keeps them muted.
        QScopedValueRollback ignore(gIgnoreControlEvents, true);
        box.setBorderStyle(s.el.Border);
        box.setAlignment(s.el.TextAlign);
    }
    const int32_t type = s.whole("ttype");
    box.setPasswordChar(type == 1 ? QStringLiteral("*") : QString());
    // Only type 0 gets a limit of its own. A format of five characters allows five; when
    // "initdatetime" is 1, "tsize" replaces that, kept within 0 to 32700, so 40000 becomes 32700
    // and -5 becomes 0.
    int limit = valueTextLimit;
    if (type == 0) {
        const QString format = s.text("tformat");
        limit = format.isEmpty() ? textLimit : int(format.size());
        if (s.whole("initdatetime") == 1)
            limit = std::clamp(s.whole("tsize"), 0, textLimit);
    }
    box.setMaxLength(limit);
    if (s.design) {
        winHookNoContextMenu(&box, s.index);
        box.setLocked(true);
    }
    box.setText(s.el.Name);
}

void setUpValueButton(const Setup& s, ui::PictureBox& button)
{
    applyFont(button, s.el.Font);
    button.setBorderStyle(s.el.Border);
    applyColors(button, s.el);
    button.setAutoRedraw(true); // the drawn face stays when the button is shown again
    // Removes what an earlier set-up or value drew, before a caption is put on.
    button.setPicture(QImage());
    // Outside the designer this replaces the default pointer frSetEl has just set: the link
    // pointer, except where "doing" is 4.
    if (s.design)
        frSetButtonCaption(s.window, s.index, s.el.Name);
    else
        setMousePointer(button, s.number("doing") == 4 ? 0 : 99);
}

// A combo element has two controls of the same index, the combo box and a picture box, so both are
// fetched from the host instead of using the control passed to frSetEl. If either is missing,
// nothing is set up.
void setUpCombo(const Setup& s)
{
    ui::ComboBox* combo = s.host.SomeCombo(s.index);
    ui::PictureBox* picture = s.host.ComboPic(s.index);
    if (!combo || !picture)
        return;
    applyFont(*combo, s.el.Font);
    applyFont(*picture, s.el.Font);
    // Lasts to the end of the function, so filling the combo is covered too.
    QScopedValueRollback ignore(gIgnoreControlEvents, true);
    // Colours go only to the control used in this mode. The cast gives both branches of the choice
    // a common type.
    applyColors(s.design ? static_cast<ui::Control&>(*picture) : *combo, s.el);
    if (s.design) {
        // The designer shows the combo as a picture: its name after the drop-down mark.
        picture->setAutoRedraw(true);
        // Cleared before drawing, or the new name would be printed over the old one.
        picture->Cls();
        picture->setHeight(combo->Height());
        picture->PSet(300, 0, picture->BackColor());
        picture->setCurrentX(300);
        picture->setCurrentY(0);
        // A star after the name marks a combo whose "canedit" is 1, so "City" is shown as "City*".
        picture->Print(s.el.Name + (s.number("canedit") == 1 ? QStringLiteral("*") : QString()));
    } else if (s.whole("combo_type") != 1) {
        // The items are filled for the database's current record; a combo of type 1 is not filled
        // here.
        frFillCombo(s.window, s.formIndex, s.elementIndex, gDatabase.curRecord);
    }
}

void setUpFlag(const Setup& s, ui::CheckBox& flag)
{
    QScopedValueRollback ignore(gIgnoreControlEvents, true);
    applyFont(flag, s.el.Font);
    flag.setAppearance(int16_t(s.number("fstyle")));
    flag.setAlignment(int16_t(s.number("boxalign")));
    flag.setCaption(s.el.Name);
    applyColors(flag, s.el);
}

void setUpMultiLine(const Setup& s, ui::TextBox& box)
{
    if (s.design)
        winUnhookNoContextMenu(&box, s.index + multiLineHookSlot);
    applyFont(box, s.el.Font);
    box.setBorderStyle(s.el.Border);
    box.setAlignment(s.el.TextAlign);
    applyColors(box, s.el);
    // The limit is clamped while still a double, because converting an out-of-range double to int
    // is undefined. 3000000000 becomes 2147483647 and a negative limit becomes 0.
    box.setMaxLength(int(std::clamp(s.number("tlimit"), 0.0, 2147483647.0)));
    if (s.design) {
        box.setText(s.el.Name);
        winHookNoContextMenu(&box, s.index + multiLineHookSlot);
        box.setLocked(true);
    }
}

void setUpList(const Setup& s, ui::ListBox& list)
{
    applyFont(list, s.el.Font);
    applyColors(list, s.el);
    // The parameter counts the other way round from setAppearance: "fstyle" 1 gives 0, the flat
    // box, and "fstyle" 0 gives 1, the sunken frame.
    setAppearance(list, int(1 - s.number("fstyle")));
    // Emptied first, so setting up the same list again does not double its items.
    list.Clear();
    const QString items = s.text("liststr");
    // Splitting an empty text still yields one empty string, which would add a blank item.
    if (!items.isEmpty())
        for (const QString& item : items.split(QStringLiteral("\r\n")))
            list.AddItem(item);
}

void setUpButton(const Setup& s, ui::Button& button)
{
    applyFont(button, s.el.Font);
    applyColors(button, s.el);
    button.setCaption(s.whole("hide_caption") != 0 ? QString() : s.el.Name);
    const QString icon = s.text("ico");
    if (icon.isEmpty()) {
        // A button set up again must not keep the icon it had before.
        button.setIcon(QIcon());
        return;
    }
    // The icon sits beside the caption, or alone in the middle when there is none.
    suEnsureMenuIcon(icon);
    // The image is fetched only after suEnsureMenuIcon has been called for the same name; keep
    // that order.
    button.setIcon(QIcon(QPixmap::fromImage(menuImage(icon))));
}

void setUpActionText(const Setup& s, ui::TextBox& box)
{
    if (s.design)
        winUnhookNoContextMenu(&box, s.index + actionTextHookSlot);
    applyFont(box, s.el.Font);
    applyColors(box, s.el);
    box.setBorderStyle(s.el.Border);
    box.setAlignment(s.el.TextAlign);
    if (s.design)
        winHookNoContextMenu(&box, s.index + actionTextHookSlot);
    box.setText(s.design ? s.el.Name : QString());
    // Passes the mode itself, so a box that was locked in the designer is unlocked again when set
    // up for use.
    box.setLocked(s.design);
}

// Outside the designer the shape passed in is drawn itself; in the designer the look goes to its
// companion instead.
void setUpShape(const Setup& s, ui::Shape& mouseTarget)
{
    ui::Shape* shape = &mouseTarget;
    if (s.design) {
        // On the designer the mouse takes one shape and a second one of the same index draws.
        shape = s.host.SomeGrR(s.index);
        if (!shape)
            return;
        // The two shapes are separate controls, so place, size and visibility are copied over for
        // the drawn one to lie exactly under the mouse target.
        shape->Move(mouseTarget.Left(), mouseTarget.Top(), mouseTarget.Width(), mouseTarget.Height());
        shape->setVisible(s.visible);
    }
    shape->setShape(int16_t(s.number("gr_shape")));
    // The stored width is one less than the drawn one: 0 draws a border of 1, and 2 draws 3.
    shape->setBorderWidth(int16_t(s.number("gr_borderwidth") + 1));
    shape->setBorderStyle(int16_t(s.number("gr_borderstyle")));
    shape->setBackStyle(s.el.Transparent ? 0 : 1);
    shape->setBackColor(s.el.BackColor);
    // A shape has no text, so the element's text colour serves as the colour of its outline.
    shape->setBorderColor(s.el.ForeColor);
}

void setUpStaticImage(const Setup& s, ImageElement& image)
{
    image.setStretch(true);
    image.setBorderStyle(s.el.Border);
    image.setBackColor(s.el.BackColor);
    // Without a picture key the control keeps the picture it has.
    const QString key = s.text("stim_pic");
    if (!key.isEmpty())
        image.setPicture(storedPicture(nePictureId(key, false)));
    // Puts the image at the bottom of its siblings, so that elements overlapping it are drawn over
    // it and get the mouse.
    image.lower();
}

void setUpRichText(const Setup& s, richtext::RichTextBox& box)
{
    box.setBackColor(s.el.BackColor);
    box.setLocked(s.design);
    applyFont(box, s.el.Font);
    if (s.design) {
        box.setText(s.el.Name);
        return;
    }
    // Emptied before the selection's font is set: with no text left, the setting applies to the
    // insertion point.
    box.clear();
    // What the user types next takes the element's font.
    if (!s.el.Font.Name.isEmpty())
        box.setSelFontName(s.el.Font.Name);
    box.setSelBold(s.el.Font.Bold);
    if (s.el.Font.Size > 0)
        box.setSelFontSize(s.el.Font.Size);
    box.setSelItalic(s.el.Font.Italic);
}

// Null when the control is not of the class its kind calls for; the callers then skip the kind's
// own set-up.
template <class T>
T* as(QWidget* control)
{
    return dynamic_cast<T*>(control);
}

} // namespace

// Sets up one control in full and can be called again for the same one. The definition comes from
// formIndex, while the control index is looked up in the form the window is bound to. It returns
// without touching the control when the window has no host or no form, or an index is out of
// range.
void frSetEl(QWidget* window, int16_t formIndex, QWidget* control, int16_t elementIndex, bool designMode)
{
    if (isMainWindow(window) && gFolderViewState.noMainFormArea)
        return;
    FormHost* host = formHost(window);
    const int16_t boundForm = formWindowState(window).FormFormI;
    if (!host || !control || boundForm < 0 || formIndex < 0)
        return;
    const FormDef& form = formAt(formIndex);
    if (elementIndex < 0 || elementIndex >= formElementCount(form))
        return;
    const ElementDef& el = form.Elements[size_t(elementIndex)];
    const int16_t kind = el.Kind;
    const int16_t index = frCtlIndexOfElement(boundForm, kind, elementIndex);
    // A relation grid is disabled just while its visibility is applied, and it comes out enabled
    // whatever it was before.
    if (kind == ElRelationGrid)
        control->setEnabled(false);
    txWriteLogLine(QStringLiteral("frSetEl. i=") + QString::number(index) + QStringLiteral(",i2 = ") + QString::number(kind));
    // Runs before the Setup is built, because its answer is stored there for the shape's
    // companion.
    const bool visible = frApplyElementVisibility(window, gDatabase.curRecord, control, elementIndex);
    if (kind == ElRelationGrid)
        control->setEnabled(true);
    control->setToolTip(ParGet(el.Params, QStringLiteral("tip")).trimmed());
    // The four kinds named here keep the pointer they have.
    if (kind != ElRelationGrid && kind != ElShape && kind != ElStaticImage && kind != ElHtml)
        setMousePointer(*control, designMode ? 1 : 0);

    // The members are filled by position, so the order must follow the declaration of Setup.
    const Setup s{window, *host, formIndex, elementIndex, index, el, designMode, visible};
    switch (kind) {
    case ElImage:
        if (auto* image = as<ImageElement>(control))
            setUpImage(s, *image);
        break;
    case ElLabel:
        if (auto* label = as<ui::Label>(control))
            setUpLabel(s, *label);
        break;
    case ElText:
        if (auto* box = as<ui::TextBox>(control))
            setUpText(s, *box);
        break;
    case ElValueButton:
        if (auto* button = as<ui::PictureBox>(control))
            setUpValueButton(s, *button);
        break;
    case ElCombo:
        // Takes no control, since setUpCombo fetches its pair by index.
        setUpCombo(s);
        break;
    case ElFlag:
        if (auto* flag = as<ui::CheckBox>(control))
            setUpFlag(s, *flag);
        break;
    case ElMultiLine:
        if (auto* box = as<ui::TextBox>(control))
            setUpMultiLine(s, *box);
        break;
    case ElList:
        if (auto* list = as<ui::ListBox>(control))
            setUpList(s, *list);
        break;
    case ElButton:
        if (auto* button = as<ui::Button>(control))
            setUpButton(s, *button);
        break;
    case ElRelationGrid:
        if (auto* grid = as<RelationGrid>(control))
            tsSet(window, *grid, el.Params);
        break;
    case ElActionText:
        if (auto* box = as<ui::TextBox>(control))
            setUpActionText(s, *box);
        break;
    case ElShape:
        if (auto* shape = as<ui::Shape>(control))
            setUpShape(s, *shape);
        break;
    case ElStaticImage:
        if (auto* image = as<ImageElement>(control))
            setUpStaticImage(s, *image);
        break;
    case ElRichText:
        if (auto* box = as<richtext::RichTextBox>(control))
            setUpRichText(s, *box);
        break;
    default:
        // Kinds without a case get just the visibility, tooltip and pointer from above.
        break;
    }
    txWriteLogLine(QStringLiteral("frSetEl End"));
}

} // namespace korva
