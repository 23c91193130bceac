#include "forms/TextElements.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ControlEventsFlag.h"
#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/DateChooser.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/FormulaEditLaunch.h"
#include "dialogs/NumericBoxFilter.h"
#include "forms/ElementControls.h"
#include "forms/ElementRules.h"
#include "forms/FieldChange.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "forms/FormsState.h"
#include "forms/SecretClipboard.h"
#include "forms/TextMask.h"
#include "formula/FormulaFields.h"
#include "mainwindow/CalcErrorView.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/TextBox.h"
#include "store/DateTimeText.h"
#include "store/ElementEvents.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"

#include <QDate>
#include <QLocale>
#include <QScopedValueRollback>

#include <algorithm>

namespace korva {

namespace {

enum TextType : int32_t { PlainText = 0, Password = 1, Formula = 2, Date = 3, Time = 4, Number = 5 };

constexpr int32_t refusedColor = ui::rgb(255, 0, 0);
constexpr int keyBackspace = 8;
constexpr int keyEnter = 13;
constexpr int keyCopy = 3; // Ctrl+C
constexpr int16_t textGroup = 512; // item 0 the value prompt, 1..3 the refused date, time and mask
constexpr int16_t dateHint = 2;    // the status-bar hint of date fields

// A text element of the form the window shows, with its control.
struct TextField {
    ui::TextBox* box = nullptr;
    int16_t formIndex = -1;
    int16_t elementIndex = -1;
    const ElementDef* element = nullptr;

