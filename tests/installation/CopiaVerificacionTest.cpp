// The copy and the check of a database, the copy made before an import, and
// zelto-sql's and zelto --importar's commands for them.

#include "data/CopiaPrevia.h"
#include "installation/Entorno.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Maintenance.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/db/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// ZELTO_BIN_DIR is the compile-time folder holding zelto, zelto-sql and zelto-gendata.
const QString kBin = QStringLiteral(ZELTO_BIN_DIR);

// Counts the rows of TA_CATEGORIA. The one-cell COUNT(*) result is turned into a long with
// vb::CLng.
long contarActividades(const ado::ConnectionPtr& cnn)
{
    const ado::RecordsetPtr rs = cnn->Execute(QStringLiteral("SELECT COUNT(*) FROM TA_CATEGORIA"));
    return vb::CLng(rs->fields().Item(0).Value());
}

// Inserts one TA_CATEGORIA row, with the id and description spliced into the SQL text.
void agregarActividad(const ado::ConnectionPtr& cnn, int id, const QString& nombre)
{
    cnn->Execute(
        QStringLiteral("INSERT INTO TA_CATEGORIA (IdCategoria, Descripcion) VALUES (%1, '%2')").arg(id).arg(nombre));
}

// Opens a separate connection to a database file by path, using Server=sqlite in the connection
// string, so a copy can be read apart from the original.
ado::ConnectionPtr abrirArchivo(const QString& ruta)
{
    auto cnn = ado::Connection::create();
    cnn->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=") + ruta + QLatin1Char(';'));
    return cnn;
}

// estado stays -1 when the program did not start, did not finish, or ended abnormally. Only a
// normal exit carries its own status.
struct Salida {
    int estado = -1;
    QString out, err;
};

// Runs a built program with the given arguments, standard input and environment, and collects its
// status and its standard output and error decoded as UTF-8.
Salida correr(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {},
              const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(kBin + QLatin1Char('/') + programa, argumentos);
    // However long either takes; ctest's own timeout bounds a hang.
    if (!p.waitForStarted(-1))
        return {};
    // Standard input is always closed after writing, even when entrada is empty, so a program
    // reading its input sees end of file instead of waiting forever.
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(-1))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The copy of the embedded file must hold only committed data, be a single file, and pass the
// check. After that it must stay independent of the original.
TEST(CopiaBase, CopiaCoherenteMientrasOtraConexionTieneUnaTransaccionAbierta)
{
    SKIP_ON_SERVER("the copy of the embedded file; the server's case is CopiaBase.EnUnServidorIndicaSusHerramientas");
    testsupport::TestDatabase base;
    agregarActividad(base.connection(), 1, QStringLiteral("Ferias"));
    agregarActividad(base.connection(), 2, QStringLiteral("Vidrios"));
    // Another workstation in the middle of its work: what it has not committed is not copied.
    const ado::ConnectionPtr otra = base.openAnother();
    otra->BeginTrans();
    agregarActividad(otra, 3, QStringLiteral("Sin confirmar"));

    const QString destino = base.folder().file(QStringLiteral("copia.db"));
    // The other connection's transaction is still open during the copy; it is rolled back only
    // after the copy returns.
    const ado::MaintenanceOutcome hecho = ado::copyDatabase(*base.connection(), destino);
    otra->RollbackTrans();
    ASSERT_TRUE(hecho.done) << hecho.lines.join(QLatin1Char('\n')).toStdString();
    // Success leaves no lines: lines carry only failure reasons, as the later tests show.
    EXPECT_TRUE(hecho.lines.isEmpty());
    // One whole file: no half-written copy or its logs left beside it.
    const QStringList restos = QDir(base.folder().path()).entryList({QStringLiteral("copia.db*")}, QDir::Files);
    EXPECT_EQ(restos, QStringList{QStringLiteral("copia.db")});

    // The copy holds the 2 committed rows, not the third one still uncommitted.
    const ado::ConnectionPtr copia = abrirArchivo(destino);
    EXPECT_EQ(contarActividades(copia), 2);
    EXPECT_TRUE(ado::checkDatabase(*copia).done);
    // Work goes on in the original after the copy.
    agregarActividad(base.connection(), 4, QStringLiteral("Después"));
    // The original now has 3 rows, and the copy still has 2.
    EXPECT_EQ(contarActividades(base.connection()), 3);
    EXPECT_EQ(contarActividades(copia), 2);
}

