#include "BaseDePrueba.h"
#include "support/QtPrinters.h"
#include "support/TestServer.h"

#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/Strings.h"

#include <gtest/gtest.h>

namespace {

long Contar(DB_Dll& db, const QString& sql)
{
    ado::RecordsetPtr rs = ado::Recordset::create();
    rs->Open(sql, db.gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    const long n = vb::CLng(rs->fields().Item(0).Value());
    rs->Close();
    return n;
}

// Accounts with a restricted synonym that hides the "secreta" account.
class ConCuentas : public ::testing::Test {
protected:
    void SetUp() override
    {
        b.ejecutar(QStringLiteral(
            "CREATE TABLE MA_CUENTAS (cuenta varchar(10) NOT NULL PRIMARY KEY, nombre varchar(40) NULL, n int NULL)"));
        b.ejecutar(QStringLiteral("CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS WHERE cuenta <> 'secreta'"));
        b.ejecutar(QStringLiteral("CREATE VIEW V_CUENTAS AS SELECT * FROM MA_CUENTAS"));
        b.ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (cuenta, nombre, n) VALUES ('1', '  D''Angelo  ', 5)"));
        b.ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (cuenta, nombre, n) VALUES ('secreta', 'Caja', NULL)"));
        b.db().gEsAdmin = false;
    }
    BaseDePrueba b;
};

TEST_F(ConCuentas, EjecutaConsultaSqlReescribeSoloDropYCreate)
{
    DB_Dll& db = b.db();
    ui::DialogScript script;
    // A view dropped and made again over MA_CUENTAS reads the synonym.
    QString vista
        = QStringLiteral("DROP VIEW V_CUENTAS\r\nGO\r\nCREATE VIEW V_CUENTAS AS SELECT * FROM MA_CUENTAS WHERE 1=1");
    db.EjecutaConsultaSQL(vista);
    EXPECT_TRUE(vista.contains(QLatin1String("FROM SS_MA_CUENTAS WHERE"))) << vista.toStdString();
    EXPECT_EQ(Contar(db, QStringLiteral("SELECT COUNT(*) FROM V_CUENTAS")), 1);

    // An insert keeps the real table.
    QString alta = QStringLiteral("INSERT INTO MA_CUENTAS (cuenta) VALUES ('2')");
    db.EjecutaConsultaSQL(alta);
    EXPECT_EQ(alta, QStringLiteral("INSERT INTO MA_CUENTAS (cuenta) VALUES ('2')"));
    // A delete with the marker loses only the marker.
    QString baja = QStringLiteral("DELETE FROM @Admin_MA_CUENTAS WHERE cuenta = '2'");
    db.EjecutaConsultaSQL(baja);
    EXPECT_EQ(baja, QStringLiteral("DELETE FROM MA_CUENTAS WHERE cuenta = '2'"));
    EXPECT_EQ(Contar(db, QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), 2);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(ConCuentas, EjecutaConsultaSqlCallaLoQueElLlamadorLee)
{
    DB_Dll& db = b.db();
    b.ejecutar(QStringLiteral("CREATE TABLE CORTO (c varchar(3) NULL, n int NULL)"));
    ui::DialogScript script;

    // A duplicate key: no message, the error stays for the caller.
    db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO MA_CUENTAS (cuenta) VALUES ('1')"));
    ASSERT_GE(db.gCnn()->errors().Count(), 1);
    EXPECT_EQ(db.gCnn()->errors().Item(0).NativeError, 2627);

    // A value too long: no message and the errors are cleared.
    db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO CORTO (c) VALUES ('abcdef')"));
    EXPECT_EQ(db.gCnn()->errors().Count(), 0);

    // A missing table is silent too.
    db.EjecutaConsultaSQL(QStringLiteral("DELETE FROM NO_EXISTE"));
    EXPECT_GE(db.gCnn()->errors().Count(), 1);
    EXPECT_TRUE(script.shown().empty());
}

// A window's save batch keeps the refusal of a value too long for its
// column: the row was not stored, so the save must not pass as done. The
// window reads the refusal and tells the operator itself: no notice here,
// so one failure shows one box.
TEST_F(ConCuentas, ElLoteDeUnaGrabacionConservaElValorDemasiadoLargo)
{
    DB_Dll& db = b.db();
    b.ejecutar(QStringLiteral("CREATE TABLE CORTO (c varchar(3) NULL, n int NULL)"));
    ui::DialogScript script;
    QString lote = QStringLiteral(
        "INSERT INTO CORTO (c, n) VALUES ('abc', 1)\r\nINSERT INTO CORTO (c, n) VALUES ('abcdef', 2)\r\n");
    db.EjecutaLoteGrabacion(lote);
    ASSERT_GE(db.gCnn()->errors().Count(), 1);
    EXPECT_EQ(db.gCnn()->errors().Item(0).NativeError, 8152);
    EXPECT_EQ(db.gCnn()->errors().Item(0).Description, QStringLiteral("String or binary data would be truncated."));
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(Contar(db, QStringLiteral("SELECT COUNT(*) FROM CORTO")), 1);

    // The plain call still clears it afterwards, saying nothing.
    db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO CORTO (c) VALUES ('abcdef')"));
    EXPECT_EQ(db.gCnn()->errors().Count(), 0);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(ConCuentas, EjecutaConsultaSqlMuestraLosDemasErroresSalvoEnTransacciones)
{
    DB_Dll& db = b.db();
    b.ejecutar(QStringLiteral("CREATE TABLE NUMEROS (n int NOT NULL)"));
    ui::DialogScript script;
    script.answer(ui::vbOK);
    // A conversion failure is not one of the silent errors.
    db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO NUMEROS (n) VALUES ('abc')"));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Aviso al operador!!!"));
    EXPECT_EQ(script.shown()[0].buttons, ui::vbCritical);

    // The same failure inside a statement that holds TRANS says nothing.
    db.EjecutaConsultaSQL(
        QStringLiteral("BEGIN TRANSACTION\r\nINSERT INTO NUMEROS (n) VALUES ('abc')\r\nCOMMIT TRANSACTION"));
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_GE(db.gCnn()->errors().Count(), 1);
}

TEST_F(ConCuentas, AbrirRecordsetUsaSinonimosYElDialogoDeErrores)
{
    DB_Dll& db = b.db();
    ado::RecordsetPtr rs;
    QString sql = QStringLiteral("SELECT * FROM MA_CUENTAS ORDER BY cuenta");
    db.AbrirRecordset(sql, rs);
    ASSERT_TRUE(rs);
    EXPECT_EQ(sql, QStringLiteral("SELECT * FROM SS_MA_CUENTAS ORDER BY cuenta"));
    long filas = 0;
    for (; !rs->EOF_(); rs->MoveNext())
        ++filas;
    EXPECT_EQ(filas, 1);

    // The marker keeps the real table; reopening closes the previous one.
    db.AbrirRecordset(QStringLiteral("SELECT * FROM @Admin_MA_CUENTAS ORDER BY cuenta"), rs);
    filas = 0;
    for (; !rs->EOF_(); rs->MoveNext())
        ++filas;
    EXPECT_EQ(filas, 2);

    // A failure goes to the error dialog; Ignore leaves the recordset closed.
    ui::DialogScript script;
    script.answer(ui::vbIgnore);
    db.AbrirRecordset(QStringLiteral("SELECT * FROM NO_EXISTE"), rs);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].title.contains(QLatin1String("AbrirRecordset")));
    EXPECT_EQ(rs->State(), ado::adStateClosed);
    db.CierraRecordset(rs); // closing a closed recordset is quiet
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST_F(ConCuentas, ExisteEnTablaYSuGemelo)
{
    DB_Dll& db = b.db();
    db.gEsAdmin = true;
    ui::DialogScript script;
    // A key with a quote is found (the stored one has blanks around it).
    EXPECT_TRUE(db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("D'Angelo"), QStringLiteral("nombre"),
                                 nullptr, 8));
    EXPECT_FALSE(db.ExisteEnTablaST(QStringLiteral("MA_CUENTAS"), QStringLiteral("D'Angelo"), QStringLiteral("nombre"),
                                    nullptr, 8));
    EXPECT_TRUE(db.ExisteEnTablaST(QStringLiteral("MA_CUENTAS"), QStringLiteral("  D'Angelo"), QStringLiteral("nombre"),
                                   nullptr, 8));
    // Numbers are read from the start of the text.
    EXPECT_TRUE(
        db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral(" 5 unidades"), QStringLiteral("n"), nullptr, 3));
    EXPECT_FALSE(db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("6"), QStringLiteral("n"), nullptr, 3));
    // A condition replaces the key; one holding " WHERE " is joined with a blank.
    EXPECT_TRUE(
        db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QString(), QString(), nullptr, {}, QStringLiteral("n = 5")));
    EXPECT_TRUE(db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QString(), QString(), nullptr, {},
                                 QStringLiteral(" WHERE n = 5")));
    EXPECT_TRUE(script.shown().empty());

    // With a recordset the found row stays open for the caller.
    ado::RecordsetPtr rs;
    ASSERT_TRUE(db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("1"), QStringLiteral("cuenta"), &rs, 8));
    ASSERT_TRUE(rs);
    EXPECT_EQ(vb::CStr((*rs)["n"].Value()), QStringLiteral("5"));
}

