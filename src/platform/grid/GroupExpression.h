// Group header and footer texts: 'literals', GroupColCaption, GroupingValue and GroupCalc(n)
// joined by "&".
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace korva::grid {

class GroupExpression {
public:
    GroupExpression() = default;
    // A text that does not parse is shown as it stands.
    explicit GroupExpression(const QString& text);

    bool valid() const { return m_valid; }
    // calcs holds the group's calculation results; GroupCalc(n) is 1-based and gives ""
    // for a number the group does not have.
    QString evaluate(const QString& caption, const QString& value, const QStringList& calcs) const;

private:
    enum class PieceKind { Literal, Caption, Value, Calc };
    struct Piece {
        PieceKind kind;
        QString literal;
        int calc = 0;
    };
    bool parse(const QString& text);

    QString m_text;
    std::vector<Piece> m_pieces;
    bool m_valid = false;
};

} // namespace korva::grid
