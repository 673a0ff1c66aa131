/*
 * Tests the column-width file: loading a table's widths from quoted, pipe-separated lines, and
 * saving them back while keeping other tables' lines.
 */
#include "lookup/AnchosColumnas.h"

#include "support/TempFolder.h"

#include "ImprimirQt.h"
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST(AnchosColumnas, LoadingAppliesTheTablesLinesUntilAnEntryIsMissing)
{
    testsupport::TempFolder dir;
    const QString ruta
        = dir.write("CONSULTASLEN.VMD",
                    "\"OTRA\",\"1|2|3|\"\r\n\"vt_clientes\",\"900|900|900|\"\r\n\"VT_CLIENTES\",\"1000|2000|\"\r\n");
    std::vector<double> anchos{500, 500, 500};
    // Table names match regardless of case, and matching lines apply in file order: 900,900,900
    // and then 1000,2000 give 1000, 2000, 900.
    lookup::cargarAnchos(ruta, "VT_CLIENTES", anchos);
    EXPECT_EQ(anchos, (std::vector<double>{1000, 2000, 900})); // the last line wins where it has entries

    std::vector<double> sinArchivo{500};
    lookup::cargarAnchos(dir.file("falta.vmd"), "VT_CLIENTES", sinArchivo);
    EXPECT_EQ(sinArchivo, (std::vector<double>{500}));

    const QString malo = dir.write("malo.vmd", "\"T\",\"10|x|30|\"\r\n");
    std::vector<double> parcial{1, 2, 3};
    // The x stops the line: 10 replaces the first width and the others keep 2 and 3.
    lookup::cargarAnchos(malo, "T", parcial);
    EXPECT_EQ(parcial, (std::vector<double>{10, 2, 3}));
}

TEST(AnchosColumnas, SavingKeepsOtherLinesAndPutsTheTableLast)
{
    testsupport::TempFolder dir;
    const QString ruta = dir.write("CONSULTASLEN.VMD", "\"A\",\"1|\"\r\n\"B\",\"2|\"\r\n\"C\",\"3|\"\r\n");
    // Line B is dropped as the same table as b, the new line goes at the end, and 720.5 is written
    // as it is.
    lookup::grabarAnchos(ruta, "b", {1440, 720.5});
    EXPECT_EQ(leer(ruta), QByteArray("\"A\",\"1|\"\r\n\"C\",\"3|\"\r\n\"b\",\"1440|720.5|\"\r\n"));
    EXPECT_FALSE(QFile::exists(dir.file("CONSULTASLEN.AUX")));

    const QString nuevo = dir.file("sub/CONSULTASLEN.VMD");
    EXPECT_ANY_THROW(lookup::grabarAnchos(nuevo, "X", {1})); // folder missing: reported, no work copy left

    testsupport::TempFolder vacio;
    const QString creado = vacio.file("CONSULTASLEN.VMD");
    lookup::grabarAnchos(creado, "VT_MA_ARTICULOS", {1440, 1440});
    EXPECT_EQ(leer(creado), QByteArray("\"VT_MA_ARTICULOS\",\"1440|1440|\"\r\n"));
    // Stk_ma_articulos maps to VT_MA_ARTICULOS, while a VT_ name stays as it is.
    EXPECT_EQ(lookup::tablaDeAnchos("Stk_ma_articulos"), "VT_MA_ARTICULOS");
    EXPECT_EQ(lookup::tablaDeAnchos("VT_CLIENTES"), "VT_CLIENTES");
}