// copyDatabase refuses an existing destination and a missing folder. Each refusal gives a single
// line naming the path with native separators.
TEST(CopiaBase, NoReemplazaUnArchivoNiEscribeEnUnaCarpetaInexistente)
{
    SKIP_ON_SERVER("the copy of the embedded file");
    testsupport::TestDatabase base;
    const QString existente = base.folder().file(QStringLiteral("ya.db"));
    QFile archivo(existente);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("datos del usuario");
    archivo.close();
    const struct {
        QString destino;
        QString motivo;
    } casos[] = {
        {existente,
         QStringLiteral("No se pudo copiar la base de datos: ya existe ") + QDir::toNativeSeparators(existente)},
        {base.folder().file(QStringLiteral("no/hay/copia.db")),
         QStringLiteral("No se pudo copiar la base de datos: no existe la carpeta ")
             + QDir::toNativeSeparators(base.folder().file(QStringLiteral("no/hay")))},
    };
    for (const auto& c : casos) {
        const ado::MaintenanceOutcome hecho = ado::copyDatabase(*base.connection(), c.destino);
        EXPECT_FALSE(hecho.done);
        EXPECT_EQ(hecho.lines, QStringList{c.motivo});
    }
    // The refusal left the user's existing file byte for byte as it was.
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.readAll(), QByteArray("datos del usuario"));
}

// Runs statements on the file past the engine (no collation, no foreign keys);
// returns SQLite's error text, empty when they ran.
QString sqliteCrudo(const QString& ruta, const char* sql)
{
    // sqlite3_open can hand back a handle even when it fails, and sqlite3_close also accepts a
    // null handle, so closing on that path is always done.
    sqlite3* crudo = nullptr;
    if (sqlite3_open(ruta.toUtf8().constData(), &crudo) != SQLITE_OK) {
        sqlite3_close(crudo);
        return QStringLiteral("no abre");
    }
    char* error = nullptr;
    // sqlite3_exec runs the semicolon-separated statements in order and stops at the first error.
    // Its message is allocated by SQLite and freed with sqlite3_free, which accepts null.
    sqlite3_exec(crudo, sql, nullptr, nullptr, &error);
    const QString mensaje = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(crudo);
    return mensaje;
}

// A plain SQLite integrity check fails on the program's file for lack of the SSCI collation, while
// checkDatabase passes on it. checkDatabase also reports a child row whose parent is missing.
TEST(CopiaBase, VerificarUsaLaIntercalacionDelProgramaYEncuentraClavesSinSuFila)
{
    SKIP_ON_SERVER("the check of the embedded file");
    testsupport::TestDatabase base;
    // SQLite alone cannot check the program's file: its indexes use the program's collation.
    EXPECT_EQ(sqliteCrudo(base.path(), "PRAGMA integrity_check"), QStringLiteral("no such collation sequence: SSCI"));
    const ado::MaintenanceOutcome sano = ado::checkDatabase(*base.connection());
    EXPECT_TRUE(sano.done) << sano.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(sano.lines.isEmpty());

    // A row whose parent is missing, written with the keys off.
    ASSERT_EQ(sqliteCrudo(base.path(),
                          "PRAGMA foreign_keys=OFF;"
                          "CREATE TABLE PADRE (Id int PRIMARY KEY);"
                          "CREATE TABLE HIJO (Id int, IdPadre int REFERENCES PADRE (Id));"
                          "INSERT INTO PADRE VALUES (1);"
                          "INSERT INTO HIJO VALUES (10, 1), (11, 99);"),
              QString());
    const ado::ConnectionPtr otra = base.openAnother();
    // A connection opened after the raw write is the one checked.
    const ado::MaintenanceOutcome hallado = ado::checkDatabase(*otra);
    EXPECT_FALSE(hallado.done);
    // The line reads as SQLite's foreign-key check columns: table HIJO, rowid 2 (the second row,
    // 11 and 99), parent table PADRE, and constraint 0.
    EXPECT_EQ(hallado.lines, QStringList{QStringLiteral("clave foránea sin su fila: HIJO 2 PADRE 0")});
}

