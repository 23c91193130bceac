// The rich-text box control: an editor for formatted text that speaks RTF, with the
// selection properties a formatting toolbar reads and sets.
#pragma once

#include <QColor>
#include <QTextEdit>

#include <functional>
#include <optional>

namespace korva::richtext {

// Lengths are twips; character positions count a paragraph break as one character.
// A selection property answers no value when it is not the same over the whole
// selection; with nothing selected it is that of the insertion point.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The plain text, paragraphs separated by CR LF.
    QString text() const;
    void setText(const QString& text);
    QString textRTF() const;
    void setTextRTF(const QString& rtf);

    int selStart() const;
    void setSelStart(int start); // also empties the selection
    int selLength() const;
    void setSelLength(int length);

    std::optional<QString> selFontName() const;
    void setSelFontName(const QString& name);
    std::optional<double> selFontSize() const; // points
    void setSelFontSize(double points);
    std::optional<bool> selBold() const;
    void setSelBold(bool on);
    std::optional<bool> selItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> selUnderline() const;
    void setSelUnderline(bool on);
    std::optional<QColor> selColor() const;
    void setSelColor(const QColor& color);
    // Highlight behind the text; no value also when it is automatic (none).
    std::optional<QColor> selBackColor() const;
    void setSelBackColor(const std::optional<QColor>& color); // no value: automatic
    // Raised (positive) or lowered text, in twips.
    std::optional<int> selCharOffset() const;
    void setSelCharOffset(int twips);

    // Paragraph properties of the paragraphs the selection touches.
    std::optional<int> selIndent() const; // the first line's left indent
    void setSelIndent(int twips);
    std::optional<bool> selBullet() const;
    void setSelBullet(bool on);
    std::optional<Qt::Alignment> selAlignment() const;
    void setSelAlignment(Qt::Alignment alignment);
    // Line spacing in twentieths of a line (20 single, 30 one and a half, 40 double);
    // 0 for a paragraph that never had one set.
    std::optional<int> selLineSpacing() const;
    void setSelLineSpacing(int twentieths);

    // How far the text of a bulleted paragraph stands right of its bullet.
    int bulletIndent() const { return m_bulletIndent; }
    void setBulletIndent(int twips) { m_bulletIndent = std::max(0, twips); }

    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked);

protected:
    // The clipboard carries RTF beside Qt's own forms, so formatting copied between
    // boxes comes back whole, and RTF from other programs pastes formatted.
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

Q_SIGNALS:
    // The selection or the insertion point moved.
    void selChange();

private:
    template <typename T>
    std::optional<T> uniformChar(const std::function<T(const QTextCharFormat&)>& get) const;
    template <typename T>
    std::optional<T> uniformBlock(const std::function<T(const QTextBlock&)>& get) const;
    void changeChars(const std::function<void(QTextCharFormat&)>& change);
    void changeBlocks(const std::function<void(QTextCursor&, const QTextBlock&)>& change);
    void noteSelection();

    int m_bulletIndent = 0;
    int m_lastStart = -1;
    int m_lastLength = -1;
};

} // namespace korva::richtext
