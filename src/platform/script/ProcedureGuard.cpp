#include "platform/script/ProcedureGuard.h"

#include "platform/tsql/Lexer.h"

namespace script {

namespace {

// "[dbo].[p]" and "dbo.p" name the procedure p.
QString objectName(const QString& literal)
{
    QString name = literal.section(QLatin1Char('.'), -1).trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name;
}

} // namespace

std::optional<bool> procedureCondition(const QString& condition,
                                       const std::function<bool(const QString&)>& procedureExists)
{
    const std::vector<tsql::Token> t = tsql::tokenize(condition).tokens;
    using Kind = tsql::Token::Kind;
    bool negated = false;
    std::size_t k = 0;
    if (t[k].is("NOT")) {
        negated = true;
        ++k;
    }
    bool aboutProcedure = false;
    QStringList names;
    if (t[k].is("EXISTS")) {
        bool catalogue = false;
        for (std::size_t i = k; i < t.size(); ++i) {
            const tsql::Token& tok = t[i];
            if (tok.kind == Kind::Ident && i > 0 && (t[i - 1].is("FROM") || t[i - 1].isSymbol(".")))
                catalogue = catalogue || tok.is("sysobjects") || tok.is("objects") || tok.is("procedures")
                    || tok.is("ROUTINES");
            if (tok.is("procedures")
                || (tok.kind == Kind::String
                    && (tok.text == QLatin1String("P") || tok.text == QLatin1String("PROCEDURE")
                        || tok.text == QLatin1String("IsProcedure"))))
                aboutProcedure = true;
            if (tok.kind == Kind::String)
                names << objectName(tok.text);
        }
        if (!catalogue)
            return std::nullopt;
    } else if (t[k].is("OBJECT_ID") && t[k + 1].isSymbol("(") && t[k + 2].kind == Kind::String && t[k + 3].isSymbol(",")
               && t[k + 4].kind == Kind::String && t[k + 4].text.trimmed() == QLatin1String("P")
               && t[k + 5].isSymbol(")") && t[k + 6].is("IS")) {
        aboutProcedure = true;
        names << objectName(t[k + 2].text);
        const bool isNot = t[k + 7].is("NOT");
        if (!t[k + 7 + (isNot ? 1 : 0)].is("NULL") || t[k + 8 + (isNot ? 1 : 0)].kind != Kind::End)
            return std::nullopt;
        negated = negated != !isNot;
    }
    if (!aboutProcedure)
        return std::nullopt;
    bool exists = false;
    for (const QString& name : names)
        exists = exists || (!name.isEmpty() && procedureExists(name));
    return negated ? !exists : exists;
}

} // namespace script