// Runs only against a server. There, both copy and check refuse and give the same advice naming
// the server's tools; no file is created, and no copy is made before an import.
TEST(CopiaBase, EnUnServidorIndicaSusHerramientas)
{
    if (!testsupport::onServer())
        GTEST_SKIP() << "a database server's answer: runs on the server run";
    testsupport::TestDatabase base;
    testsupport::TempFolder destino;
    const QString ruta = destino.file(QStringLiteral("copia.db"));
    // Both outcomes are gathered into one list and checked the same way.
    for (const ado::MaintenanceOutcome& hecho :
         {ado::copyDatabase(*base.connection(), ruta), ado::checkDatabase(*base.connection())}) {
        EXPECT_FALSE(hecho.done);
        EXPECT_EQ(hecho.lines, QStringList{ado::serverToolsAdvice()});
    }
    EXPECT_TRUE(ado::serverToolsAdvice().contains(QStringLiteral("pg_dump")));
    EXPECT_FALSE(QFileInfo::exists(ruta));
    EXPECT_EQ(ado::engineName(*base.connection()), QStringLiteral("PostgreSQL"));
    // Nor is a copy made before an import: nothing to say.
    const data::CopiaPrevia previa = data::CopiarBaseAntesDeImportar(*base.connection());
    EXPECT_FALSE(previa.hecha);
    EXPECT_TRUE(previa.mensaje.isEmpty());
}

// Seven copies one hour apart, each taken after one more row: copy i holds i + 1 rows, and only
// the five newest remain. A copy taken at an already-used time gets a numbered name instead of
// replacing the old one.
TEST(CopiaPrevia, NombradaPorFechaYHoraGuardaLasUltimasCinco)
{
    SKIP_ON_SERVER("copies of the embedded file");
    testsupport::TestDatabase base;
    const QFileInfo archivo(base.path());
    // The time is passed in, so each file name can be predicted.
    const QDateTime primera(QDate(2026, 3, 7), QTime(9, 5, 0));
    QStringList rutas;
    for (int i = 0; i < 7; ++i) {
        agregarActividad(base.connection(), 10 + i, QStringLiteral("Actividad %1").arg(i));
        const data::CopiaPrevia copia = data::CopiarBaseAntesDeImportar(*base.connection(), primera.addSecs(i * 3600));
        ASSERT_TRUE(copia.hecha) << copia.mensaje.toStdString();
        EXPECT_EQ(copia.mensaje,
                  QStringLiteral("Copia de la base de datos antes de importar: ")
                      + QDir::toNativeSeparators(copia.ruta));
        rutas << copia.ruta;
    }
    // 2026-03-07 09:05:00 gives the suffix .copia-20260307-090500.db after the database's own file
    // name.
    EXPECT_EQ(rutas.at(0), archivo.absoluteFilePath() + QStringLiteral(".copia-20260307-090500.db"));
    // The names carry yyyyMMdd-hhmmss, so sorting by name is sorting by time. Copies 0 and 1 are
    // gone, and copies 2 to 6 remain.
    const QStringList quedan
        = archivo.absoluteDir().entryList({archivo.fileName() + QStringLiteral(".copia-*")}, QDir::Files, QDir::Name);
    QStringList esperadas;
    for (int i = 2; i < 7; ++i)
        esperadas << QFileInfo(rutas.at(i)).fileName();
    EXPECT_EQ(quedan, esperadas);
    // Each copy holds what the database held at its time.
    EXPECT_EQ(contarActividades(abrirArchivo(rutas.at(6))), 7);
    EXPECT_EQ(contarActividades(abrirArchivo(rutas.at(2))), 3);

    // Two runs in the same second keep both copies.
    const data::CopiaPrevia otra = data::CopiarBaseAntesDeImportar(*base.connection(), primera.addSecs(6 * 3600));
    ASSERT_TRUE(otra.hecha);
    EXPECT_EQ(otra.ruta, archivo.absoluteFilePath() + QStringLiteral(".copia-20260307-150500-2.db"));
    EXPECT_TRUE(QFileInfo::exists(rutas.at(6)));
}

