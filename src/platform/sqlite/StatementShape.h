#pragma once

#include <QString>
#include <vector>

struct sqlite3_stmt;

namespace ado::sqlite {

// A statement's text with its value literals taken out: texts that differ
// only in those values share one shape, one translation and one prepared
// statement, with the values bound as parameters. Only literals that stand
// for values are taken out (not ORDER BY positions, TOP counts, LIKE
// patterns or type sizes); each one's kind (integer within int, integer
// beyond it, decimal, text, national text, empty text) stays part of the
// shape.
struct Shape {
    QString text;                  // the statement as written
    QString key;                   // the text with value literals replaced by kind markers
    std::vector<std::pair<qsizetype, qsizetype>> spans; // the literals taken out: begin, end in text
    bool valid = false;            // false when the text could not be read

    std::size_t count() const { return spans.size(); }
    QStringView literal(std::size_t i) const
    {
        return QStringView(text).mid(spans[i].first, spans[i].second - spans[i].first);
    }
};

Shape shapeOf(const QString& text);

// A translated statement made reusable: its SQLite text with the shape's
// literals as numbered parameters.
struct ShapeTemplate {
    QString sqlite;                 // with ?1, ?2 ... in place of the literals
    std::vector<int> parameterOf;   // for each parameter, the index of its literal in the shape
};

// Builds the template from one sample: the shape of the original text and
// the translator's SQLite text for it. Fails (nullopt) unless every value
// literal of the SQLite text is one of the sample's literals, each sample
// literal is used, and the sample's literals are distinct (so they cannot
// be told apart wrongly).
bool makeTemplate(const Shape& sample, const QString& sqlite, ShapeTemplate& out);

// Binds the shape's literal values to the template's parameters.
void bindLiterals(sqlite3_stmt* stmt, const ShapeTemplate& tpl, const Shape& shape);

} // namespace ado::sqlite
