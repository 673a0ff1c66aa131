/*
 * Tests the field list that builds SQL statements. AgregarCampo appends name/value pairs to the
 * shared gListaCampos, writing each value as a literal according to its quote mark. ArmarSentencia
 * turns the list into an UPDATE or an INSERT added to a batch, and ArmarValores writes an INSERT's
 * column and value lists. RegistrarAccion logs an action row. Because gListaCampos is global, each
 * test starts it afresh by passing true as AgregarCampo's last argument.
 */
#include "BaseDePrueba.h"
#include "support/QtPrinters.h"

#include "data/ListaCampos.h"

#include "platform/ui/DialogScript.h"
#include "platform/variant/Conversions.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(ListaCampos, AgregarCampoQuitaComillasYEscribeLiterales)
{
    QString valor = QStringLiteral("D'Angelo");
    // The quote mark removes single quotes from the value and writes the result back to the
    // caller's variable.
    AgregarCampo(QStringLiteral("NOMBRE"), valor, QStringLiteral("'"), true);
    EXPECT_EQ(valor, QStringLiteral("DAngelo"));
    // "@" marks a number: the decimal comma becomes a dot, so 12,5 is written as 12.5.
    AgregarCampo(QStringLiteral("IMPORTE"), QStringLiteral("12,5"), QStringLiteral("@"), false);
    // "null" in either case becomes the literal Null, whatever the mark.
    AgregarCampo(QStringLiteral("A"), QStringLiteral("null"), QStringLiteral("'"), false);
    AgregarCampo(QStringLiteral("B"), QStringLiteral("NULL"), QStringLiteral("@"), false);
    ASSERT_EQ(gListaCampos.size(), 4u);
    EXPECT_EQ(gListaCampos[0].Valor, QStringLiteral("'DAngelo'"));
    EXPECT_EQ(gListaCampos[1].Valor, QStringLiteral("12.5"));
    EXPECT_EQ(gListaCampos[2].Valor, QStringLiteral("Null"));
    EXPECT_EQ(gListaCampos[3].Valor, QStringLiteral("Null"));
    // Nueva starts the list afresh.
    AgregarCampo(QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("@"), true);
    EXPECT_EQ(gListaCampos.size(), 1u);
}

TEST(ListaCampos, ArmarSentenciaYArmarValores)
{
    // The batch starts with one empty entry, and each statement adds itself plus an empty entry,
    // giving seven entries after three statements.
    std::vector<QString> lote(1);
    AgregarCampo(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("@"), true);
    AgregarCampo(QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("'"), false);
    AgregarCampo(QStringLiteral("C"), QStringLiteral("null"), QStringLiteral("'"), false);
    QString donde = QStringLiteral("CODIGO = 5");
    // true asks for an UPDATE. The condition lacks WHERE, so " WHERE " is put before it and
    // written back to donde, which leaves two blanks after "Null" in the statement.
    ArmarSentencia(gListaCampos, lote, QStringLiteral("T"), true, donde, false);
    EXPECT_EQ(donde, QStringLiteral(" WHERE CODIGO = 5"));
    EXPECT_EQ(gListaCampos.size(), 1u); // reset to one empty pair

    AgregarCampo(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("@"), true);
    QString vacio;
    // false with an empty condition builds an INSERT with no WHERE part.
    ArmarSentencia(gListaCampos, lote, QStringLiteral("T"), false, vacio, false);
    // A condition that holds its keyword is used as it is.
    AgregarCampo(QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("@"), true);
    // With the last argument true, the list is not reset after the statement is built.
    ArmarSentencia(gListaCampos, lote, QStringLiteral("T"), true, QStringLiteral("where A = 2"), true);
    EXPECT_EQ(gListaCampos.size(), 1u);
    EXPECT_EQ(gListaCampos[0].Valor, QStringLiteral("3")); // kept

    // Each statement is followed by one empty entry.
    EXPECT_EQ(lote,
              (std::vector<QString>{QString(), QStringLiteral("UPDATE T SET A = 1,B = 'x',C = Null  WHERE CODIGO = 5"),
                                    QString(), QStringLiteral("INSERT INTO T (A) VALUES (2)"), QString(),
                                    QStringLiteral("UPDATE T SET A = 3 where A = 2"), QString()}));

    QString sentencia = QStringLiteral("INSERT INTO T ");
    // The column and value lists are added after the text already in sentencia, and then the list
    // is emptied.
    ArmarValores(sentencia, gListaCampos, true);
    EXPECT_EQ(sentencia, QStringLiteral("INSERT INTO T (A) VALUES (3)"));
    EXPECT_TRUE(gListaCampos.empty());
    // This is the pattern that the FECHAHORA check below expects.
    EXPECT_EQ(FormatoFechaHora(), QStringLiteral("dd/mm/yy hh:mm"));
}

TEST(ListaCampos, RegistrarAccion)
{
    BaseDePrueba b;
    b.ejecutar(QStringLiteral(
        "CREATE TABLE V_MV_CPTEACCIONES (TC varchar(4) NULL, IdComprobante varchar(20) NULL, IdComplemento int NULL, "
        "Tipo_accion char(1) NULL, FECHAHORA varchar(20) NULL, Usuario varchar(30) NULL, PC varchar(50) NULL, "
        "SYSTEMUSER varchar(30) NULL)"));
    DB_Dll& db = b.db();
    // The callback supplies the user name. Its quote must reach the Usuario column intact, and
    // passing nullptr afterwards removes it.
    FijarUsuarioLogeado([] { return QStringLiteral("O'Neill"); });
    ui::DialogScript script;
    // The three flags pick Tipo_accion: the first gives A, the second M, and the third or none
    // gives B, as the read-back below shows.
    RegistrarAccion(QStringLiteral(" FC "), QStringLiteral("A-1"), QStringLiteral("3"), true, true, false,
                    QStringLiteral("sis"), db);
    RegistrarAccion(QStringLiteral("FACTURA"), QStringLiteral("A-2"), QStringLiteral("4"), false, true, false,
                    QStringLiteral("sis"), db);
    RegistrarAccion(QStringLiteral("FC"), QStringLiteral("A-3"), QStringLiteral("5"), false, false, true,
                    QStringLiteral("sis"), db);
    RegistrarAccion(QStringLiteral("FC"), QStringLiteral("A-4"), QStringLiteral("6"), false, false, false,
                    QStringLiteral("sis"), db);
    FijarUsuarioLogeado(nullptr);
    EXPECT_TRUE(script.shown().empty());
    EXPECT_TRUE(gListaCampos.empty());

    ado::RecordsetPtr rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT * FROM V_MV_CPTEACCIONES ORDER BY IdComplemento"), db.gCnn());
    QStringList tipos;
    for (; !rs->EOF_(); rs->MoveNext()) {
        tipos << vb::CStr((*rs)["Tipo_accion"].Value());
        EXPECT_EQ(vb::CStr((*rs)["Usuario"].Value()), QStringLiteral("O'Neill"));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$"))
                        .match(vb::CStr((*rs)["FECHAHORA"].Value()))
                        .hasMatch());
    }
    // Rows come back ordered by IdComplemento, 3 to 6, so this is the calls' order.
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("B"), QStringLiteral("B")}));
    rs->Close();
    rs->Open(QStringLiteral("SELECT TC FROM V_MV_CPTEACCIONES WHERE IdComprobante = 'A-2'"), db.gCnn());
    // "FACTURA" is stored cut to four characters, the width of the TC column.
    EXPECT_EQ(vb::CStr((*rs)["TC"].Value()), QStringLiteral("FACT"));
}

} // namespace
