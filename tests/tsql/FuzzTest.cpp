// Mutated statements: the translator never crashes or loops, and every input
// either translates into SQLite that SQLite accepts, or fails with one of
// SQL Server's compile-time errors.
#include "GoldenSchema.h"
#include "TranslatedDatabase.h"

#include "platform/tsql/Lexer.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const char* const seeds[] = {
    "SELECT TOP 5 * FROM MA_X WHERE ID NOT IN (SELECT TOP 10 ID FROM MA_X ORDER BY ID) ORDER BY ID",
    "SELECT A.NUMERO, C.DESCRIPCION FROM MV_ASIENTOS A LEFT JOIN MA_CUENTAS C ON A.CUENTA = C.CODIGO WHERE A.FECHA > "
    "'01/01/2026'",
    "UPDATE AUX_MAYORES SET SALDO_ACTUAL = ISNULL((SELECT SUM(IMPORTE) FROM MV_ASIENTOS WHERE MV_ASIENTOS.CUENTA = "
    "AUX_MAYORES.CUENTA),0) WHERE USUARIO = 'x'",
    "UPDATE Aux_Mayores SET DETALLE = MV_ASIENTOS.DETALLE FROM AUX_MAYORES INNER JOIN MV_ASIENTOS ON "
    "AUX_MAYORES.CUENTA = "
    "MV_ASIENTOS.CUENTA WHERE AUX_MAYORES.DETALLE = ''",
    "DELETE FROM AUX_MAYORES FROM AUX_MAYORES INNER JOIN MA_CUENTAS ON AUX_MAYORES.CUENTA = MA_CUENTAS.CODIGO",
    "INSERT INTO MV_ALERTA (FECHAHORA,USUARIO,MENSAJE,ACTIVO,CUENTA) VALUES('12/12/2026 14:05','J','it''s',1,'1.1')",
    "INSERT INTO AUX_TMP(USUARIO,Cuenta) SELECT 'U',CODIGO FROM MA_CUENTAS WHERE CODIGO LIKE '[1-2]%'",
    "SELECT CASE WHEN SALDO > 0 THEN 'a' + DESCRIPCION ELSE CONVERT(varchar(10), SALDO) END, LEN(CODIGO) FROM "
    "MA_CUENTAS",
    "SELECT CUENTA, SUM(IMPORTE) AS T INTO #T FROM MV_ASIENTOS GROUP BY CUENTA HAVING COUNT(*) > 1 UNION SELECT 'x', 0",
    "IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE CLAVE = 'k') INSERT INTO TA_CONFIGURACION (CLAVE) VALUES "
    "('k')",
    "CREATE TABLE T9 (ID int IDENTITY(1,1) PRIMARY KEY, N varchar(10) NOT NULL CONSTRAINT DF_N DEFAULT ('a'), F "
    "datetime)",
    "ALTER TABLE MA_X ADD CLASE varchar(2) NULL CONSTRAINT DF_MA_X_CLASE DEFAULT ('A')",
    "SELECT DATEADD(day, 1, FECHA), DATEDIFF(month, '20260101', FECHA), YEAR(FECHA) FROM MV_ASIENTOS WHERE FECHA = "
    "#05/01/2026#",
    "BEGIN TRAN\r\nDELETE MA_X WHERE ID = 1\r\nCOMMIT TRAN\r\nGO\r\nSET NOCOUNT ON",
    "SELECT [DEBE-HABER], N'ñ' + \"TC\" FROM dbo.MV_ASIENTOS WHERE NOT TC IN ('FA', 'RC') /* c */ -- d",
};

const char* const fragments[]
    = {"SELECT", "FROM", "WHERE", "(",    ")",  ",",   "'",    "[",    "]",   "\"",  "*",      "+",     "-",
       "=",      "TOP",  "JOIN",  "ON",   "IN", "NOT", "NULL", "CASE", "END", "AND", "OR",     "GO\n",  "#",
       "@x",     "1",    "'a'",   "MA_X", "ID", ".",   ";",    "--",   "/*",  "*/",  "EXISTS", "UNION", "INTO"};

// The mutation: a token dropped, doubled or swapped, a fragment inserted, or a cut.
QString mutate(const QString& text, std::mt19937& rng)
{
    const auto tokens = tsql::tokenize(text).tokens;
    const int count = int(tokens.size()) - 1;
    if (count <= 0)
        return text;
    std::uniform_int_distribution<int> pick(0, count - 1);
    const tsql::Token& t = tokens[size_t(pick(rng))];
    const int at = t.pos, len = int(t.raw.size());
    switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
    case 0: return text.left(at) + text.mid(at + len);
    case 1: return text.left(at + len) + QLatin1Char(' ') + t.raw + text.mid(at + len);
    case 2: {
        const tsql::Token& u = tokens[size_t(pick(rng))];
        QString out = text;
        if (u.pos > at + len)
            out = text.left(at) + u.raw + text.mid(at + len, u.pos - at - len) + t.raw
                + text.mid(u.pos + int(u.raw.size()));
        return out;
    }
    case 3: {
        const char* f = fragments[std::uniform_int_distribution<size_t>(0, std::size(fragments) - 1)(rng)];
        return text.left(at) + QString::fromUtf8(f) + QLatin1Char(' ') + text.mid(at);
    }
    default: return text.left(at);
    }
}

bool isCompileError(long number)
{
    static const long known[] = {102, 156, 105, 109,  110,  116,  120,  121,  137,  209,  4145, 155,  174,  195, 207,
                                 208, 243, 263, 2714, 1013, 1038, 1046, 1088, 2705, 2715, 3701, 4104, 4902, 8120};
    return std::find(std::begin(known), std::end(known), number) != std::end(known);
}

TEST(Fuzz, MutatedStatementsTranslateOrFailAsSyntaxErrors)
{
    TranslatedDatabase db;
    db.setUp(goldenSchema());
    if (::testing::Test::HasFatalFailure())
        return;
    std::mt19937 rng(20261212);
    int translated = 0, failed = 0;
    for (const char* seed : seeds) {
        QString text = QString::fromUtf8(seed);
        for (int round = 0; round < 300; ++round) {
            // Mutations pile up for a while, then start again from the seed.
            text = round % 6 == 0 ? mutate(QString::fromUtf8(seed), rng) : mutate(text, rng);
            const tsql::Translation t = tsql::translate(text, db);
            if (!t.ok) {
                ++failed;
                EXPECT_TRUE(isCompileError(t.failure.nativeError))
                    << t.failure.nativeError << " for: " << text.toStdString();
                EXPECT_FALSE(t.failure.message.isEmpty());
                continue;
            }
            ++translated;
            for (const tsql::Statement& st : t.statements) {
                const bool empty
                    = st.kind == tsql::Statement::Kind::NoOp || st.kind == tsql::Statement::Kind::Procedure;
                EXPECT_EQ(st.text.isEmpty(), empty) << text.toStdString();
                // Statements that read tables made earlier in the batch cannot be prepared alone.
                if (empty || t.statements.size() > 1)
                    continue;
                // A temporary table of another batch is the one thing only SQLite can tell is missing.
                const QString error = db.prepareError(st.text);
                if (!error.startsWith(QLatin1String("no such table: #"))) {
                    EXPECT_TRUE(error.isEmpty())
                        << error.toStdString() << "\nfor: " << text.toStdString() << "\nas: " << st.text.toStdString();
                }
            }
        }
    }
    // Both roads were taken often: the mutations are neither all fatal nor all harmless.
    EXPECT_GT(translated, 300);
    EXPECT_GT(failed, 300);
}

} // namespace
