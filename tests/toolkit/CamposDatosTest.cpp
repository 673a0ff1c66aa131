/*
 * Tests UtilCampos against a real database. LlenarCampos copies the current row of a recordset
 * into every box whose data field names one of its columns. PrepararCampos reads a table's column
 * definitions to set each box's length and kind, and FiltrarTecla then filters keys by that kind.
 * LimpiarCampos clears the bound boxes. Each test builds a TestDatabase from kEsquema and a
 * Ventana with seven bound boxes, and opens its recordsets through abrir.
 */
#include "RegionalScope.h"
#include "support/db/TestDatabase.h"
#include "toolkit/UtilCampos.h"

#include "platform/ado/Recordset.h"
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

namespace {

using toolkit::ClaseColumna;
using toolkit::UtilCampos;

// Row 7 has a value in every column and row 8 has only its key, so the tests see both filled and
// Null columns. The text is in the SQL Server dialect that TestDatabase takes.
const char* const kEsquema = "CREATE TABLE TA_PRUEBA (IdPrueba int NOT NULL PRIMARY KEY, Descripcion varchar(40) NULL, "
                             "Codigo char(4) NULL, Importe money NULL, Fecha datetime NULL, Notas text NULL)\n"
                             "INSERT INTO TA_PRUEBA (IdPrueba, Descripcion, Codigo, Importe, Fecha, Notas) "
                             "VALUES (7, 'Stands', 'AB', 1234.5, '20261231', 'nota')\n"
                             "INSERT INTO TA_PRUEBA (IdPrueba, Descripcion, Codigo, Importe, Fecha, Notas) "
                             "VALUES (8, NULL, NULL, NULL, NULL, NULL)\n";

// Bound boxes as an edit window has them; one bound to a name that is no
// column of the table.
class Ventana : public ui::Form {
public:
    // The data fields mix case ("idprueba", "DESCRIPCION"), so matching boxes to columns must
    // ignore case. Box i gets index i, and box 6 ("NoEsColumna") matches no column. "antes" marks
    // a box the code under test left alone.
    Ventana() : ui::Form(QStringLiteral("frmPrueba"), 6000, 4000)
    {
        const char* columnas[] = {"idprueba", "DESCRIPCION", "Codigo", "Importe", "Fecha", "Notas", "NoEsColumna"};
        for (int i = 0; i < 7; ++i) {
            auto* caja = new ui::TextBox(this);
            caja->setDataField(QString::fromLatin1(columnas[i]));
            caja->setText(QStringLiteral("antes"));
            txtFields.add(caja, i);
        }
    }
    UtilCampos::Cajas txtFields{QStringLiteral("txtFields")};
};

// A dynamic cursor with optimistic locking gives the MoveNext and EOF_ behaviour of an edit
// window's recordset. The first fill in each test expects row 7, so Open leaves the recordset on
// its first row.
ado::RecordsetPtr abrir(const testsupport::TestDatabase& db, const QString& sql)
{
    auto rs = ado::Recordset::create();
    rs->Open(sql, db.connection(), ado::adOpenDynamic, ado::adLockOptimistic);
    return rs;
}

TEST(LlenarCampos, FillsEachBoxFromItsColumnOfTheCurrentRow)
{
    // Sets ',' as the decimal sign and '.' as grouping, so 1234.5 must show as "1234,5".
    RegionalScope regional(QLatin1Char(','), QLatin1Char('.'));
    testsupport::TestDatabase db(QString::fromLatin1(kEsquema));
    Ventana v;
    UtilCampos campos;
    auto rs = abrir(db, QStringLiteral("SELECT * FROM TA_PRUEBA ORDER BY IdPrueba"));
    campos.LlenarCampos(v.txtFields, *rs);
    EXPECT_EQ(v.txtFields(0).Text(), QStringLiteral("7"));
    EXPECT_EQ(v.txtFields(1).Text(), QStringLiteral("Stands"));
    EXPECT_EQ(v.txtFields(2).Text(), QStringLiteral("AB")); // char padding cut
    EXPECT_EQ(v.txtFields(3).Text(), QStringLiteral("1234,5"));
    // The stored '20261231' shows as day/month/year with zero padding.
    EXPECT_EQ(v.txtFields(4).Text(), QStringLiteral("31/12/2026"));
    EXPECT_EQ(v.txtFields(6).Text(), QStringLiteral("antes")); // not a column: left alone

    // Row 8: columns 1 to 5 are Null, so their boxes must become empty rather than keep row 7's
    // text.
    rs->MoveNext();
    campos.LlenarCampos(v.txtFields, *rs);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(v.txtFields(i).Text(), QString()) << i; // Null shows as empty
    EXPECT_EQ(v.txtFields(0).Text(), QStringLiteral("8"));

    // past the last row nothing changes
    rs->MoveNext();
    ASSERT_TRUE(rs->EOF_());
    // At EOF there is no current row, and LlenarCampos must leave every box as it was.
    campos.LlenarCampos(v.txtFields, *rs);
    EXPECT_EQ(v.txtFields(0).Text(), QStringLiteral("8"));

    // the window's reset after the row: every bound box but the key is cleared
    v.txtFields(1).setText(QStringLiteral("tecleado"));
    // With 1, box 0 (the key) is kept and all the others are cleared, including box 6, which still
    // held "antes".
    campos.LimpiarCampos(v, 1);
    EXPECT_EQ(v.txtFields(0).Text(), QStringLiteral("8"));
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(v.txtFields(i).Text(), QString()) << i;
}

TEST(LlenarCampos, ARowWithFewerColumnsLeavesTheOtherBoxes)
{
    testsupport::TestDatabase db(QString::fromLatin1(kEsquema));
    Ventana v;
    UtilCampos campos;
    // Only IdPrueba and Descripcion are in the recordset. Boxes for the other columns keep "antes"
    // rather than being cleared.
    auto rs = abrir(db, QStringLiteral("SELECT IdPrueba, Descripcion FROM TA_PRUEBA WHERE IdPrueba = 7"));
    campos.LlenarCampos(v.txtFields, *rs);
    EXPECT_EQ(v.txtFields(1).Text(), QStringLiteral("Stands"));
    EXPECT_EQ(v.txtFields(2).Text(), QStringLiteral("antes"));
    EXPECT_EQ(v.txtFields(3).Text(), QStringLiteral("antes"));
}

TEST(PrepararCampos, SetsLengthsAndKindsFromTheTable)
{
    testsupport::TestDatabase db(QString::fromLatin1(kEsquema));
    Ventana v;
    UtilCampos campos;
    // Set up from a connection string. varchar(40) and char(4) give their lengths, and text gives
    // 0. The box bound to no column gets Desconocida and no limit.
    campos.PrepararCampos(v.txtFields, QStringLiteral("TA_PRUEBA"), db.connectionString());
    EXPECT_EQ(v.txtFields(1).MaxLength(), 40);
    EXPECT_EQ(v.txtFields(2).MaxLength(), 4);
    EXPECT_EQ(v.txtFields(5).MaxLength(), 0); // long text: no limit
    EXPECT_EQ(UtilCampos::Clase(v.txtFields(0)), ClaseColumna::Entero);
    EXPECT_EQ(UtilCampos::Clase(v.txtFields(1)), ClaseColumna::Texto);
    EXPECT_EQ(UtilCampos::Clase(v.txtFields(3)), ClaseColumna::Decimal);
    EXPECT_EQ(UtilCampos::Clase(v.txtFields(4)), ClaseColumna::Fecha);
    EXPECT_EQ(UtilCampos::Clase(v.txtFields(6)), ClaseColumna::Desconocida);
    EXPECT_EQ(v.txtFields(6).MaxLength(), 0);

    // the key filter now follows the columns
    int tecla = 'x';
    campos.FiltrarTecla(v.txtFields(0), tecla);
    EXPECT_EQ(tecla, 0);
    tecla = 'x';
    campos.FiltrarTecla(v.txtFields(1), tecla);
    EXPECT_EQ(tecla, 'x');

    // the same table on an open connection gives the same set-up
    Ventana otra;
    // The lower-case table name and an open connection instead of a string must give the same
    // lengths.
    campos.PrepararCampos(otra.txtFields, QStringLiteral("ta_prueba"), db.connection());
    EXPECT_EQ(otra.txtFields(2).MaxLength(), 4);
}

TEST(PrepararCampos, AnUnknownTableRaisesTheDatabaseError)
{
    testsupport::TestDatabase db(QString::fromLatin1(kEsquema));
    Ventana v;
    UtilCampos campos;
    // For a table that does not exist, the provider's error comes out as vb::VbError, and box 1
    // keeps MaxLength 0.
    EXPECT_THROW(campos.PrepararCampos(v.txtFields, QStringLiteral("NO_EXISTE"), db.connection()), vb::VbError);
    EXPECT_EQ(v.txtFields(1).MaxLength(), 0);
}

} // namespace