TEST_F(ConCuentas, LasBusquedasDeUnUsuarioComunLeenLosSinonimos)
{
    DB_Dll& db = b.db();
    ui::DialogScript script;
    EXPECT_FALSE(db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("secreta"), QStringLiteral("cuenta"),
                                  nullptr, 8));
    EXPECT_EQ(vb::CStr(db.DatosTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("secreta"), QStringLiteral("nombre"),
                                     QStringLiteral("cuenta"), 8)),
              QString());
    db.gEsAdmin = true;
    EXPECT_TRUE(db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("secreta"), QStringLiteral("cuenta"),
                                 nullptr, 8));
    EXPECT_EQ(vb::CStr(db.DatosTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("secreta"), QStringLiteral("nombre"),
                                     QStringLiteral("cuenta"), 8)),
              QStringLiteral("Caja"));
    EXPECT_TRUE(script.shown().empty());
}

TEST(ClaveRecortada, EncuentraLoMismoQueLaComparacionRecortada)
{
    // The indexed form of the trimmed text key must find exactly the rows
    // that LTRIM(RTRIM(column)) = 'key' finds. Both sides trim blanks only:
    // a key typed with a tab finds the code stored with it.
    BaseDePrueba b;
    DB_Dll& db = b.db();
    b.ejecutar(
        QStringLiteral("CREATE TABLE CODIGOS (CODIGO varchar(12) NOT NULL PRIMARY KEY, NOMBRE varchar(20) NULL)"));
    const QStringList guardados{QStringLiteral("A1"),      QStringLiteral("  b2"), QStringLiteral(" C3  "),
                                QStringLiteral("d4   "),   QStringLiteral("\tE5"), QStringLiteral("   "),
                                QStringLiteral("O'Neill"), QStringLiteral("!x"),   QStringLiteral(" !y")};
    int n = 0;
    for (const QString& g : guardados)
        b.ejecutar(
            QStringLiteral("INSERT INTO CODIGOS (CODIGO, NOMBRE) VALUES (%1, 'n%2')")
                .arg(QLatin1Char('\'') + QString(g).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''))
                .arg(n++));
    ui::DialogScript script;
    for (const QString& clave : {QStringLiteral("a1"), QStringLiteral("B2"), QStringLiteral("c3"), QStringLiteral("D4"),
                                 QStringLiteral("E5"), QStringLiteral("\tE5"), QString(), QStringLiteral("o'neill"),
                                 QStringLiteral("!X"), QStringLiteral("!y"), QStringLiteral("zz")}) {
        const QString literal = vb::Trim(clave).replace(QLatin1Char('\''), QLatin1String("''"));
        const long esperado
            = Contar(db, QStringLiteral("SELECT COUNT(*) FROM CODIGOS WHERE LTRIM(RTRIM(CODIGO)) ='%1'").arg(literal));
        EXPECT_EQ(db.ExisteEnTabla(QStringLiteral("CODIGOS"), clave, QStringLiteral("CODIGO"), nullptr, 8),
                  esperado > 0)
            << clave.toStdString();
        const QString nombre = vb::CStr(db.DatosTabla(QStringLiteral("CODIGOS"), clave, QStringLiteral("NOMBRE"),
                                                      QStringLiteral("CODIGO"), 8, QString(), true));
        EXPECT_EQ(!nombre.isEmpty(), esperado > 0) << clave.toStdString();
    }
    EXPECT_TRUE(
        db.ExisteEnTabla(QStringLiteral("CODIGOS"), QStringLiteral("\tE5 "), QStringLiteral("CODIGO"), nullptr, 8));
    EXPECT_TRUE(script.shown().empty());
}

