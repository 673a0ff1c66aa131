/*
 * Tests Ini::LeerIni, which reads a value by file, section and key. It looks in the program folder
 * held by gAplicacion and then in the user configuration folder, and returns the default when the
 * file, section or key is missing. The fixture points the program folder at a fresh temporary
 * folder before each test and clears it afterwards. Files are written with CRLF or LF endings, and
 * in UTF-8 or Windows-1252.
 */
#include "support/TempFolder.h"
#include "toolkit/Globales.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The program folder is the temporary folder for the test's duration.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override { gAplicacion().setCarpetaAplicacion(carpeta.path()); }
    void TearDown() override { gAplicacion().setCarpetaAplicacion(QString()); }
    testsupport::TempFolder carpeta;
};

// The file holds a comment line, blanks around a value, blanks inside the brackets, a
// commented-out key, ';' inside a value, an empty value, a quoted value and a line without '='. It
// also has a second section whose name differs only in case, and a UTF-8 value.
const QByteArray kIni = "; per-workstation settings\r\n"
                        "[Iconos]\r\n"
                        "IconoDelSistema = ICONZELTO \r\n"
                        "\r\n"
                        "[ PC01|ANA ]\r\n"
                        "FlatToolbars=0\r\n"
                        ";FlatToolbars=5\r\n"
                        "Servidor=srv;port=1 ; not a comment\r\n"
                        "Vacio=\r\n"
                        "Citado=\"  con blancos  \"\r\n"
                        "sin igual\r\n"
                        "[pc01|ana]\r\n"
                        "Otra=second section of the same name is not read\r\n"
                        "[Acentos]\r\n"
                        "Nombre=Mar\xC3\xAD"
                        "a\r\n";

TEST_F(IniTest, ReadsValuesWithProfileRules)
{
    carpeta.write(QStringLiteral("ZI000da.INI"), kIni);
    toolkit::Ini& ini = gIni();
    const QString archivo = QStringLiteral("ZI000da.INI");
    // Section and key match blind to case, and the trailing blank of "ICONZELTO " is trimmed.
    EXPECT_EQ(ini.LeerIni(archivo, QStringLiteral("iconos"), QStringLiteral("ICONODELSISTEMA"),
                          QStringLiteral("ICONVELMORA")),
              QStringLiteral("ICONZELTO"));
    // "[ PC01|ANA ]" is found by "PC01|ANA", so blanks inside the brackets are ignored. The
    // ";FlatToolbars=5" line is a comment.
    EXPECT_EQ(ini.LeerIni(archivo, QStringLiteral("PC01|ANA"), QStringLiteral("flattoolbars"), QStringLiteral("1")),
              QStringLiteral("0"));
    // A ';' after the '=' is part of the value, not the start of a comment.
    EXPECT_EQ(ini.LeerIni(archivo, QStringLiteral("PC01|ANA"), QStringLiteral("Servidor")),
              QStringLiteral("srv;port=1 ; not a comment"));
    // a key present with no value gives "", not the default
    EXPECT_EQ(ini.LeerIni(archivo, QStringLiteral("PC01|ANA"), QStringLiteral("Vacio"), QStringLiteral("d")),
              QString());
    // The quotes are removed and the blanks inside them kept.
    EXPECT_EQ(ini.LeerIni(archivo, QStringLiteral("PC01|ANA"), QStringLiteral("Citado")),
              QStringLiteral("  con blancos  "));
    // Only the first of two sections whose names differ only in case is read, so "Otra" gives the
    // default.
    EXPECT_EQ(ini.LeerIni(archivo, QStringLiteral("PC01|ANA"), QStringLiteral("Otra"), QStringLiteral("d")),
              QStringLiteral("d"));
    // A line without '=' defines no key.
    EXPECT_EQ(ini.LeerIni(archivo, QStringLiteral("PC01|ANA"), QStringLiteral("sin igual"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(ini.LeerIni(archivo, QStringLiteral("Nada"), QStringLiteral("Nombre"), QStringLiteral("d")),
              QStringLiteral("d"));
    // The value bytes are read as UTF-8, as the expected text shows.
    EXPECT_EQ(ini.LeerIni(archivo, QStringLiteral("Acentos"), QStringLiteral("Nombre")), QString::fromUtf8("María"));
    // a key of another section is not seen from this one
    EXPECT_EQ(ini.LeerIni(archivo, QStringLiteral("Iconos"), QStringLiteral("FlatToolbars"), QStringLiteral("1")),
              QStringLiteral("1"));
}

TEST_F(IniTest, FindsTheFileBlindToCaseAndFallsBackToTheDefault)
{
    // The file name on disk is lower case and is asked for in upper case.
    carpeta.write(QStringLiteral("zi000da.ini"), "[S]\nK=v\n");
    EXPECT_EQ(gIni().LeerIni(QStringLiteral("ZI000da.INI"), QStringLiteral("S"), QStringLiteral("K")),
              QStringLiteral("v"));
    // When the file is in none of the folders, the default comes back.
    EXPECT_EQ(
        gIni().LeerIni(QStringLiteral("otro.ini"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("def")),
        QStringLiteral("def"));
    // a path with a folder is read where it says
    EXPECT_EQ(gIni().LeerIni(carpeta.file(QStringLiteral("zi000da.ini")), QStringLiteral("s"), QStringLiteral("k")),
              QStringLiteral("v"));
}

TEST_F(IniTest, ReadsWindowsTextFiles)
{
    // This file is not valid UTF-8, yet its byte still comes back as the accented letter.
    carpeta.write(QStringLiteral("a.ini"),
                  "[S]\r\nK=Jos\xE9"
                  "\r\n"); // Windows-1252
    EXPECT_EQ(gIni().LeerIni(QStringLiteral("a.ini"), QStringLiteral("S"), QStringLiteral("K")),
              QString::fromUtf8("José"));
}

TEST_F(IniTest, LooksInTheUserConfigurationFolderAfterTheProgramFolder)
{
    testsupport::TempFolder casa;
    // Pointing XDG_CONFIG_HOME at casa puts the user configuration folder, the second of Carpetas,
    // inside the test's own folder.
    qputenv("XDG_CONFIG_HOME", casa.path().toLocal8Bit());
    const QStringList carpetas = gIni().Carpetas();
    // There are exactly two folders: the program folder first, then the user's.
    ASSERT_EQ(carpetas.size(), 2);
    EXPECT_EQ(carpetas[0], carpeta.path());
    QDir().mkpath(carpetas[1]);
    QFile f(QDir(carpetas[1]).filePath(QStringLiteral("usuario.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[S]\nK=del usuario\n");
    f.close();
    EXPECT_EQ(gIni().LeerIni(QStringLiteral("usuario.ini"), QStringLiteral("S"), QStringLiteral("K")),
              QStringLiteral("del usuario"));
    // the program folder wins when both hold the file
    carpeta.write(QStringLiteral("usuario.ini"), "[S]\nK=del programa\n");
    // Once the program folder also holds the file, its value is the one read.
    EXPECT_EQ(gIni().LeerIni(QStringLiteral("usuario.ini"), QStringLiteral("S"), QStringLiteral("K")),
              QStringLiteral("del programa"));
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
