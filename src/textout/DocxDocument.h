// A word-processor document built in memory and written as a .docx file: text typed at the
// end with the current character format, paragraphs, page breaks and embedded pictures.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <vector>

namespace korva {

// The character format of what is typed next.
struct DocumentFont {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    double Size = 12; // points
    QString Name = QStringLiteral("Times New Roman");
    bool operator==(const DocumentFont&) const = default;
};

class DocxDocument {
public:
    DocxDocument();

    DocumentFont Font;

    // Appends the text in the current format. A line break (CR LF, CR or LF) ends the
    // paragraph, a vertical tab breaks the line, a form feed breaks the page, a tab stays a
    // tab; other control characters, which a document cannot hold, are left out.
    void typeText(const QString& text);
    void typeParagraph();
    void insertPageBreak();
    // Embeds the picture file at the end; false when it is no picture the program can read.
    bool addPicture(const QString& path);

    // Writes the document as a .docx file (whole or not at all). False with the reason.
    bool saveAs(const QString& path, QString& error) const;

private:
    enum class RunKind { Text, LineBreak, PageBreak, Tab, Picture };
    struct Run {
        RunKind Kind = RunKind::Text;
        DocumentFont Font;
        QString Text;
        int Picture = -1; // index in m_pictures
    };
    struct Picture {
        QByteArray Bytes;
        QString Extension; // png, jpeg, gif or bmp
        QSize Pixels;
    };
    using Paragraph = std::vector<Run>;

    void append(RunKind kind, const QString& text = {}, int picture = -1);
    QByteArray documentXml() const;
    QByteArray relationshipsXml() const;
    QByteArray contentTypesXml() const;

    std::vector<Paragraph> m_paragraphs;
    std::vector<Picture> m_pictures;
};

} // namespace korva