TEST(ClaveRecortada, UnaClaveNumericaBuscadaComoTextoNoDaError)
{
    // The catalogues search their numeric codes with the text key type: the
    // column is compared through its trimmed text, also for a key that is no
    // number, without a conversion error.
    BaseDePrueba b;
    DB_Dll& db = b.db();
    b.ejecutar(QStringLiteral("CREATE TABLE NUMERADOS (CODIGO int NOT NULL PRIMARY KEY, NOMBRE varchar(20) NULL)"));
    b.ejecutar(QStringLiteral("INSERT INTO NUMERADOS (CODIGO, NOMBRE) VALUES (7, 'siete')"));
    ui::DialogScript script;
    EXPECT_TRUE(
        db.ExisteEnTabla(QStringLiteral("NUMERADOS"), QStringLiteral(" 7 "), QStringLiteral("CODIGO"), nullptr, 8));
    EXPECT_FALSE(
        db.ExisteEnTabla(QStringLiteral("NUMERADOS"), QStringLiteral("abc"), QStringLiteral("CODIGO"), nullptr, 8));
    EXPECT_EQ(vb::CStr(db.DatosTabla(QStringLiteral("NUMERADOS"), QStringLiteral("7"), QStringLiteral("NOMBRE"),
                                     QStringLiteral("CODIGO"), 8, QString(), true)),
              QStringLiteral("siete"));
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(ConCuentas, ExisteEnTablaDejaLaFilaParaActualizarla)
{
    // The edit forms' road: an updatable recordset opened on the found row.
    DB_Dll& db = b.db();
    db.gEsAdmin = true;
    ado::RecordsetPtr rs = ado::Recordset::create();
    rs->setCursorType(ado::adOpenDynamic);
    rs->setLockType(ado::adLockOptimistic);
    ASSERT_TRUE(db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral(" 1 "), QStringLiteral("cuenta"), &rs, 8,
                                 QString(), false));
    (*rs)["n"] = vb::Variant(7);
    rs->Update();
    rs->Close();
    EXPECT_EQ(Contar(db, QStringLiteral("SELECT n FROM MA_CUENTAS WHERE cuenta = '1'")), 7);
    // Not found: the recordset is left open and empty.
    EXPECT_FALSE(db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("9"), QStringLiteral("cuenta"), &rs, 8,
                                  QString(), false));
    EXPECT_TRUE(rs->BOF() && rs->EOF_());
}

