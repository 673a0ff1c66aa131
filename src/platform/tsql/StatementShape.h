#pragma once

#include <QString>
#include <functional>
#include <vector>

// Statements that differ only in their values, translated once. Pure: text
// in, text out; each engine runs a learned template its own way.
namespace tsql {

// A statement's text with its value literals taken out: texts that differ
// only in those values share one shape, and one translation made into a
// template (see makeTemplate). Only literals that stand for values are taken
// out (not ORDER BY positions, TOP counts, LIKE patterns, date parts or type
// sizes). Each one's kind stays part of the shape, fine enough that the
// translator writes every value of a kind in the same way: a number is an
// exponent form, one of more than 15 digits, a decimal, 0 or 1, within 255, within 32767, 32768, within
// int or beyond it (bits, tinyints and smallints are written by value); a
// text, plain or national, is empty, ends in a blank (cut where it is
// stored or compared), reads as a whole or a decimal number (written as one
// for a number column), or is any other.
struct Shape {
    QString text;                                       // the statement as written
    QString key;                                        // the text with value literals replaced by kind markers
    std::vector<std::pair<qsizetype, qsizetype>> spans; // the literals taken out: begin, end in text
    std::vector<int> sameAs; // for each literal, the first one before it of the same value, or -1
    bool valid = false;      // false when the text could not be read

    std::size_t count() const { return spans.size(); }
    QStringView literal(std::size_t i) const
    {
        return QStringView(text).mid(spans[i].first, spans[i].second - spans[i].first);
    }
};

Shape shapeOf(const QString& text);

// Whether a text starts with INSERT, UPDATE or DELETE: a statement that
// may have a learned shape.
bool changesRows(const QString& text);

// The statements of a batch that begins with a change, cut where a change
// word (INSERT, UPDATE, DELETE) or a ";" stands outside parentheses, each
// with its shape. Each statement's text runs from its first word to its last
// token, as the parser keeps a statement's own text; the blanks and comments
// between statements belong to none. A cut is only a guess at where the
// parser ends a statement: a caller runs the pieces as statements only when
// every one's shape was learned from a statement the parser cut out. Empty
// when the text could not be read.
std::vector<Shape> shapesOfChanges(const QString& batch);

// The words, numbers, texts and symbols of SQL text as written, blanks and
// comments left out, read as quickly as shapes are: for tools that look
// for a few words in whole scripts. A Word is a name or keyword, bracketed
// or double-quoted names with their quotes; a Text keeps its quotes and N.
struct Lexeme {
    enum class Kind { Word, Number, Text, Symbol };
    Kind kind;
    QStringView text;
};
// False when a text, quoted name or comment is left open (out holds what
// came before it).
bool lexemesOf(const QString& text, std::vector<Lexeme>& out);

// A translated statement made reusable: the target's text cut at the
// shape's literals.
struct ShapeTemplate {
    std::vector<QString> pieces;  // the text around the literals: one more than parameters
    std::vector<int> parameterOf; // for each parameter, the index of its literal in the shape
    // For each parameter, the blanks written after its text (a text padded
    // to a fixed width): empty when there are none.
    std::vector<int> padding;
    int paddingOf(std::size_t parameter) const { return parameter < padding.size() ? padding[parameter] : 0; }

    // The text with each parameter (0-based) written as `write` gives it.
    QString text(const std::function<QString(std::size_t parameter)>& write) const;
};

// Builds the template from one sample: the shape of the original text and
// the translator's text for it. Fails (false) unless every value literal of
// the translated text is one of the sample's literals, written as it stands
// (a national text without its N), and each sample literal is used once. A
// value the sample holds more than once is one parameter when its shape
// says so (sameAs), and is to be written that many times; any other value
// held twice fails (its uses could not be told apart).
// With paddedTexts (the translator wrote texts padded to a column's fixed
// width), a text of the sample may stand with blanks after it, and every
// text of that parameter is written with as many; only when no other of the
// sample's literals could stand there.
bool makeTemplate(const Shape& sample, const QString& translated, ShapeTemplate& out, bool paddedTexts = false);

// The translated text of a statement of the template's shape: its own
// literals written in where the sample's were, as the translator writes
// them. Each is a whole literal as the shape read it (every quote inside a
// text doubled), so no value leaves its literal.
QString withLiterals(const ShapeTemplate& tpl, const Shape& shape);

} // namespace tsql
