// Activities, specialties and companies from their files.

#include "EntornoImportacion.h"

#include "platform/ui/Dialogs.h"
#include "support/QtPrinters.h"

// Both fixtures add nothing to EntornoImportacion; they only group the tests by the kind of file
// imported.
class ImportacionCatalogos : public EntornoImportacion { };
class ImportacionEmpresas : public EntornoImportacion { };

// Values are read as one stream of comma-separated fields taken three at a time, whatever the line
// ends. The third and fourth lines give O'Higgins,z,14 and the fifth continues with Vidrios,w,15.
// The first value of each triple is stored as Descripcion and the third as IdCategoria.
TEST_F(ImportacionCatalogos, ActivitiesTakeThreeValuesPerRecordWhateverTheLineBreaks)
{
    // A quoted value keeps its comma; two values per line shift the pairing.
    archivo(QStringLiteral("Actividades.txt"),
            QStringLiteral("Ferreteria,x,12\r\n\"Pinturas, barnices\",y,13\r\nO'Higgins,z\r\n14,Vidrios\r\nw,15\r\n"));
    ventana->ImportarActividades();
    EXPECT_TRUE(guion.shown().empty());
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM V_TA_CATEGORIA WHERE IdCategoria = 12")),
              QStringLiteral("Ferreteria"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM V_TA_CATEGORIA WHERE IdCategoria = 13")),
              QStringLiteral("Pinturas, barnices"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM V_TA_CATEGORIA WHERE IdCategoria = 14")),
              QStringLiteral("O'Higgins"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM V_TA_CATEGORIA WHERE IdCategoria = 15")),
              QStringLiteral("Vidrios"));
    // The counter ticks once per record, four here, not once for each of the five lines.
    EXPECT_EQ(ventana->ContadorAvance, 4);
    EXPECT_EQ(cuenta(QStringLiteral("Actividades.txt")), QStringLiteral("4/0"));
}

TEST_F(ImportacionCatalogos, ValuesRunningOutMidRecordRefuseTheLastRecord)
{
    // The second line supplies only two of the three values, and the file ends there.
    archivo(QStringLiteral("Actividades.txt"), QStringLiteral("Ferreteria,x,12\r\nVidrios,y\r\n"));
    ventana->ImportarActividades();
    EXPECT_TRUE(guion.shown().empty());
    EXPECT_EQ(
        rechazos(),
        QStringList{QStringLiteral("Actividades.txt:2: campo 2: faltan campos: la línea tiene 2 y se necesitan 3")});
    // Only the complete first record reaches the table; the short one is reported in rechazos and
    // not stored.
    EXPECT_EQ(contar(QStringLiteral("TA_CATEGORIA")), 1);
}

TEST_F(ImportacionCatalogos, SpecialtiesAreReadLineByLineAndALineWithoutCommaIsReported)
{
    // Here records do not run across lines. Split on line ends, this text gives five pieces, the
    // last two empty. The tab splits the third piece into "Sonido \"HD\",x,2,extra" and
    // "Audio,y,3", so six pieces tick the counter. The fourth value "extra" is dropped, and the
    // inner quotes stay in the description.
    archivo(QStringLiteral("Especialidades.txt"),
            QStringLiteral("Iluminacion,x,1\r\nsin coma\r\nSonido \"HD\",x,2,extra\tAudio,y,3\r\n\r\n"));
    ventana->ImportarEspecialidades();
    EXPECT_TRUE(guion.shown().empty());
    // Three rows, with ids 1, 2 and 3; the line "sin coma" stores nothing.
    EXPECT_EQ(contar(QStringLiteral("P_TA_CONOCIMIENTOS")), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM P_TA_CONOCIMIENTOS WHERE IdConocimiento = 2")),
              QStringLiteral("Sonido \"HD\""));
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM P_TA_CONOCIMIENTOS WHERE IdConocimiento = 3")),
              QStringLiteral("Audio"));
    EXPECT_EQ(
        rechazos(),
        QStringList{QStringLiteral("Especialidades.txt:2: campo 1: faltan campos: la línea tiene 1 y se necesitan 3")});
    // Every piece ticks, the blank ones too.
    EXPECT_EQ(ventana->ContadorAvance, 6);
}

TEST_F(ImportacionEmpresas, EachRecordGivesTheAccountAndItsAdditionalData)
{
    // The province is looked up by its description, so this row lets " Buenos Aires " resolve to
    // code B once its surrounding spaces are trimmed.
    ejecutar(QStringLiteral("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('B', 'Buenos Aires')"));
    // registro builds a record of the given field count with the listed fields set. The second
    // record has 21 fields and is still taken, since rechazos stays empty.
    archivo(QStringLiteral("Empresa.txt"),
            registro(20,
                     {{0, "Stands del Plata"},
                      {1, "Mitre 55"},
                      {2, "Rosario"},
                      {3, " Buenos Aires "},
                      {4, "2000"},
                      {5, "341-400"},
                      {6, "null"},
                      {7, "a@b.com"},
                      {14, "30-1"},
                      {17, "Cliente 'viejo'"},
                      {19, "7"}})
                + QStringLiteral("\r\n") + registro(21, {{0, "Luces O'Brien"}, {3, "Marte"}, {19, "12345"}})
                + QStringLiteral("\r\n") + registro(20, {{0, "Sin numero"}, {19, "A-9"}}) + QStringLiteral("\r\n"));
    ventana->ImportarEmpresas();
    EXPECT_TRUE(guion.shown().empty());
    EXPECT_TRUE(rechazos().isEmpty());

    const auto col = [this](const char* columna, const char* codigo) {
        return valor(QStringLiteral("SELECT %1 FROM VT_CLIENTES WHERE CODIGO = '%2'")
                         .arg(QLatin1String(columna), QLatin1String(codigo)));
    };
    // The first record: zero-padded number, looked-up province, remarks
    // without apostrophes, "null" stored as Null.
    EXPECT_EQ(col("RAZON_SOCIAL", "112010007"), QStringLiteral("Stands del Plata"));
    EXPECT_EQ(col("TipoVista", "112010007"), QStringLiteral("CL"));
    EXPECT_EQ(col("PROVINCIA", "112010007"), QStringLiteral("B"));
    EXPECT_EQ(col("CALLE", "112010007") + col("LOCALIDAD", "112010007") + col("CPOSTAL", "112010007"),
              QStringLiteral("Mitre 55Rosario2000"));
    EXPECT_EQ(col("TELEFONO", "112010007") + col("MAIL", "112010007"), QStringLiteral("341-400a@b.com"));
    EXPECT_EQ(col("FAX", "112010007"), QStringLiteral("<null>"));
    EXPECT_EQ(col("NUMERO_DOCUMENTO", "112010007"), QStringLiteral("30-1"));
    EXPECT_EQ(col("OBSERVACIONES", "112010007"), QStringLiteral("Cliente 'viejo'"));
    // The name keeps its apostrophe as "´"; an unknown province is stored empty.
    EXPECT_EQ(col("RAZON_SOCIAL", "1120112345"), QStringLiteral("Luces O´Brien"));
    // Marte matches no province, so the column holds an empty text rather than Null, which valor
    // shows as <null>.
    EXPECT_EQ(col("PROVINCIA", "1120112345"), QString());
    EXPECT_EQ(col("RAZON_SOCIAL", "11201A-9"), QStringLiteral("Sin numero"));
    // The empty line after the last line end: skipped, still ticked.
    EXPECT_EQ(ventana->ContadorAvance, 4);
    EXPECT_EQ(cuenta(QStringLiteral("Empresa.txt")), QStringLiteral("3/0"));
}

TEST_F(ImportacionEmpresas, ALfOnlyFileGivesOneCompanyPerLine)
{
    // Lines ending in a bare LF split the same as CRLF ones; field 19 value 2 gives the code
    // 112010002.
    archivo(QStringLiteral("Empresa.txt"),
            registro(20, {{0, "Primera"}, {19, "1"}}) + QStringLiteral("\n") + registro(20, {{0, "Segunda"}, {19, "2"}})
                + QStringLiteral("\n"));
    ventana->ImportarEmpresas();
    EXPECT_EQ(contar(QStringLiteral("MA_CUENTAS")), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '112010002'")),
              QStringLiteral("Segunda"));
}