    int32_t id() const { return element->Id; }
    int32_t type() const { return ParGetNum(element->Params, QStringLiteral("ttype")); }
    QString mask() const { return ParGet(element->Params, QStringLiteral("tformat")).trimmed(); }
    int32_t param(const char* key) const { return ParGetNum(element->Params, QString::fromLatin1(key)); }
};

TextField textField(int16_t formIndex, int16_t controlIndex, QWidget* window)
{
    TextField field;
    if (formIndex < 0)
        return field;
    const FormDef& form = formAt(formIndex);
    const int16_t elementIndex = elementIndexOfControl(formIndex, ElText, controlIndex);
    if (elementIndex < 0)
        return field;
    field.box = dynamic_cast<ui::TextBox*>(frGetObj(window, ElText, controlIndex));
    field.formIndex = formIndex;
    field.elementIndex = elementIndex;
    field.element = &form.Elements[size_t(elementIndex)];
    return field;
}

// The text field of a focus event: none while the database is closed or the program fills the
// controls.
TextField focusField(int16_t formIndex, int16_t controlIndex, QWidget* window)
{
    if (gDbClosed != 0 || gIgnoreControlEvents)
        return {};
    return textField(formIndex, controlIndex, window);
}

// Typing stores at once, without spreading and without showing the value again. False when
// the record refused the change (told); the next keystroke asks again.
bool storeTyped(RecordData& record, int32_t fieldId, const QString& value)
{
    return qeSetData(record, fieldId, value, true, QString());
}

void showRefused(ui::TextBox& box, bool refused, const TextField& field)
{
    box.setForeColor(refused ? refusedColor : field.element->ForeColor);
}

// The stored form ("yyyy-mm-dd") of the date a text names as the user's locale reads it; none
// for a text with a ":".
std::optional<QString> typedDate(const QString& text)
{
    const std::optional<double> serial = text.contains(u':') ? std::nullopt : readDateTime(text);
    if (!serial)
        return std::nullopt;
    const DateParts date = dateParts(*serial);
    return ieMakeDateText(QString::number(date.year), QString::number(date.month), QString::number(date.day));
}

// The stored form ("hh:mm:ss") of the time a text with a ":" names.
std::optional<QString> typedTime(const QString& text)
{
    const std::optional<double> serial = text.contains(u':') && glIsTime(text) ? readDateTime(text) : std::nullopt;
    if (!serial)
        return std::nullopt;
    const DateParts time = dateParts(*serial);
    return ieMakeTimeText(QString::number(time.hour), QString::number(time.minute), QString::number(time.second));
}

// The locale's short date form with the year written in full, so that what the field shows
// reads back as the same date.
QString shortDateText(const QDate& date) { return QLocale().toString(date, shortDateForm()); }

void typedNumber(ui::TextBox& box, RecordData& record, const TextField& field)
{
    if (box.Text().trimmed().isEmpty()) {
        storeTyped(record, field.id(), QString());
        if (!box.Text().isEmpty())
            box.setText(QString());
        return;
    }
    // A letter is never part of a number: the box goes back to the value the field holds, so
    // that "zwölf" or "1.5e3x" never turn into points and digits.
    const QString text = box.Text();
    const bool hasLetter = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    const std::optional<QString> number = hasLetter ? typedNumberText(text) : std::nullopt;
    if (hasLetter && !number) {
        const QScopedValueRollback ignoreEvents(gIgnoreControlEvents, true);
        const int caret = std::max(0, box.SelStart() - 1);
        box.setText(qeGetData(record, field.id()));
        box.setSelStart(std::min(caret, int(box.Text().size())));
        ui::Beep();
        return;
    }
    if (number) {
        // The one letter of a number is its exponent: "1.5e3" is written out as 1500, where the
        // filter would keep its digits as 1.53.
        const QScopedValueRollback ignoreEvents(gIgnoreControlEvents, true);
        box.setText(*number);
        box.setSelStart(int(number->size()));
    } else {
        glFilterNumericBox(box, false, -1e100, 1e100);
    }
    // A box left holding no digit ("-", ".") while the user types holds no number yet.
    const QString filtered = box.Text();
    const bool hasDigit = std::any_of(filtered.begin(), filtered.end(), [](QChar c) { return c.isDigit(); });
    if (!storeTyped(record, field.id(), hasDigit ? filtered : QString()) || gFormsState.editingTextValue)
        return;
    // A number typed over a kept expression replaces it.
    QString expressions = qeGetData(record, keptExpressionsField);
    if (expressions.isEmpty())
        return;
    ParSet(expressions, QString::number(field.id()), QString());
    // The last step: a refusal has been told.
    (void)qeSetData(record, keptExpressionsField, expressions, false, QString());
}

void typedMaskedText(ui::TextBox& box, RecordData& record, const TextField& field, const QString& mask)
{
    // The literals that follow the last character are added at once (the box's change event
    // runs again for the longer text).
    QString text = box.Text();
    const QString literals = maskLiteralsFrom(mask, text.size());
    if (!literals.isEmpty() && box.SelStart() == text.size()) {
        const int end = int(text.size());
        box.setText(text + literals);
        box.setSelStart(gFormsState.lastTextKey == keyBackspace ? end : end + int(literals.size()));
        text = box.Text();
    }
    // A character just typed at the end that breaks the mask goes again.
    const qsizetype n = text.size();
    if (n > 0 && box.SelStart() == n && box.SelLength() == 0
        && text[n - 1].unicode() == gFormsState.lastTextKey && !maskCharFits(text[n - 1], mask, n - 1)) {
        box.setText(text.left(n - 1));
        box.setSelStart(int(n - 1));
        ui::Beep();
        text = box.Text();
    }
    if (gFormsState.lastTextKey != keyBackspace) {
        int position = box.SelStart();
        while (position < text.size() && position < mask.size() && text[position] == mask[position])
            ++position;
        if (position != box.SelStart())
            box.setSelStart(position);
    }
    storeTyped(record, field.id(), elsTextMatchesFormat(&box, field.formIndex, field.elementIndex) ? text : QString());
}

// The message item of a text the field refused (a date, a time, a text short of its mask);
// 0 when the field took the text.
int16_t refusedTextItem(const TextField& field, const QString& text, const QString& stored)
{
    if (text.trimmed().isEmpty() || !stored.isEmpty())
        return 0;
    switch (field.type()) {
    case Date:
        return 1;
    case Time:
        return 2;
    case PlainText:
        return field.mask().isEmpty() ? 0 : 3;
    default:
        return 0;
    }
}

void copyPassword(QWidget* window, RecordData& record, int16_t controlIndex)
{
    const TextField field = textField(formWindowState(window).FormFormI, controlIndex, window);
    if (field.element && field.type() == Password)
        copySecretText(qeFieldText(record, field.id(), false, false, QString()));
}

void editNumberExpression(ui::TextBox& box, RecordData& record, const TextField& field)
{
    QString expressions = qeGetData(record, keptExpressionsField);
    const QString key = QString::number(field.id());
    QString start = ParGet(expressions, key);
    if (start.isEmpty())
        start = qeGetData(record, field.id());
    const QString entered = suInputNumber(start);
    if (gProgram.inputMathValid == 0)
        return;
    box.setText(cstr(gProgram.inputMathValue));
    ParSet(expressions, key, mathSafeVal(entered, true) == gProgram.inputMathValue ? QString() : entered);
    // The last step: a refusal has been told.
    (void)qeSetData(record, keptExpressionsField, expressions, true, QString());
}

} // namespace

void elsTextChanged(QWidget* window, RecordData& record, int16_t, int16_t controlIndex)
{
    const int16_t formIndex = formWindowState(window).FormFormI;
    if (formIndex < 0 || gIgnoreControlEvents)
        return;
    const TextField field = textField(formIndex, controlIndex, window);

    if (!field.box)
        return;
    ui::TextBox& box = *field.box;
    if (!qeCanEditRecord(record, true)) {
        box.setLocked(true);
        return;
    }
    if (box.Locked())
        return;
    bool storedAsTyped = false;
    switch (field.type()) {
    case Formula:
    case Number:
        typedNumber(box, record, field);
        break;
    case Date:
    case Time: {
        const std::optional<QString> stored = field.type() == Date ? typedDate(box.Text()) : typedTime(box.Text());
        storeTyped(record, field.id(), stored.value_or(QString()));
        showRefused(box, !stored, field);
        break;
    }
    case PlainText:
        if (const QString mask = field.mask(); !mask.isEmpty())
            typedMaskedText(box, record, field, mask);
        else
            storeTyped(record, field.id(), box.Text());
        break;
    default: // passwords and unknown types: as typed, blanks kept
        storeTyped(record, field.id(), box.Text());
        storedAsTyped = true;
        break;
    }
    if (!storedAsTyped && box.Text().trimmed().isEmpty())
        storeTyped(record, field.id(), QString());
    box.setTag(changedControlTag);
}

bool elsTextMatchesFormat(ui::TextBox* box, int16_t formIndex, int16_t elementIndex)
{
    if (!box || formIndex < 0 || elementIndex < 0 || size_t(elementIndex) >= formAt(formIndex).Elements.size())
        return false;
    const ElementDef& element = formAt(formIndex).Elements[size_t(elementIndex)];
    const QString mask = ParGet(element.Params, QStringLiteral("tformat")).trimmed();
    if (ParGetNum(element.Params, QStringLiteral("ttype")) != PlainText || mask.isEmpty())
        return false;
    const bool fits = textFitsMask(box->Text(), mask);
    box->setForeColor(fits ? element.ForeColor : refusedColor);
    return fits;
}

void elsTextKeyPress(QWidget* window, RecordData& record, int16_t controlIndex, int keyCode)
{
    gFormsState.lastTextKey = int16_t(keyCode);
    if (keyCode == keyEnter) {
        bool force = false;
        elsEditTextValue(window, record, formWindowState(window).FormFormI, controlIndex, force);
    } else if (keyCode == keyCopy) {
        copyPassword(window, record, controlIndex);
    }
}

void elsTextGotFocus(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex)
{
    const TextField field = focusField(formIndex, controlIndex, window);
    if (!field.box)
        return;
    ui::TextBox& box = *field.box;
    const int32_t type = field.type();
    if (!neIsFormulaValue(qeGetData(record, field.id()))) {
        QScopedValueRollback ignore(gIgnoreControlEvents, true);
        const QString raw = qeFieldText(record, field.id(), false, true, QString());
        if (type == Date) {
            // A value that is no stored date (an imported text, say) is shown as it stands.
            const QDate date = QDate::fromString(raw, QStringLiteral("yyyy-MM-dd"));
            const QString shown = date.isValid() ? shortDateText(date) : raw;
            if (box.Text() != shown)
                box.setText(shown);
        } else if (type == Number) {
            const QString expression = ParGet(qeGetData(record, keptExpressionsField), QString::number(field.id()));
            if (field.param("mathexp") == 1 && !expression.isEmpty())
                box.setText(raw + QStringLiteral(" (") + expression + u')');
        } else {
            box.setText(raw);
        }
    }
    if (type == Date && !box.Locked())
        suShowStatusMessage(dateHint);
    box.setSelStart(0);
    box.setSelLength(int(box.Text().size()));
    box.setTag(QString());
}

void elsTextLostFocus(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex)
{
    const TextField field = focusField(formIndex, controlIndex, window);
    if (!field.box)
        return;
    ui::TextBox& box = *field.box;
    const QString typed = box.Text();
    const bool changed = box.Tag() == changedControlTag;
    {
        QScopedValueRollback ignore(gIgnoreControlEvents, true);
        box.setText(qeFieldText(record, field.id(), false, false, QString()));
        elsCommitText(window, record, formIndex, controlIndex);
    }
    // The field is left with a text it could not take: say so, rather than let it vanish.
    if (!changed)
        return;
    if (const int16_t item = refusedTextItem(field, typed, qeGetData(record, field.id()))) {
        const QString shown = item == 3 ? field.mask() : typed.trimmed();
        suMsgBox(glFillPlaceholder(txGetText(textGroup, item), shown), MsgBoxExclamation);
    }
}

void elsCommitText(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex)
{
    const TextField field = textField(formIndex, controlIndex, window);
    if (!field.box || record.Id == -1 || field.box->Tag() != changedControlTag)
        return;
    const int32_t fieldId = field.id();
    mathCacheBegin();
    frPropagateFieldChange(record, fieldId, false);
    mathCacheEnd();
    field.box->setTag(QString());
    qeFieldChanged(window, record, fieldId, false);
}

void elsEditTextValue(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex, bool& force)
{
    const TextField field = textField(formIndex, controlIndex, window);
    if (!field.box)
        return;
    ui::TextBox& box = *field.box;
    if (!qeCanEditRecord(record, true)) {
        box.setLocked(true);
        return;
    }
    if (!frCanEditElement(record, formIndex, field.elementIndex, true) && !force)
        return;
    const int32_t fieldId = field.id();
    {
        QScopedValueRollback editing(gFormsState.editingTextValue, true);
        switch (const int32_t type = field.type()) {
        case Formula:
            if (isMainWindow(window) && field.param("mathstatic") == 0) {
                const QString before = qeGetData(record, fieldId);
                const QString edited = suEditStoredFormula(before, 0, formIndex, fieldId);
                if (edited != before && qeSetData(record, fieldId, edited, false, QStringLiteral("formula editor"))) {
                    // The field shows the new formula's value, and the change spreads as a typed one does.
                    {
                        QScopedValueRollback ignore(gIgnoreControlEvents, true);
                        box.setText(qeFieldText(record, fieldId, false, false, QString()));
                    }
                    box.setTag(changedControlTag);
                    elsCommitText(window, record, formIndex, controlIndex);
                }
                pvRefreshCalcErrorView();
            }
            break;
        case Date: {
            box.setSelLength(0);
            const QString chosen = suPickDateText(qeGetData(record, fieldId));
            if (gChooserCancelled || !qeSetData(record, fieldId, chosen, false, QString()))
                break;
            {
                QScopedValueRollback ignore(gIgnoreControlEvents, true);
                box.setText(qeFieldText(record, fieldId, false, false, QString()));
            }
            elsTextGotFocus(window, record, formIndex, controlIndex);
            elsTextChanged(window, record, formIndex, controlIndex);
            break;
        }
        case Number:
            if (field.param("mathexp") == 1)
                editNumberExpression(box, record, field);
            break;
        case PlainText:
        case Password:
        case Time:
            // A password is copied only by the explicit copy command (Ctrl+C), never by a
            // double click or Enter.
            if (force) {
                const QString prompt = glFillPlaceholder(txGetText(textGroup, 0), field.element->Name);
                box.setText(suInputBox(prompt, qeFieldText(record, fieldId, false, false, QString()), type == Password));
            }
            break;
        default:
            break;
        }
        elsCommitText(window, record, formIndex, controlIndex);
    }
    qeRunElementEvent(window, record, fieldId, 3, false);
}

void resetTextElements()
{
    gFormsState.lastTextKey = 0;
    gFormsState.editingTextValue = false;
}

} // namespace korva
