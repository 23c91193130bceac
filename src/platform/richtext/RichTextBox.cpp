/*
 * Puts an interface of twips, plain text and RTF over QTextEdit's cursor and formats. The
 * selection getters hand a small reading function to uniformChar or uniformBlock, which walk the
 * selection and give up at the first difference. The setters hand an editing function to
 * changeChars or changeBlocks, which apply it piece by piece inside one edit block, so the user
 * undoes it in one step. Whole texts and the clipboard go through readRtf and writeRtf, with
 * picture data copied separately. Paragraphs in a list keep their first-line indent in
 * ListFirstIndentTwips, so code that works on indents must go through firstIndent().
 */
#include "platform/richtext/RichTextBox.h"

#include "platform/richtext/DocumentConventions.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>

namespace korva::richtext {
namespace {

const QString rtfMimeType = QStringLiteral("text/rtf");

// Pictures live in a document's resources, which a fragment does not carry: gives
// `target` those of the pictures in `holder`, taken from `source`.
void copyPictures(const QTextDocument& holder, const QTextDocument& source, QTextDocument& target)
{
    // A picture is a fragment whose image format names a resource. The name is the link between
    // text and data, so the resource is added to the target under the same name.
    for (QTextBlock b = holder.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                const QUrl name(f.toImageFormat().name());
                target.addResource(QTextDocument::ImageResource, name,
                                   source.resource(QTextDocument::ImageResource, name));
            }
        }
    }
}

bool isBulletStyle(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare;
}

// The first line's indent of a paragraph in twips: a bulleted one keeps it apart.
int firstIndent(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    // The text indent of a list paragraph is zero by convention, so reading it there would lose
    // the hanging indent.
    return block.textList() ? f.intProperty(ListFirstIndentTwips) : unitsToTwips(f.textIndent());
}

double pointSize(const QTextCharFormat& f, const QFont& fallback)
{
    // Qt answers 0 for a format that sets no point size.
    return f.fontPointSize() > 0 ? f.fontPointSize() : fallback.pointSizeF();
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    // One user action can raise both signals; noteSelection() reports it once.
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::noteSelection);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::noteSelection);
}

void RichTextBox::noteSelection()
{
    // Start and length are compared with those last reported. Both begin at -1, which no real
    // selection has, so the first call gets through.
    const int start = selStart();
    const int length = selLength();
    if (start == m_lastStart && length == m_lastLength)
        return;
    // Stored before the signal goes out, so a handler that moves the selection itself is compared
    // with the current values.
    m_lastStart = start;
    m_lastLength = length;
    Q_EMIT selChange();
}

QString RichTextBox::text() const
{
    // Paragraph and line separators become two characters each and pictures are dropped, so
    // offsets in this string differ from selStart(). In "a", break, "b" the b stands at position 2
    // but at index 3 here.
    QString out;
    const QString raw = document()->toRawText();
    out.reserve(raw.size());
    for (const QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            out += QStringLiteral("\r\n");
        else if (c != QChar::ObjectReplacementCharacter)
            out += c;
    }
    return out;
}

void RichTextBox::setText(const QString& text)
{
    // CR LF is folded first; the other way round, each pair would turn into two line breaks.
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QTextCursor c(document());
    // A fresh cursor stands at the document's start, so the new text takes the format found there.
    // It is read before the old text is replaced.
    const QTextCharFormat format = c.charFormat();
    c.select(QTextCursor::Document);
    c.insertText(plain, format);
}

QString RichTextBox::textRTF() const
{
    return writeRtf(*document());
}

void RichTextBox::setTextRTF(const QString& rtf)
{
    // Switching undo off also drops the history, so the user cannot step back from the loaded text
    // into the one it replaced.
    document()->setUndoRedoEnabled(false);
    readRtf(rtf, *document());
    document()->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
}

int RichTextBox::selStart() const
{
    return textCursor().selectionStart();
}

void RichTextBox::setSelStart(int start)
{
    QTextCursor c = textCursor();
    // characterCount() includes the closing paragraph separator, so the last place a cursor can
    // stand is one less. An empty document counts 1 and leaves just position 0.
    c.setPosition(std::clamp(start, 0, document()->characterCount() - 1));
    setTextCursor(c);
}