TEST_F(ConCuentas, ExisteEnTablaPreguntaAnteUnError)
{
    DB_Dll& db = b.db();
    ui::DialogScript script;
    // "WHERE" without a blank before it gets a second WHERE: the statement fails.
    script.answer(ui::vbRetry).answer(ui::vbAbort);
    EXPECT_FALSE(db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QString(), QString(), nullptr, {},
                                  QStringLiteral("WHERE n = 5")));
    ASSERT_EQ(script.shown().size(), 2u); // asked again after the retry
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(script.shown()[0].buttons, ui::vbAbortRetryIgnore | ui::vbCritical);
}

TEST_F(ConCuentas, DatosTablaYMaximos)
{
    DB_Dll& db = b.db();
    db.gEsAdmin = true;
    ui::DialogScript script;
    EXPECT_EQ(vb::CStr(db.DatosTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("D'Angelo"), QStringLiteral("cuenta"),
                                     QStringLiteral("nombre"), 8, QString(), true)),
              QStringLiteral("1"));
    EXPECT_EQ(vb::CStr(db.DatosTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("1"), QStringLiteral("nombre"),
                                     QStringLiteral("cuenta"), 8, QStringLiteral("n = 5"), false)),
              // the PostgreSQL form of a text column holds no trailing blanks
              testsupport::onServer() ? QStringLiteral("  D'Angelo") : QStringLiteral("  D'Angelo  "));
    // A missing row and a Null column both give "".
    EXPECT_EQ(vb::CStr(db.DatosTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("9"), QStringLiteral("nombre"),
                                     QStringLiteral("cuenta"), 8)),
              QString());
    EXPECT_EQ(vb::CStr(db.DatosTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("secreta"), QStringLiteral("n"),
                                     QStringLiteral("cuenta"), 8)),
              QString());
    EXPECT_TRUE(script.shown().empty());

    EXPECT_EQ(vb::CDbl(db.BuscaMaximo(QStringLiteral("MA_CUENTAS"), QStringLiteral("n"))), 5.0);
    EXPECT_EQ(vb::CDbl(db.BuscaMaximo(QStringLiteral("MA_CUENTAS"), QStringLiteral("n"), {},
                                      QStringLiteral("cuenta = 'secreta'"))),
              0.0);
    b.ejecutar(QStringLiteral("CREATE TABLE VACIA (codigo int NULL)"));
    EXPECT_EQ(vb::CDbl(db.BuscaMaximo(QStringLiteral("VACIA"), QStringLiteral("codigo"))) + 1, 1.0);
    EXPECT_EQ(vb::CDbl(db.BuscaMinimo(QStringLiteral("MA_CUENTAS"), QStringLiteral("n"))), 5.0);
    // A blank condition adds nothing to the last code's statement.
    EXPECT_EQ(
        vb::CDbl(db.BuscaUltimoCodigo(QStringLiteral("MA_CUENTAS"), QStringLiteral("n"), {}, QStringLiteral("  "))),
        5.0);
    // Errors of the maximum reach the caller.
    EXPECT_THROW(db.BuscaMaximo(QStringLiteral("NO_EXISTE"), QStringLiteral("n")), vb::VbError);
}