// zelto-sql --copia writes the copy and reports it on standard output with status 0. --verificar
// reports a sound file the same way. Failures exit with 1 and a message on standard error; bad
// usage exits with 2 and the usage text.
TEST(ZeltoSql, CopiaYVerificaDesdeLaLineaDeOrdenes)
{
    SKIP_ON_SERVER("zelto-sql on a database file");
    testsupport::TestDatabase base;
    agregarActividad(base.connection(), 1, QStringLiteral("Ferias"));
    const QString destino = base.folder().file(QStringLiteral("copia.db"));

    Salida s = correr(QStringLiteral("zelto-sql"), {base.path(), QStringLiteral("--copia"), destino});
    EXPECT_EQ(s.estado, 0) << s.err.toStdString();
    EXPECT_EQ(s.out, QStringLiteral("Copia hecha: %1\n").arg(destino));
    EXPECT_EQ(contarActividades(abrirArchivo(destino)), 1);

    s = correr(QStringLiteral("zelto-sql"), {destino, QStringLiteral("--verificar")});
    EXPECT_EQ(s.estado, 0) << s.err.toStdString();
    EXPECT_EQ(s.out, QStringLiteral("La base de datos está íntegra: %1\n").arg(destino));

    // Again onto the same copy: refused, the copy untouched.
    s = correr(QStringLiteral("zelto-sql"), {base.path(), QStringLiteral("--copia"), destino});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err, QStringLiteral("No se pudo copiar la base de datos: ya existe %1\n").arg(destino));

    // The cases, in order: a missing file to check; --copia with no destination; both commands at
    // once; and --verificar on a server. They expect 1 with the message, 2 with usage, 2 with
    // usage, and 1 with the server-tools advice.
    const struct {
        QStringList argumentos;
        int estado;
        QString error;
    } mal[] = {
        {{QStringLiteral("--verificar"), base.folder().file(QStringLiteral("no-existe.db"))},
         1,
         QStringLiteral("No existe el archivo %1\n").arg(base.folder().file(QStringLiteral("no-existe.db")))},
        {{base.path(), QStringLiteral("--copia")}, 2, QString()},
        {{base.path(), QStringLiteral("--verificar"), QStringLiteral("--copia"), destino}, 2, QString()},
        {{QStringLiteral("--server"), QStringLiteral("pg:127.0.0.1:1"), QStringLiteral("--database"),
          QStringLiteral("x"), QStringLiteral("--verificar")},
         1,
         ado::serverToolsAdvice() + QLatin1Char('\n')},
    };
    for (const auto& c : mal) {
        s = correr(QStringLiteral("zelto-sql"), c.argumentos);
        EXPECT_EQ(s.estado, c.estado) << c.argumentos.join(QLatin1Char(' ')).toStdString();
        // For status 2, only the start of the usage text is compared.
        if (c.estado == 2)
            EXPECT_TRUE(s.err.startsWith(QStringLiteral("Uso: zelto-sql"))) << s.err.toStdString();
        else
            EXPECT_EQ(s.err, c.error);
    }
    // A file never made by --verificar.
    EXPECT_FALSE(QFileInfo::exists(base.folder().file(QStringLiteral("no-existe.db"))));
}

