/*
 * Wraps a QLineEdit or a QPlainTextEdit, one at a time, behind one set of text and selection
 * calls. Switching modes destroys the editor and builds another, so settings are kept in members
 * and pushed into the new one by applySettings and applyColors. Callers see CR LF breaks while the
 * multi-line editor holds single LFs, so text and positions are converted on the way in and out.
 * Both editors report changes through Change and ask refusesEdit about MaxLength, which relies on
 * m_acceptedLength being current.
 */
#include "platform/ui/TextBox.h"

#include "platform/ui/Color.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QValidator>

namespace korva::ui {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString toLf(QString text)
{
    // Pairs go first: replacing lone CRs before them would turn each CR LF into two line breaks.
    text.replace(crlf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Expects text with LF breaks only; an existing CR LF would come out as CR CR LF.
QString toCrlf(QString text) { return text.replace(QLatin1Char('\n'), crlf); }

// The one-line box's length limit: an edit is refused when it leaves the text longer than the
// limit and longer than it was, so a longer text set by code is shown whole and can be shortened.
class LengthLimit : public QValidator {
public:
    LengthLimit(const TextBox& box, QObject* parent)
        : QValidator(parent)
        , m_box(box)
    {
    }
    // The line edit passes the text as it would be after the edit; Invalid makes it keep the old
    // text.
    State validate(QString& input, int&) const override
    {
        return m_box.refusesEdit(input.size()) ? Invalid : Acceptable;
    }

private:
    const TextBox& m_box;
};

} // namespace

TextBox::TextBox(QWidget* parent)
    : QWidget(parent)
    , Control(this)
{
    setBackColor(sys::WindowBackground);
    setForeColor(sys::WindowText);
    createEditor(false);
}

QWidget* TextBox::editor() const { return m_line ? static_cast<QWidget*>(m_line) : m_multi; }

void TextBox::createEditor(bool multi)
{
    // Text and focus are read before the old editor is deleted. On the first call, from the
    // constructor, there is no editor to read.
    const QString text = m_line || m_multi ? Text() : QString();
    const bool hadFocus = editor() && editor()->hasFocus();
    delete m_line;
    delete m_multi;
    m_line = nullptr;
    m_multi = nullptr;
    if (multi) {
        m_multi = new QPlainTextEdit(this);
        m_multi->setPlainText(toLf(text));
        // The baseline is set before textChanged is connected, so building the editor raises no
        // Change and the first real edit is compared with the right text.
        m_lastMultiText = m_multi->toPlainText();
        m_acceptedLength = toCrlf(m_lastMultiText).size();
        connect(m_multi, &QPlainTextEdit::textChanged, this, &TextBox::onMultiChanged);
    } else {
        m_line = new QLineEdit(this);
        // QLineEdit's default limit of 32767 would cut long text. The product, 2147418112, still
        // fits a 32-bit int; MaxLength is enforced by the validator instead.
        m_line->setMaxLength(32767 * 65536);
        m_line->setText(text);
        m_acceptedLength = text.size();
        m_line->setValidator(new LengthLimit(*this, m_line));
        connect(m_line, &QLineEdit::textChanged, this, [this](const QString& now) {
            m_acceptedLength = now.size();
            Q_EMIT Change();
        });
    }
    // There is no layout, so the editor is sized by hand here and in resizeEvent. The focus proxy
    // must point at the new editor, since the old one is gone.
    QWidget* inner = editor();
    inner->setGeometry(rect());
    setFocusProxy(inner);
    setFocusPolicy(inner->focusPolicy());
    applySettings();
    applyColors();
    inner->show();
    if (hadFocus)
        inner->setFocus();
}

void TextBox::onMultiChanged()
{
    const QString text = m_multi->toPlainText();
    // QPlainTextEdit also signals textChanged for formatting changes. This test drops those, and
    // ends the nested call made when refused text is put back below.
    if (text == m_lastMultiText)
        return;
    if (!m_settingText && refusesEdit(toCrlf(text).size())) {
        // Typing beyond MaxLength is refused, as in the one-line box.
        const QString kept = m_lastMultiText;
        QTextCursor cursor = m_multi->textCursor();
        // The cursor may stand beyond the shorter restored text: with "abc" kept and "abcd"
        // refused, position 4 becomes 3.
        const int pos = std::min<int>(cursor.position(), int(kept.size()));
        m_multi->setPlainText(kept);
        cursor = m_multi->textCursor();
        cursor.setPosition(pos);
        m_multi->setTextCursor(cursor);
        return;
    }
    m_lastMultiText = text;
    m_acceptedLength = toCrlf(text).size();
    Q_EMIT Change();
}

bool TextBox::refusesEdit(qsizetype length) const
{
    // With a limit of 5 and a text of 8 set by code, an edit down to 7 passes and one up to 9 is
    // refused. After the 7, going back to 8 is refused as well.
    return m_maxLength > 0 && length > m_maxLength && length > m_acceptedLength;
}

QString TextBox::Text() const { return m_line ? m_line->text() : toCrlf(m_multi->toPlainText()); }

void TextBox::setText(const QString& text)
{
    // Either way the cursor ends at the start of the new text.
    // MaxLength limits typing only: a longer text is shown whole.
    m_acceptedLength = text.size();
    if (m_line) {
        m_line->setText(text);
        m_line->setCursorPosition(0);
        return;
    }
    // Makes onMultiChanged accept the text whatever its length; the flag is reset when the method
    // returns.
    QScopedValueRollback setting(m_settingText, true);
    m_multi->setPlainText(toLf(text));
}

// Turns a caller's position, where a line break counts as two, into one in the multi-line editor.
// In "a", CR, LF, "b", position 3 becomes 2; position 2, between CR and LF, becomes 1, before the
// break.
int TextBox::toLfPosition(int pos) const
{
    const QString text = Text();
    pos = std::clamp(pos, 0, int(text.size()));
    int lf = 0;
    for (int i = 0; i < pos; ++i) {
        if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue; // the CR of a CR LF pair counts with its LF
        ++lf;
    }
    return lf;
}

// The way back adds one for each LF before the position: in "a", LF, "b", position 2 becomes 3.
int TextBox::fromLfPosition(int pos) const
{
    const QString plain = m_multi->toPlainText();
    pos = std::clamp(pos, 0, int(plain.size()));
    return pos + int(QStringView(plain).left(pos).count(QLatin1Char('\n')));
}

int TextBox::SelStart() const
{
    // Without a selection QLineEdit gives -1 as its start, so the cursor position stands in.
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
    return fromLfPosition(m_multi->textCursor().selectionStart());
}

int TextBox::SelLength() const
{
    if (m_line)
        return int(m_line->selectedText().size());
    const QTextCursor c = m_multi->textCursor();
    // Both ends are converted before subtracting, so a selected line break counts as two
    // characters.
    return fromLfPosition(c.selectionEnd()) - fromLfPosition(c.selectionStart());
}

QString TextBox::SelText() const
{
    if (m_line)
        return m_line->selectedText();
    QString text = m_multi->textCursor().selectedText();
    // QTextCursor returns paragraph breaks as U+2029, which must become LF before toCrlf can widen
    // them.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return toCrlf(text);
}

void TextBox::setSelStart(int start)
{
    if (m_line) {
        m_line->deselect();
        m_line->setCursorPosition(std::clamp(start, 0, int(m_line->text().size())));
        return;
    }
    QTextCursor c = m_multi->textCursor();
    c.setPosition(toLfPosition(start));
    m_multi->setTextCursor(c);
}

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    if (m_line) {
        // Cut to what remains after the start: in a text of 10 with start 7, a length of 20
        // selects 3.
        const int n = std::clamp(length, 0, int(m_line->text().size()) - start);
        m_line->setSelection(start, n);
        return;
    }
    QTextCursor c = m_multi->textCursor();
    c.setPosition(toLfPosition(start));
    // The first setPosition drops the anchor at the start and this one moves only the cursor,
    // leaving the range selected. toLfPosition clamps an end beyond the text.
    c.setPosition(toLfPosition(start + std::max(0, length)), QTextCursor::KeepAnchor);
    m_multi->setTextCursor(c);
}

void TextBox::setSelText(const QString& text)
{
    if (m_line) {
        m_line->insert(text);
        return;
    }
    m_multi->textCursor().insertText(toLf(text));
}

void TextBox::setMultiLine(bool on)
{
    // Setting the mode already in use must not rebuild the editor, which would lose its selection
    // and undo history.
    if (on != MultiLine())
        createEditor(on);
}

void TextBox::setPasswordChar(const QString& character)
{
    m_passwordChar = character.left(1);
    applySettings();
}

void TextBox::setMaxLength(int length)
{
    m_maxLength = std::max(0, length);
    applySettings();
}

void TextBox::setLocked(bool on)
{
    m_locked = on;
    applySettings();
}

void TextBox::setAlignment(int16_t alignment)
{
    m_alignment = alignment;
    applySettings();
}

void TextBox::setScrollBars(int16_t bars)
{
    m_scrollBars = bars;
    applySettings();
}

void TextBox::setBorderStyle(int16_t style)
{
    m_border = style != 0;
    applySettings();
}

void TextBox::applySettings()
{
    const Qt::Alignment align = m_alignment == 1 ? Qt::AlignRight : m_alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    if (m_line) {
        m_line->setEchoMode(m_passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
        // The style property takes the character's code as a decimal number: an asterisk becomes
        // 42.
        m_line->setStyleSheet(m_passwordChar.isEmpty()
                ? QString()
                : QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(m_passwordChar.at(0).unicode()));
        m_line->setReadOnly(m_locked);
        m_line->setAlignment(align | Qt::AlignVCenter);
        m_line->setFrame(m_border);
        return;
    }
    m_multi->setReadOnly(m_locked);
    m_multi->setFrameShape(m_border ? QFrame::StyledPanel : QFrame::NoFrame);
    // The value is read as two bits, 1 horizontal and 2 vertical, so 3 sets both. Without bit 2
    // the vertical bar still appears when the text needs it.
    m_multi->setHorizontalScrollBarPolicy(m_scrollBars & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_multi->setVerticalScrollBarPolicy(m_scrollBars & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    // Without a horizontal scroll bar long lines wrap at the box's width.
    m_multi->setLineWrapMode(m_scrollBars & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    QTextOption option = m_multi->document()->defaultTextOption();
    option.setAlignment(align);
    m_multi->document()->setDefaultTextOption(option);
}

void TextBox::applyColors()
{
    QWidget* inner = editor();
    // The constructor sets the colours before an editor exists; createEditor applies them at its
    // end.
    if (!inner)
        return;
    QPalette p = inner->palette();
    p.setColor(QPalette::Base, toQColor(BackColor()));
    p.setColor(QPalette::Text, toQColor(ForeColor()));
    inner->setPalette(p);
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    editor()->setGeometry(rect());
}

} // namespace korva::ui