int RichTextBox::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    // The anchor goes to the selection's start and the cursor to its new end. In a document of 11
    // characters, start 5 with length 100 is cut to end at 10.
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(std::clamp(start + length, 0, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// Asks get() for each fragment the selection overlaps and answers no value as soon as two differ.
// A selection that holds no fragment, such as a lone paragraph break, falls back to the format at
// the cursor, as does an empty selection.
template <typename T>
std::optional<T> RichTextBox::uniformChar(const std::function<T(const QTextCharFormat&)>& get) const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return get(c.charFormat());
    std::optional<T> value;
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Ranges exclude their end: for a selection from 3 to 8, a fragment ending at 3 and
            // one starting at 8 are both left out.
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            const T v = get(f.charFormat());
            if (value && *value != v)
                return std::nullopt;
            value = v;
        }
    }
    return value ? value : get(c.charFormat());
}

// The paragraph counterpart of uniformChar: it starts at the paragraph holding the selection's
// start, so an empty selection still reads the one the cursor is in.
template <typename T>
std::optional<T> RichTextBox::uniformBlock(const std::function<T(const QTextBlock&)>& get) const
{
    const QTextCursor c = textCursor();
    const int end = c.selectionEnd();
    std::optional<T> value;
    for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        const T v = get(b);
        if (value && *value != v)
            return std::nullopt;
        value = v;
        // A block's length includes its separator. A paragraph at 0 with length 6 holds ends up to
        // 5; a selection ending at 6 already touches the next paragraph, which is then read too.
        if (b.position() + b.length() > end)
            break;
    }
    return value;
}

// Applies a change to character formats. With nothing selected it alters the format for what is
// typed next; otherwise it works in two passes, first noting the spans and then formatting them.
void RichTextBox::changeChars(const std::function<void(QTextCharFormat&)>& change)
{
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        QTextCharFormat f = c.charFormat();
        change(f);
        c.setCharFormat(f);
        setTextCursor(c);
        setCurrentCharFormat(f);
        return;
    }
    // Fragment by fragment, since a change may depend on each one's font size.
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    c.beginEditBlock();
    // Spans are gathered before any is changed, because setting a format can split or merge
    // fragments under a running iterator.
    std::vector<std::pair<int, int>> spans;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max(start, f.position());
            const int to = std::min(end, f.position() + f.length());
            if (from < to)
                spans.emplace_back(from, to);
        }
    }
    for (const auto& [from, to] : spans) {
        QTextCursor part(document());
        part.setPosition(from);
        part.setPosition(to, QTextCursor::KeepAnchor);
        QTextCursor probe(document());
        // charFormat() describes the character before the cursor, so the format of the span's
        // first character is read one position further on.
        probe.setPosition(from + 1);
        QTextCharFormat f = probe.charFormat();
        // Pictures are passed over; their format carries a name and size rather than the look of
        // text.
        if (f.isImageFormat())
            continue;
        change(f);
        // This replaces the format instead of merging into it, so properties that the change
        // cleared really disappear.
        part.setCharFormat(f);
    }
    c.endEditBlock();
}

// Calls change once for each paragraph the selection touches, over the same range as uniformBlock,
// with a cursor placed in that paragraph. The callback may alter formats and list membership, but
// the walk relies on the blocks themselves staying.
void RichTextBox::changeBlocks(const std::function<void(QTextCursor&, const QTextBlock&)>& change)
{
    QTextCursor c = textCursor();
    const int end = c.selectionEnd();
    c.beginEditBlock();
    for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        QTextCursor at(b);
        change(at, b);
        if (b.position() + b.length() > end)
            break;
    }
    c.endEditBlock();
}

std::optional<QString> RichTextBox::selFontName() const
{
    const QString fallback = document()->defaultFont().family();
    return uniformChar<QString>([&](const QTextCharFormat& f) {
        // value(0) gives an empty name for an empty list, so text without a family of its own
        // compares equal to text that names the default font.
        const QString name = f.property(QTextFormat::FontFamilies).toStringList().value(0);
        return name.isEmpty() ? fallback : name;
    });
}

void RichTextBox::setSelFontName(const QString& name)
{
    changeChars([&](QTextCharFormat& f) { f.setFontFamilies(QStringList{name}); });
}

std::optional<double> RichTextBox::selFontSize() const
{
    const QFont fallback = document()->defaultFont();
    return uniformChar<double>([&](const QTextCharFormat& f) { return pointSize(f, fallback); });
}

void RichTextBox::setSelFontSize(double points)
{
    // Written as a negation so that a NaN is refused along with zero and negative sizes.
    if (!(points > 0) || points > 1638)
        return; // the control refuses sizes it cannot hold
    const QFont fallback = document()->defaultFont();
    changeChars([&](QTextCharFormat& f) {
        f.setFontPointSize(points);
        // The drawn offset is a share of the font's height, so it must be worked out again for the
        // new size. The exact twips are the source and stay unchanged.
        setCharOffset(f, f.intProperty(CharOffsetTwips), fallback);
    });
}