// zelto --importar loads the folder's files with the parameter string taken from standard input,
// the environment or the command line. Before importing, it copies the database, unless
// --sin-copia is given.
TEST(ImportacionDesatendida, CopiaAntesDeImportarSalvoConSinCopiaYCadenaFueraDeLaLinea)
{
    SKIP_ON_SERVER("the copy before an import is made of the embedded file only");
    testsupport::TempFolder datos;
    testsupport::TempFolder casa;
    QFile actividades(datos.file(QStringLiteral("Actividades.txt")));
    ASSERT_TRUE(actividades.open(QIODevice::WriteOnly));
    actividades.write("Ferias,x,101\r\nVidrios,y,102\r\n");
    actividades.close();
    // The parameter string for the embedded engine; %1 takes each case's database path.
    const QString cadena = QStringLiteral("@Server=sqlite;@DbName=%1;@Usuario=admin;@Password=");

    // extra follows the folder. "CADENA" in extra or in entrada stands for the real parameter
    // string, which is filled in per case.
    const struct {
        const char* caso;
        QStringList extra; // after the folder
        QByteArray entrada;
        bool porEntorno;
        bool copia;
    } casos[] = {
        {"cadena por la entrada", {QStringLiteral("-")}, "CADENA\n", false, true},
        {"cadena por el entorno, sin copia", {QStringLiteral("--sin-copia")}, {}, true, false},
        {"cadena en la linea", {QStringLiteral("CADENA")}, {}, false, true},
    };
    for (const auto& c : casos) {
        // Each case gets its own database, so the import and the copy count start from an empty
        // TA_CATEGORIA.
        testsupport::TestDatabase base;
        const QString parametros = cadena.arg(base.path());
        QStringList argumentos{QStringLiteral("--importar"), datos.path()};
        for (const QString& a : c.extra)
            argumentos << (a == QLatin1String("CADENA") ? parametros : a);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // ZELTO_HOME points to a temporary folder, so the program's own files go there rather than
        // to the user's folders.
        env.insert(QStringLiteral("ZELTO_HOME"), casa.path());
        if (c.porEntorno)
            env.insert(QStringLiteral("ZELTO_PARAMETROS"), parametros);
        QByteArray entrada = c.entrada;
        entrada.replace("CADENA", parametros.toUtf8());

        const Salida s = correr(QStringLiteral("zelto"), argumentos, entrada, env);
        EXPECT_EQ(s.estado, 0) << c.caso << s.err.toStdString();
        // Both lines of Actividades.txt must be reported as saved, with none refused.
        EXPECT_TRUE(s.out.contains(QStringLiteral("Actividades.txt: 2 guardados, 0 rechazados"))) << c.caso;
        const QFileInfo archivo(base.path());
        // Only files named after the database with a .copia-…db suffix count as copies made before
        // the import.
        const QStringList copias
            = archivo.absoluteDir().entryList({archivo.fileName() + QStringLiteral(".copia-*.db")});
        EXPECT_EQ(copias.size(), c.copia ? 1 : 0) << c.caso;
        // The copy notice appears on standard error exactly when a copy is expected, and it names
        // that copy's path.
        EXPECT_EQ(s.err.contains(QStringLiteral("Copia de la base de datos antes de importar: ")), c.copia) << c.caso;
        if (c.copia && copias.size() == 1) {
            EXPECT_TRUE(s.err.contains(QDir::toNativeSeparators(archivo.absoluteDir().filePath(copias.at(0)))));
            // The copy is the database before the import.
            EXPECT_EQ(contarActividades(abrirArchivo(archivo.absoluteDir().filePath(copias.at(0)))), 0) << c.caso;
        }
        // In every case the import itself stored both rows.
        EXPECT_EQ(contarActividades(base.connection()), 2) << c.caso;
    }
}

} // namespace
