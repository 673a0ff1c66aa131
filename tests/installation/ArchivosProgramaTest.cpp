// Where the program's files live, the notice of a file that cannot be
// written, the parameter string from outside the command line, and the
// informative options of the three programs.

#include "app/LineaComando.h"
#include "installation/Entorno.h"
#include "platform/files/InfoOptions.h"
#include "platform/files/ProgramFiles.h"
#include "support/TempFolder.h"

#include "ZeltoVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using files::Kind;

// A file in the way of a folder: no one, not even root, can make a folder under it.
QString carpetaImposible(const testsupport::TempFolder& tmp)
{
    // Opening for writing creates an empty regular file named estorbo; the path returned lies
    // under that file, so no folder can ever be made at it, whatever the permissions.
    QFile estorbo(tmp.file(QStringLiteral("estorbo")));
    estorbo.open(QIODevice::WriteOnly);
    return tmp.file(QStringLiteral("estorbo/datos"));
}

// With ZELTO_HOME set, files::portable() is true and every kind of file resolves into that one
// folder. A shared file that is not there still resolves into it; nothing falls back to the
// system's folders.
TEST(ArchivosPrograma, ConZeltoHomeTodoVaALaCarpetaDelPrograma)
{
    testsupport::TempFolder casa;
    testsupport::TempFolder xdg;
    testsupport::Entorno entorno;
    // The XDG variables point into a temporary folder only so the end of the test can show that a
    // portable run never creates them.
    entorno.poner("ZELTO_HOME", casa.path())
        .poner("XDG_CONFIG_HOME", xdg.file(QStringLiteral("config")))
        .poner("XDG_DATA_HOME", xdg.file(QStringLiteral("data")));
    EXPECT_TRUE(files::portable());
    // The expected folder is cleaned because programFolder() and folder() are compared against a
    // normalised path, with no trailing or doubled separators.
    const QString carpeta = QDir::cleanPath(casa.path());
    EXPECT_EQ(files::programFolder(), carpeta);
    for (Kind kind : {Kind::Settings, Kind::Data, Kind::Shared})
        EXPECT_EQ(files::folder(kind), carpeta) << int(kind);
    EXPECT_EQ(files::path(Kind::Data, QStringLiteral("VMERR.LOG")), carpeta + QStringLiteral("/VMERR.LOG"));
    // A data file missing from a portable copy is not looked for elsewhere.
    EXPECT_EQ(files::path(Kind::Shared, QStringLiteral("msclick.WAV")), carpeta + QStringLiteral("/msclick.WAV"));
    // Neither XDG folder exists afterwards, so resolving paths in portable mode created no user
    // folders.
    EXPECT_FALSE(QFileInfo::exists(xdg.file(QStringLiteral("config"))));
    EXPECT_FALSE(QFileInfo::exists(xdg.file(QStringLiteral("data"))));
}