std::optional<bool> RichTextBox::selBold() const
{
    // DemiBold and heavier weights read as bold, while the setter writes just Bold or Normal.
    return uniformChar<bool>([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}

void RichTextBox::setSelBold(bool on)
{
    changeChars([&](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

std::optional<bool> RichTextBox::selItalic() const
{
    return uniformChar<bool>([](const QTextCharFormat& f) { return f.fontItalic(); });
}

void RichTextBox::setSelItalic(bool on)
{
    changeChars([&](QTextCharFormat& f) { f.setFontItalic(on); });
}

std::optional<bool> RichTextBox::selUnderline() const
{
    return uniformChar<bool>([](const QTextCharFormat& f) { return f.fontUnderline(); });
}

void RichTextBox::setSelUnderline(bool on)
{
    changeChars([&](QTextCharFormat& f) { f.setFontUnderline(on); });
}

std::optional<QColor> RichTextBox::selColor() const
{
    const QColor automatic = palette().color(QPalette::Text);
    // Colours are compared as they appear, without alpha: automatic text and text explicitly given
    // the palette's colour count as the same.
    const auto rgb = uniformChar<QRgb>([&](const QTextCharFormat& f) {
        return (f.foreground().style() == Qt::NoBrush ? automatic : f.foreground().color()).rgb();
    });
    return rgb ? std::optional<QColor>(QColor(*rgb)) : std::nullopt;
}

void RichTextBox::setSelColor(const QColor& color)
{
    changeChars([&](QTextCharFormat& f) { f.setForeground(color); });
}

std::optional<QColor> RichTextBox::selBackColor() const
{
    // An automatic highlight reads as 0, no colour; a colour is rgb + 1.
    const auto value = uniformChar<qint64>([](const QTextCharFormat& f) -> qint64 {
        // The wider type is needed because opaque white is 0xffffffff, and one more does not fit
        // in 32 bits.
        return f.background().style() == Qt::NoBrush ? 0 : qint64(f.background().color().rgb()) + 1;
    });
    if (!value || *value == 0)
        return std::nullopt;
    return QColor(QRgb(*value - 1));
}

void RichTextBox::setSelBackColor(const std::optional<QColor>& color)
{
    changeChars([&](QTextCharFormat& f) {
        if (color)
            f.setBackground(*color);
        else
            f.clearBackground();
    });
}

std::optional<int> RichTextBox::selCharOffset() const
{
    return uniformChar<int>([](const QTextCharFormat& f) { return f.intProperty(CharOffsetTwips); });
}

void RichTextBox::setSelCharOffset(int twips)
{
    const QFont fallback = document()->defaultFont();
    changeChars([&](QTextCharFormat& f) { setCharOffset(f, std::clamp(twips, -32767, 32767), fallback); });
}

std::optional<int> RichTextBox::selIndent() const
{
    return uniformBlock<int>([](const QTextBlock& b) {
        // A bulleted paragraph with its text at 720 twips and a first-line indent of -360 answers
        // 360, the place of its bullet.
        return unitsToTwips(b.blockFormat().leftMargin()) + firstIndent(b);
    });
}

void RichTextBox::setSelIndent(int twips)
{
    changeBlocks([&](QTextCursor& at, const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        // Only the left margin moves. To bring the first line to 500 with a first-line indent of
        // -360, the margin becomes 860, so the hanging indent survives.
        f.setLeftMargin(twipsToUnits(twips - firstIndent(b)));
        at.setBlockFormat(f);
    });
}

std::optional<bool> RichTextBox::selBullet() const
{
    return uniformBlock<bool>([](const QTextBlock& b) {
        return b.textList() && isBulletStyle(b.textList()->format().style());
    });
}

void RichTextBox::setSelBullet(bool on)
{
    // Shared by the paragraphs this call turns into bullets: the first creates the list and later
    // ones join it.
    QTextList* list = nullptr;
    changeBlocks([&](QTextCursor& at, const QTextBlock& b) {
        const bool bulleted = b.textList() && isBulletStyle(b.textList()->format().style());
        QTextBlockFormat f = b.blockFormat();
        // Worked out before the paragraph leaves a list, since firstIndent() depends on its
        // membership. With indent 300 and bullet indent 360, the margin becomes 660 and the first
        // line -360; switching off adds them up to 300 again.
        const int indent = unitsToTwips(f.leftMargin()) + firstIndent(b);
        if (on && !bulleted) {
            // The bullet stands at the paragraph's indent, the text a bullet indent
            // further right.
            if (QTextList* old = b.textList())
                old->remove(b);
            f.setLeftMargin(twipsToUnits(indent + m_bulletIndent));
            f.setTextIndent(0);
            f.setProperty(ListFirstIndentTwips, -m_bulletIndent);
            at.setBlockFormat(f);
            if (list) {
                list->add(at.block());
            } else {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                // A list format starts with an indent of 1, which would shift the text beyond the
                // margin set above.
                lf.setIndent(0);
                list = at.createList(lf);
            }
        } else if (!on && b.textList()) {
            b.textList()->remove(b);
            f.setLeftMargin(twipsToUnits(indent));
            f.setTextIndent(0);
            f.clearProperty(ListFirstIndentTwips);
            // The format was copied while the paragraph still belonged to its list and names that
            // list; without this, applying it would put the paragraph back.
            f.setObjectIndex(-1);
            at.setBlockFormat(f);
        }
    });
}

std::optional<Qt::Alignment> RichTextBox::selAlignment() const
{
    const auto bits = uniformBlock<int>([](const QTextBlock& b) {
        // Folds the flags into one of four plain values, so that paragraphs compare equal whether
        // or not they carry AlignAbsolute. An alignment with none of the tested flags counts as
        // left.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            return int(Qt::AlignHCenter);
        if (a & Qt::AlignJustify)
            return int(Qt::AlignJustify);
        if (a & (Qt::AlignRight | Qt::AlignTrailing))
            return int(Qt::AlignRight);
        return int(Qt::AlignLeft);
    });
    return bits ? std::optional<Qt::Alignment>(Qt::Alignment(*bits)) : std::nullopt;
}

void RichTextBox::setSelAlignment(Qt::Alignment alignment)
{
    changeBlocks([&](QTextCursor& at, const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        // AlignAbsolute makes left and right mean the physical sides, also in right-to-left
        // paragraphs.
        f.setAlignment(alignment | Qt::AlignAbsolute);
        at.setBlockFormat(f);
    });
}

std::optional<int> RichTextBox::selLineSpacing() const
{
    return uniformBlock<int>([](const QTextBlock& b) {
        const QTextBlockFormat f = b.blockFormat();
        // One twentieth of a line is 5 percent, so 150 percent reads as 30. Minimum and fixed
        // heights, which the RTF reader can set, answer 0 as well.
        return f.lineHeightType() == QTextBlockFormat::ProportionalHeight ? qRound(f.lineHeight() / 5.0) : 0;
    });
}

void RichTextBox::setSelLineSpacing(int twentieths)
{
    const int value = std::clamp(twentieths, 1, 2000);
    changeBlocks([&](QTextCursor& at, const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        f.setLineHeight(value * 5.0, QTextBlockFormat::ProportionalHeight);
        at.setBlockFormat(f);
    });
}

QMimeData* RichTextBox::createMimeDataFromSelection() const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return QTextEdit::createMimeDataFromSelection();
    // Qt's own selection data lists a fixed set of forms, so they are copied over.
    const std::unique_ptr<QMimeData> base(QTextEdit::createMimeDataFromSelection());
    auto* data = new QMimeData;
    for (const QString& format : base->formats())
        data->setData(format, base->data(format));
    QTextDocument selected;
    // Text without a font of its own must be written with the font it shows in this box, not the
    // application's default.
    selected.setDefaultFont(document()->defaultFont());
    QTextCursor(&selected).insertFragment(c.selection());
    // The inserted fragment brings the picture names but not their data, which still has to come
    // from the box's document.
    copyPictures(selected, *document(), selected);
    data->setData(rtfMimeType, writeRtf(selected).toLatin1());
    return data;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasFormat(rtfMimeType) || QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source->hasFormat(rtfMimeType)) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QTextDocument pasted;
    // Latin-1 gives one character per byte with the same value, leaving the decoding of code pages
    // to the reader.
    readRtf(QString::fromLatin1(source->data(rtfMimeType)), pasted);
    // Resources go in before the text, so the pictures can be found when the fragment is laid out.
    // The reader's names are unique in the process and replace none already there.
    copyPictures(pasted, pasted, *document());
    QTextCursor c = textCursor();
    c.insertFragment(QTextDocumentFragment(&pasted));
    setTextCursor(c);
}

void RichTextBox::setLocked(bool locked)
{
    // Comes first because it sets the interaction flags itself; unlocking needs no more, as it
    // brings the editing flags back.
    setReadOnly(locked);
    // A locked box still lets the user select and copy.
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

} // namespace korva::richtext
