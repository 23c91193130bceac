// The rich-text box control: an editor for formatted text that speaks RTF, with the
// selection properties a formatting toolbar reads and sets.
#pragma once

#include "platform/ui/Control.h"

#include <QTextEdit>

#include <functional>
#include <optional>

namespace korva::richtext {

// A control of the window layer. Lengths are twips, colours long values (0x00BBGGRR);
// character positions count a paragraph break as one character, as the rich-edit
// control does. A selection property answers no value when it is not the same over the
// whole selection; with nothing selected it is that of the insertion point.
class RichTextBox : public QTextEdit, public ui::Control {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The plain text, paragraphs separated by CR LF.
    QString Text() const;
    void setText(const QString& text);
    QString TextRTF() const;
    void setTextRTF(const QString& rtf);

    int SelStart() const;
    void setSelStart(int start); // also empties the selection
    int SelLength() const;
    void setSelLength(int length);

    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString& name);
    std::optional<double> SelFontSize() const; // points
    void setSelFontSize(double points);
    std::optional<bool> SelBold() const;
    void setSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool on);
    std::optional<int32_t> SelColor() const;
    void setSelColor(int32_t color);
    // Highlight behind the text; -1 is automatic (none).
    std::optional<int32_t> SelBackColor() const;
    void setSelBackColor(int32_t color);
    // Raised (positive) or lowered text, in twips.
    std::optional<int> SelCharOffset() const;
    void setSelCharOffset(int twips);

    // Paragraph properties of the paragraphs the selection touches.
    std::optional<int> SelIndent() const; // the first line's left indent
    void setSelIndent(int twips);
    std::optional<bool> SelBullet() const;
    void setSelBullet(bool on);
    std::optional<Qt::Alignment> SelAlignment() const;
    void setSelAlignment(Qt::Alignment alignment);
    // Line spacing in twentieths of a line (20 single, 30 one and a half, 40 double);
    // 0 for a paragraph that never had one set.
    std::optional<int> SelLineSpacing() const;
    void setSelLineSpacing(int twentieths);

    // How far the text of a bulleted paragraph stands right of its bullet.
    int BulletIndent() const { return m_bulletIndent; }
    void setBulletIndent(int twips) { m_bulletIndent = std::max(0, twips); }

    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked);

protected:
    // The clipboard carries RTF beside Qt's own forms, so formatting copied between
    // boxes comes back whole, and RTF from other programs pastes formatted.
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

Q_SIGNALS:
    // The text or its formatting changed, by the user or by code.
    void Change();
    // The selection or the insertion point moved.
    void SelChange();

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