TEST(Oracle, ElLoteSeCortaYUsaLasTransaccionesDeLaConexion)
{
    SKIP_ON_SERVER("the embedded file's name marks the connection as Oracle's");
    // A connection string that names Oracle sends batches through the runner.
    BaseDePrueba b(QStringLiteral("ORACLE.db"));
    DB_Dll& db = b.db();
    b.ejecutar(QStringLiteral("CREATE TABLE T (n int NULL)"));
    ui::DialogScript script;
    QString lote = QStringLiteral("SET NOCOUNT ON\r\nGO\r\nBEGIN TRANSACTION\r\nINSERT INTO T (n) VALUES (1)\r\n"
                                  "INSERT INTO T (n) VALUES (2)\r\nCOMMIT TRANSACTION\r\n");
    long filas = 0;
    db.EjecutaConsultaSQL(lote, &filas);
    EXPECT_EQ(filas, 2);
    EXPECT_TRUE(lote.trimmed().isEmpty());
    EXPECT_EQ(Contar(db, QStringLiteral("SELECT COUNT(*) FROM T")), 2);

    db.EjecutaConsultaSQL(QStringLiteral("BEGIN TRANSACTION\r\nINSERT INTO T (n) VALUES (3)\r\nROLLBACK TRANSACTION"));
    EXPECT_EQ(Contar(db, QStringLiteral("SELECT COUNT(*) FROM T")), 2);
    EXPECT_TRUE(script.shown().empty());
}

TEST(SqlValue, Literales)
{
    DB_Dll db;
    EXPECT_EQ(vb::CStr(db.SQLValue(vb::Variant(QStringLiteral("12,5")), QStringLiteral("@"))), QStringLiteral("12.5"));
    EXPECT_EQ(vb::CStr(db.SQLValue(vb::Variant(QStringLiteral("1.234,5")), QStringLiteral("@"))),
              QStringLiteral("1234.5"));
    EXPECT_EQ(vb::CStr(db.SQLValue(vb::Variant(QStringLiteral("abc")), QStringLiteral("'"))), QStringLiteral("'abc'"));
    EXPECT_EQ(vb::CStr(db.SQLValue(vb::Variant(QStringLiteral("D'Angelo")), QStringLiteral("'"))),
              QStringLiteral("'D''Angelo'"));
    EXPECT_EQ(vb::CStr(db.SQLValue(vb::Variant(QStringLiteral("x y")), QString())), QStringLiteral("x y"));
    EXPECT_EQ(vb::CStr(db.SQLValue(vb::Variant::null(), QStringLiteral("'"))), QStringLiteral("NULL"));
    EXPECT_EQ(vb::CStr(db.SQLValue(vb::Variant::null(), QStringLiteral("@"))), QStringLiteral("0"));
    EXPECT_EQ(vb::CStr(db.SQLValue(vb::Variant::null(), QString())), QStringLiteral("NULL"));
}

TEST(SqlValue, ClasesDeTipos)
{
    DB_Dll db;
    for (int c : {7, 133, 137, 134, 135, 64})
        EXPECT_TRUE(db.adodate(c) && db.ADOComilla(c) == QLatin1String("'")) << c;
    for (int c : {8, 201, 203, 200, 202, 130, 129})
        EXPECT_TRUE(db.ADOText(c) && db.ADOComilla(c) == QLatin1String("'")) << c;
    for (int c : {20, 14, 5, 3, 131, 4, 2, 16, 21, 19, 18, 17})
        EXPECT_TRUE(db.ADONumeric(c) && db.ADOComilla(c).isEmpty()) << c;
    EXPECT_TRUE(db.ADOCurrency(6));
    EXPECT_FALSE(db.ADONumeric(6));
    EXPECT_TRUE(db.ADOBoolean(11));
    EXPECT_TRUE(db.ADOText(vb::Variant(QStringLiteral("200"))));
    EXPECT_FALSE(db.adodate(139) || db.ADOText(139) || db.ADONumeric(139) || db.ADOCurrency(139) || db.ADOBoolean(139));
}

} // namespace