TEST(ArchivosPrograma, InstaladoEscribeEnLasCarpetasDelUsuarioYLeeSusDatosDeShare)
{
    // The message shows that a ZI000da.INI beside the test executable would make the run look like
    // a portable copy, so the rest of the test would check the wrong mode.
    ASSERT_FALSE(
        QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ZI000da.INI"))))
        << "the test's own folder must not look like a portable copy";
    testsupport::TempFolder xdg;
    testsupport::Entorno entorno;
    const QString sistema = xdg.file(QStringLiteral("sistema"));
    ASSERT_TRUE(QDir().mkpath(sistema + QStringLiteral("/zelto/imagenes")));
    QFile fondo(sistema + QStringLiteral("/zelto/imagenes/fondo.png"));
    ASSERT_TRUE(fondo.open(QIODevice::WriteOnly));
    fondo.close();
    // ZELTO_HOME is removed so the installed layout applies: settings go under XDG_CONFIG_HOME,
    // data under XDG_DATA_HOME, and shared files are searched in XDG_DATA_DIRS.
    entorno.quitar("ZELTO_HOME")
        .poner("XDG_CONFIG_HOME", xdg.file(QStringLiteral("config")))
        .poner("XDG_DATA_HOME", xdg.file(QStringLiteral("data")))
        .poner("XDG_DATA_DIRS", sistema);
    EXPECT_FALSE(files::portable());

    // Each case pairs a kind and a name with the full path expected: Settings under config/zelto,
    // Data under data/zelto, and Shared either where it exists in the system folder or, if it
    // exists nowhere, under ../share/zelto beside the executable.
    const struct {
        Kind kind;
        const char* nombre;
        QString esperado;
    } casos[] = {
        {Kind::Settings, "ZI000da.INI", xdg.file(QStringLiteral("config/zelto/ZI000da.INI"))},
        {Kind::Data, "consultas.vmd", xdg.file(QStringLiteral("data/zelto/consultas.vmd"))},
        {Kind::Data, "CONSULTASLEN.VMD", xdg.file(QStringLiteral("data/zelto/CONSULTASLEN.VMD"))},
        {Kind::Data, "VMERR.LOG", xdg.file(QStringLiteral("data/zelto/VMERR.LOG"))},
        {Kind::Shared, "imagenes/fondo.png", sistema + QStringLiteral("/zelto/imagenes/fondo.png")},
        // Not installed anywhere: where an installation beside the program would keep it.
        {Kind::Shared, "msclick.WAV",
         QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zelto/msclick.WAV"))},
    };
    // Both sides are cleaned because the fallback path is built with "..".
    for (const auto& caso : casos)
        EXPECT_EQ(files::path(caso.kind, QString::fromLatin1(caso.nombre)), QDir::cleanPath(caso.esperado))
            << caso.nombre;
    // The user's folders are made when first asked for.
    EXPECT_TRUE(QFileInfo(xdg.file(QStringLiteral("config/zelto"))).isDir());
    EXPECT_TRUE(QFileInfo(xdg.file(QStringLiteral("data/zelto"))).isDir());
}

// Two requests for the same unwritable folder, and two reports for files inside it, give one
// notice. A second, different place gives one more notice, even when reported twice.
TEST(ArchivosPrograma, UnaCarpetaQueNoSePuedeEscribirSeAvisaUnaSolaVez)
{
    testsupport::TempFolder tmp;
    testsupport::Entorno entorno;
    // XDG_DATA_HOME lies under a regular file, so creating the Data folder must fail;
    // XDG_CONFIG_HOME stays writable.
    const QString imposible = carpetaImposible(tmp);
    entorno.quitar("ZELTO_HOME").poner("XDG_DATA_HOME", imposible).poner("XDG_CONFIG_HOME", tmp.file("config"));
    QStringList avisos;
    // The reporter collects the notices in a list, so the test can count them and read their text.
    files::setUnwritableReporter([&](const QString& m) { avisos << m; });

    // The Data folder is still returned as imposible + "/zelto" even though it could not be
    // created.
    const QString datos = files::folder(Kind::Data);
    EXPECT_EQ(datos, imposible + QStringLiteral("/zelto"));
    files::folder(Kind::Data);
    files::reportUnwritable(datos + QStringLiteral("/VMERR.LOG"), QStringLiteral("registro de errores"));
    files::reportUnwritable(datos + QStringLiteral("/consultas.vmd"));
    // Four calls (two folder lookups and two reports) give one notice. It names the folder rather
    // than either file, and it carries the reason "no se pudo crear la carpeta".
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.at(0),
              QStringLiteral("No se pudo escribir en %1 (no se pudo crear la carpeta); el programa "
                             "sigue igualmente.")
                  .arg(QDir::toNativeSeparators(datos)));
    // Another place is told of on its own, once.
    files::reportUnwritable(tmp.file(QStringLiteral("otro/VMERR.LOG")));
    // The same file reported twice raises the count from 1 to 2, not 3. This notice names the file
    // itself and has no folder reason.
    files::reportUnwritable(tmp.file(QStringLiteral("otro/VMERR.LOG")));
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos.at(1),
              QStringLiteral("No se pudo escribir en %1; el programa sigue igualmente.")
                  .arg(QDir::toNativeSeparators(tmp.file(QStringLiteral("otro/VMERR.LOG")))));
}

TEST(ParametrosFueraDeLinea, LaCadenaLlegaPorLaEntradaOElEntorno)
{
    // The string contains a space and semicolons, so any case that returns it shows the string
    // arrived whole.
    const QString cadena = QStringLiteral("@Server=sqlite;@DbName=/tmp/a b.db;@Usuario=ana;@Password=s3cr;eta");
    // Per case: the arguments, the text on standard input, the variable's value (nullopt removes
    // it), the expected result, and whether the variable is still set afterwards. In the expected
    // result, nullopt means no string from outside, while an empty QString means "-" was given but
    // the input was empty.
    const struct {
        const char* caso;
        QStringList argumentos;
        QString entrada;
        std::optional<QString> entorno;
        std::optional<QString> esperado;
        bool entornoQueda;
    } casos[] = {
        {"guion lee una linea",
         {QStringLiteral("-")},
         cadena + QStringLiteral("\r\notra linea\n"),
         std::nullopt,
         cadena,
         false},
        {"guion sin entrada", {QStringLiteral("-")}, QString(), std::nullopt, QString(), false},
        {"guion gana al entorno",
         {QStringLiteral("-")},
         QStringLiteral("@Server=x\n"),
         cadena,
         QStringLiteral("@Server=x"),
         true},
        {"sin argumentos, el entorno", {}, QString(), cadena, cadena, false},
        {"sin argumentos ni entorno", {}, QString(), std::nullopt, std::nullopt, false},
        {"entorno en blanco", {}, QString(), QStringLiteral("  "), std::nullopt, false},
        {"la linea de ordenes manda", {cadena}, QString(), QStringLiteral("@Server=y"), std::nullopt, true},
        {"otros argumentos no son la cadena",
         {QStringLiteral("-style"), QStringLiteral("fusion")},
         QString(),
         cadena,
         cadena,
         false},
    };
    // A fresh Entorno for each case sets or removes kVariableParametros before the call, so no
    // case sees the previous case's variable.
    for (const auto& c : casos) {
        testsupport::Entorno entorno;
        if (c.entorno)
            entorno.poner(kVariableParametros, *c.entorno);
        else
            entorno.quitar(kVariableParametros);
        // The input stream reads from a copy of the case's text. With "-", only the first line is
        // taken, and its "\r\n" is dropped.
        QString texto = c.entrada;
        QTextStream entrada(&texto);
        EXPECT_EQ(ParametrosFueraDeLinea(c.argumentos, entrada), c.esperado) << c.caso;
        // Read once, the variable leaves the environment: a program started later does not inherit it.
        EXPECT_EQ(qEnvironmentVariableIsSet(kVariableParametros), c.entornoQueda) << c.caso;
    }
}

// Each of the three programs, given --version, --help or -h, must exit normally with status 0 and
// write nothing to standard error.
TEST(OpcionesInformativas, VersionYAyudaSinPantallaConEstadoCero)
{
    // ZELTO_BIN_DIR is a compile-time string: the folder holding the built programs.
    const QString bin = QStringLiteral(ZELTO_BIN_DIR);
    for (const char* programa : {"zelto", "zelto-sql", "zelto-gendata"}) {
        for (const char* opcion : {"--version", "--help", "-h"}) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // With no display variables, the run shows that these options are answered without any
            // window system.
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            env.remove(QStringLiteral("QT_QPA_PLATFORM")); // no platform plugin may be needed
            p.setProcessEnvironment(env);
            p.start(bin + QLatin1Char('/') + QString::fromLatin1(programa), {QString::fromLatin1(opcion)});
            ASSERT_TRUE(p.waitForFinished(-1)) << programa; // ctest's own timeout bounds a hang
            const QString salida = QString::fromUtf8(p.readAllStandardOutput());
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << programa << opcion;
            EXPECT_EQ(p.exitCode(), 0) << programa << opcion;
            EXPECT_TRUE(p.readAllStandardError().isEmpty()) << programa << opcion;
            // --version must print exactly the program name, a space and ZELTO_VERSION; the help
            // options must print usage text starting with "Uso: " and the program name.
            if (QLatin1String(opcion) == QLatin1String("--version"))
                EXPECT_EQ(salida, QString::fromLatin1(programa) + QStringLiteral(" " ZELTO_VERSION "\n"));
            else
                EXPECT_TRUE(
                    salida.startsWith(QStringLiteral("Uso: ") + QString::fromLatin1(programa) + QLatin1Char(' ')))
                    << salida.toStdString();
        }
    }
}

TEST(OpcionesInformativas, SoloComoPrimerArgumento)
{
    // A temporary file takes the place of the output stream, so the text written can be read back
    // afterwards.
    std::FILE* nulo = std::tmpfile();
    ASSERT_NE(nulo, nullptr);
    char programa[] = "zelto";
    char version[] = "--version";
    char otra[] = "--importar";
    char cadena[] = "@Server=sqlite";
    char* conVersion[] = {programa, version, nullptr};
    char* despues[] = {programa, otra, version, nullptr};
    char* sinNada[] = {programa, cadena, nullptr};
    // Only the first call answers. In the others, --version is not the first argument, the first
    // argument is not an option, or argc 1 hides the --version that is still in the array.
    EXPECT_TRUE(files::answerInfoOption(2, conVersion, QStringLiteral("zelto"), QStringLiteral("ayuda"), nulo));
    EXPECT_FALSE(files::answerInfoOption(3, despues, QStringLiteral("zelto"), QStringLiteral("ayuda"), nulo));
    EXPECT_FALSE(files::answerInfoOption(2, sinNada, QStringLiteral("zelto"), QStringLiteral("ayuda"), nulo));
    EXPECT_FALSE(files::answerInfoOption(1, conVersion, QStringLiteral("zelto"), QStringLiteral("ayuda"), nulo));
    // The first line read back is the version answer from the single call that returned true.
    std::rewind(nulo);
    char leido[64] = {};
    EXPECT_EQ(QString::fromUtf8(std::fgets(leido, sizeof leido, nulo)), QStringLiteral("zelto " ZELTO_VERSION "\n"));
    std::fclose(nulo);
}

} // namespace
