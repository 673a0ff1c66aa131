// The unattended import, `zelto --importar FOLDER [PARAMETERS]`, run as the
// program itself with no display at all.

#include "support/QtPrinters.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/db/TestDatabase.h"

#include "platform/ado/Field.h"
#include "platform/ado/Maintenance.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Equipo.h"
#include "toolkit/Globales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::literals;

namespace {

// The bytes of a text that may hold a NUL.
QByteArray Bytes(std::string_view texto)
{
    return QByteArray(texto.data(), qsizetype(texto.size()));
}

const QString kUsuario = QStringLiteral("admin");

struct Salida {
    int codigo = -1;
    QStringList lineas; // standard output
    QString errores;    // standard error
};

QProcessEnvironment SinPantalla()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

class ComandoImportacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(QStringLiteral(ZELTO_PROGRAM)))
            GTEST_SKIP() << "the program is not built here (the sanitizer subset leaves it out): " ZELTO_PROGRAM;
    }
    ComandoImportacion()
    {
        // On a server the command logs in as its user.
        if (testsupport::onServer())
            testsupport::ServerDatabase::ensureLogin(*testsupport::testServer(), kUsuario);
    }
    QString parametros() const
    {
        return QStringLiteral("@Server=%1;@DbName=%2;@Usuario=%3;@Password=;")
            .arg(base.server(), base.databaseName(), kUsuario);
    }
    void iniciar(QProcess& p, const QStringList& argumentos) const
    {
        QProcessEnvironment env = SinPantalla();
        env.insert(QStringLiteral("ZELTO_HOME"), programa.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZELTO_PROGRAM), QStringList{QStringLiteral("--importar")} + argumentos);
    }
    Salida correr(const QStringList& argumentos) const
    {
        QProcess p;
        iniciar(p, argumentos);
        Salida s;
        // However long the run takes; ctest's own timeout bounds a hang.
        if (!p.waitForFinished(-1))
            return s;
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        s.lineas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        s.errores = QString::fromUtf8(p.readAllStandardError());
        return s;
    }
    long contar(const QString& tabla) const
    {
        const ado::RecordsetPtr rs = base.connection()->Execute(QStringLiteral("SELECT COUNT(*) FROM ") + tabla);
        const long n = vb::CLng(rs->fields().Item(0).Value());
        rs->Close();
        return n;
    }

    testsupport::TestDatabase base;
    testsupport::TempFolder carpeta;
    testsupport::TempFolder programa; // the program folder, with its INI file
};

} // namespace

TEST_F(ComandoImportacion, AllStoredExitsWithZero)
{
    carpeta.write(QStringLiteral("Especialidades.txt"), "Iluminación,x,1\r\nSonido,x,2\r\n");
    const Salida s = correr({carpeta.path(), parametros()});
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(s.lineas, QStringList{QStringLiteral("Especialidades.txt: 2 guardados, 0 rechazados")});
    // The kinds whose file is missing are named on standard error.
    EXPECT_TRUE(s.errores.contains(QStringLiteral("Empresa.txt es inexistente!!!"))) << s.errores.toStdString();
    EXPECT_EQ(contar(QStringLiteral("P_TA_CONOCIMIENTOS WHERE Descripcion = 'Iluminación'")), 1);
}

TEST_F(ComandoImportacion, RefusedLinesArePrintedAndExitWithOne)
{
    carpeta.write(QStringLiteral("Especialidades.txt"), "Luz,x,1\r\nSonido,x,dos\r\n");
    carpeta.write(QStringLiteral("Eventos.txt"), "Expo,,,,,,31/02/2026,,,,,,,,,,,,,,7\r\nCorto,1\r\n");
    const Salida s = correr({carpeta.path(), parametros()});
    EXPECT_EQ(s.codigo, 1) << s.errores.toStdString();
    EXPECT_EQ(s.lineas,
              (QStringList{
                  QStringLiteral("Especialidades.txt:2: campo 2 (IdConocimiento): \"dos\" no es un número"),
                  QStringLiteral("Eventos.txt:1: campo 6 (FHDESDE): \"31/02/2026\" no es una fecha"),
                  QStringLiteral("Eventos.txt:2: campo 2: faltan campos: la línea tiene 2 y se necesitan 21"),
                  QStringLiteral("Especialidades.txt: 1 guardados, 1 rechazados"),
                  QStringLiteral("Eventos.txt: 0 guardados, 2 rechazados"),
              }))
        << s.errores.toStdString();
}

// Without a parameter string the workstation's connection values of the
// INI file name the database.
TEST_F(ComandoImportacion, WithoutParametersTheIniNamesTheDatabase)
{
    const QString seccion = gEquipo().NombreEquipo().toUpper() + QLatin1Char('|') + gEquipo().NombreUsuario().toUpper()
        + QStringLiteral("BaseDeDatos");
    programa.write(QStringLiteral("ZI000da.INI"),
                   QStringLiteral("[%1]\r\nServidor=%2\r\nDbName=%3\r\nUsuario=%4\r\n")
                       .arg(seccion, base.server(), base.databaseName(), gUtil().Encriptar(kUsuario))
                       .toUtf8());
    carpeta.write(QStringLiteral("Especialidades.txt"), "Luz,x,1\r\n");
    const Salida s = correr({carpeta.path()});
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(s.lineas, QStringList{QStringLiteral("Especialidades.txt: 1 guardados, 0 rechazados")});
    EXPECT_EQ(contar(QStringLiteral("P_TA_CONOCIMIENTOS")), 1);
}

TEST_F(ComandoImportacion, WhatCannotRunExitsWithTwoAndItsReason)
{
    const struct {
        const char* nombre;
        QStringList argumentos;
        const char* razon;
    } casos[] = {
        {"no folder", {carpeta.file(QStringLiteral("no-such")), parametros()}, "No existe la carpeta "},
        {"no database",
         {carpeta.path(),
          QStringLiteral("@Server=%1;@DbName=%2;@Usuario=%3;@Password=;")
              .arg(base.server(),
                   testsupport::onServer() ? QStringLiteral("zelto_no_such")
                                           : carpeta.file(QStringLiteral("no-such.db")),
                   kUsuario)},
         "No se pudo abrir la base de datos "},
        {"no server", {carpeta.path(), QStringLiteral("@DbName=x;")}, "No se indicó la base de datos"},
        {"no folder named", {}, "Uso: zelto --importar CARPETA [PARAMETROS]"},
    };
    for (const auto& c : casos) {
        const Salida s = correr(c.argumentos);
        EXPECT_EQ(s.codigo, 2) << c.nombre;
        EXPECT_TRUE(s.errores.startsWith(QString::fromUtf8(c.razon))) << c.nombre << ": " << s.errores.toStdString();
        EXPECT_TRUE(s.lineas.isEmpty()) << c.nombre;
    }
}

// Killed half way, the import keeps whole groups of whole companies; run
// again it stores exactly the companies that were missing. The import is
// killed as soon as its first group is stored; a file the import got
// through before that (a fast machine) is made four times longer and the
// run made again, so the file stays as small as the machine allows.
TEST_F(ComandoImportacion, AKilledImportRunAgainStoresExactlyWhatIsMissing)
{
    long empresas = 2000; // four groups
    long antes = 0;
    for (;; empresas *= 4) {
        ASSERT_LE(empresas, 512000) << "the import always ended before it could be stopped";
        base.connection()->Execute(QStringLiteral("DELETE FROM MA_CUENTASADIC"));
        base.connection()->Execute(QStringLiteral("DELETE FROM MA_CUENTAS"));
        QByteArray texto;
        for (long i = 1; i <= empresas; ++i)
            texto += QStringLiteral("Empresa %1,Calle %1,,,,,,,,,,,,,,,,,,%1\r\n").arg(i).toUtf8();
        carpeta.write(QStringLiteral("Empresa.txt"), texto);

        QProcess p;
        iniciar(p, {carpeta.path(), parametros()});
        ASSERT_TRUE(p.waitForStarted(-1));
        // Until a group is stored or the run ends, however long either takes.
        while (contar(QStringLiteral("MA_CUENTAS")) == 0 && p.state() != QProcess::NotRunning)
            p.waitForFinished(5);
        p.kill();
        p.waitForFinished(-1);
        antes = contar(QStringLiteral("MA_CUENTAS"));
        if (antes < empresas)
            break;
    }
    ASSERT_GT(antes, 0) << "the import ended without storing a company";
    EXPECT_EQ(contar(QStringLiteral("MA_CUENTASADIC")), antes);

    const Salida s = correr({carpeta.path(), parametros()});
    EXPECT_EQ(s.codigo, 1);
    ASSERT_FALSE(s.lineas.isEmpty());
    EXPECT_EQ(s.lineas.back(),
              QStringLiteral("Empresa.txt: %1 guardados, %2 rechazados").arg(empresas - antes).arg(antes));
    EXPECT_EQ(contar(QStringLiteral("MA_CUENTAS")), empresas);
    EXPECT_EQ(contar(QStringLiteral("MA_CUENTASADIC")), empresas);
}

// A file that is there but cannot be read is said on the error output and
// the run exits with 2, after importing every file it could read; a FIFO in
// a file's place is skipped, never waited on.
TEST_F(ComandoImportacion, AFileThatCannotBeReadIsSaidAndExitsWithTwo)
{
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("Actividades.txt")));
    ASSERT_EQ(mkfifo(carpeta.file(QStringLiteral("Especialidades.txt")).toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(carpeta.file(QStringLiteral("no-such.txt")), carpeta.file(QStringLiteral("Empresa.txt"))));
    carpeta.write(QStringLiteral("Asistentes.txt"), ",Ana,Paz,,,,,,,\r\n");
    const Salida s = correr({carpeta.path(), parametros()});
    EXPECT_EQ(s.codigo, 2) << s.errores.toStdString();
    EXPECT_EQ(s.lineas, QStringList{QStringLiteral("Asistentes.txt: 1 guardados, 0 rechazados")});
    const QString dir = QDir(carpeta.path()).path() + QLatin1Char('/');
    for (const QString& linea : {
             QStringLiteral("El archivo %1Actividades.txt no se puede leer: es una carpeta, no un archivo"),
             QStringLiteral("El archivo %1Especialidades.txt no se puede leer: no es un archivo común (una tubería, "
                            "un dispositivo o un socket); se omite"),
             QStringLiteral("El archivo %1Empresa.txt no se puede leer: es un enlace a un archivo que no existe"),
         })
        EXPECT_TRUE(s.errores.contains(linea.arg(dir))) << s.errores.toStdString();
    EXPECT_FALSE(s.errores.contains(QStringLiteral("Empresa.txt es inexistente")));
    EXPECT_EQ(contar(QStringLiteral("MA_ASISTENTES")), 1);
}

// Without read permission. Permission bits do not stop root, so the case
// only means something for another user.
TEST_F(ComandoImportacion, AFileWithoutReadPermissionIsSaidAndExitsWithTwo)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: permission bits do not stop reading";
    const QString ruta = carpeta.write(QStringLiteral("Especialidades.txt"), "Luz,x,1\r\n");
    ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::WriteOwner));
    const Salida s = correr({carpeta.path(), parametros()});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.errores.contains(QStringLiteral("Especialidades.txt no se puede leer: no hay permiso para leerlo")))
        << s.errores.toStdString();
    EXPECT_TRUE(s.lineas.isEmpty());
}

// A user's file as the import should take it: a company whose remark holds
// a line break, flags and dates in the forms the database takes, a NUL
// refused on its line alone, look-ups that find nothing warned, each line
// in file order under its file, and the summary in Spanish.
TEST_F(ComandoImportacion, WhatAUserFileHoldsIsStoredOrSaid)
{
    // Customers are the accounts under the title "112".
    base.connection()->Execute(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '112')"));
    carpeta.write(QStringLiteral("Empresa.txt"),
                  Bytes("Uno,,,Marte,,,,,,,,,,,,,,Primera\nsegunda,,1\r\n"
                        "Dos,,,,,,,,,,,,,,,,,,,2\r\n"
                        "Tr\0es,,,,,,,,,,,,,,,,,,,3\r\n"
                        "Cuatro,,,,,,,,,,,,,,,,,,,4\r\n"sv));
    carpeta.write(QStringLiteral("Eventos.txt"),
                  "Expo,,,,,,2026/03/10,10 mar 2026,-1,,,,,,,Verdadero,,,,,7\r\n"
                  "Feria,,,,,,10/03/2026 8:30 AM,Mar 10 2026,S,,,,,,,2,,,,,8\r\n");
    carpeta.write(QStringLiteral("EmPart.txt"), "Expo,Dos,Ana\r\nNada,Dos,Eva\r\n");
    const Salida s = correr({carpeta.path(), parametros()});
    EXPECT_EQ(s.codigo, 1) << s.errores.toStdString();
    EXPECT_EQ(s.lineas,
              (QStringList{
                  QStringLiteral("Empresa.txt:1: campo 3 (PROVINCIA): aviso: no hay ninguna provincia llamada "
                                 "\"Marte\"; se guarda vacío"),
                  QStringLiteral("Empresa.txt:4: campo 0: tiene un carácter nulo (código 0), que no se puede guardar"),
                  QStringLiteral("EmPart.txt:2: campo 0 (IDEVENTO): aviso: no hay ningún evento llamado \"Nada\"; "
                                 "se guarda vacío"),
                  QStringLiteral("Empresa.txt: 3 guardados, 1 rechazados"),
                  QStringLiteral("Eventos.txt: 2 guardados, 0 rechazados"),
                  QStringLiteral("EmPart.txt: 2 guardados, 0 rechazados"),
              }))
        << s.errores.toStdString();
    EXPECT_EQ(contar(QStringLiteral("MA_CUENTAS")), 3);
    EXPECT_EQ(contar(QStringLiteral("MA_CUENTASADIC WHERE OBSERVACIONES = 'Primera\nsegunda'")), 1);
    EXPECT_EQ(contar(QStringLiteral("MV_EVENTOS WHERE Confirmado = 1 AND Planos = 1")), 2);
    EXPECT_EQ(contar(QStringLiteral("MV_EVENTOS WHERE FhHasta = '20260310'")), 2);
    EXPECT_EQ(contar(QStringLiteral("MV_EVENTOSEP WHERE IdEvento = 7 AND IdEmpresa = '112010002'")), 1);
}

namespace {

// A copy of the test database, as one file, at path (made with the program's
// own copy, which writes no companions).
void CopiarBase(const testsupport::TestDatabase& base, const QString& ruta)
{
    ASSERT_TRUE(ado::copyDatabase(*base.connection(), ruta).done) << ruta.toStdString();
}

QByteArray LineasEspecialidades(int cuantas)
{
    QByteArray texto;
    for (int i = 1; i <= cuantas; ++i)
        texto += QStringLiteral("Especialidad %1,x,%1\r\n").arg(i).toUtf8();
    return texto;
}

QString ParametrosDe(const QString& archivo)
{
    return QStringLiteral("@Server=sqlite;@DbName=%1;@Usuario=admin;@Password=;").arg(archivo);
}

// A small memory file system of its own, unmounted with the object.
class DiscoChico {
public:
    explicit DiscoChico(qint64 bytes)
    {
        QProcess p;
        p.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"), lugar_.path()});
        montado_ = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        porque_ = QString::fromUtf8(p.readAllStandardError());
    }
    ~DiscoChico()
    {
        if (montado_)
            QProcess::execute(QStringLiteral("umount"), {lugar_.path()});
    }
    bool agrandar(qint64 bytes) const
    {
        return QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-o"), QStringLiteral("remount,size=%1").arg(bytes), lugar_.path()})
            == 0;
    }
    bool montado() const { return montado_; }
    QString porque() const { return porque_; }
    QString archivo(const QString& nombre) const { return lugar_.filePath(nombre); }

private:
    QTemporaryDir lugar_;
    bool montado_ = false;
    QString porque_;
};

} // namespace

// A damaged file is refused before anything is written or copied: nothing
// of it changes and no copy of the damage is made.
TEST_F(ComandoImportacion, ADamagedFileIsRefusedBeforeAnyWriteOrCopy)
{
    SKIP_ON_SERVER("the embedded file's own damage");
    base.connection()->BeginTrans();
    for (int i = 1; i <= 3000; ++i)
        base.connection()->Execute(
            QStringLiteral("INSERT INTO P_TA_CONOCIMIENTOS (IdConocimiento, Descripcion) VALUES (%1, "
                           "'Especialidad de prueba %1')")
                .arg(i));
    base.connection()->CommitTrans();
    const QString ruta = carpeta.file(QStringLiteral("danada.db"));
    CopiarBase(base, ruta);
    // A page among those of the rows just written, the last of the file,
    // overwritten: opening the file does not read it.
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
    ASSERT_TRUE(archivo.seek(archivo.size() - 16 * 4096));
    archivo.write(QByteArray(4096, char(0xA5)));
    archivo.close();
    QFile copiaDanada(ruta);
    ASSERT_TRUE(copiaDanada.open(QIODevice::ReadOnly));
    const QByteArray antes = copiaDanada.readAll();
    copiaDanada.close();
    const QString datos = QDir(carpeta.path()).filePath(QStringLiteral("datos"));
    ASSERT_TRUE(QDir().mkpath(datos));
    carpeta.write(QStringLiteral("datos/Especialidades.txt"), "Luz,x,1001\r\n");

    const Salida s = correr({datos, ParametrosDe(ruta)});
    EXPECT_EQ(s.codigo, 2) << s.errores.toStdString();
    EXPECT_TRUE(
        s.errores.startsWith(QStringLiteral("Está dañada la base de datos (el archivo \"danada.db\" de la carpeta %1).")
                                 .arg(carpeta.path())))
        << s.errores.toStdString();
    EXPECT_TRUE(s.errores.contains(QStringLiteral("No se importó nada."))) << s.errores.toStdString();
    EXPECT_TRUE(s.lineas.isEmpty());
    EXPECT_TRUE(QDir(carpeta.path()).entryList({QStringLiteral("danada.db.copia-*")}).isEmpty());
    // Past its header (where opening it notes WAL mode) nothing was written.
    ASSERT_TRUE(copiaDanada.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copiaDanada.readAll().mid(100) == antes.mid(100));
}

// The disk fills half way: the run stops at the first refusal, in Spanish,
// with exit 2; the records not tried are counted so, none as refused, and a
// run again with room stores the rest.
TEST_F(ComandoImportacion, AFullDiskStopsTheRunAndARunAgainStoresTheRest)
{
    SKIP_ON_SERVER("the embedded file's own disk");
    const QString origen = carpeta.file(QStringLiteral("origen.db"));
    CopiarBase(base, origen);
    const qint64 tamano = QFileInfo(origen).size();
    DiscoChico disco(tamano + 160 * 1024);
    if (!disco.montado())
        GTEST_SKIP() << "no small file system could be mounted here: " << disco.porque().toStdString();
    const QString ruta = disco.archivo(QStringLiteral("zelto.db"));
    ASSERT_TRUE(QFile::copy(origen, ruta));
    constexpr int kLineas = 3000;
    carpeta.write(QStringLiteral("Especialidades.txt"), LineasEspecialidades(kLineas));

    const Salida s = correr({carpeta.path(), ParametrosDe(ruta), QStringLiteral("--sin-copia")});
    EXPECT_EQ(s.codigo, 2) << s.errores.toStdString();
    EXPECT_TRUE(s.errores.contains(QStringLiteral("La importación se detuvo: No queda espacio en el disco de la "
                                                  "base de datos (el archivo \"zelto.db\" de la carpeta %1)")
                                       .arg(QFileInfo(ruta).absolutePath())))
        << s.errores.toStdString();
    EXPECT_FALSE(s.errores.contains(QStringLiteral("disk is full")));
    const auto contarEn = [&] {
        auto cnn = ado::Connection::create();
        cnn->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;").arg(ruta));
        const long n = vb::CLng(
            cnn->Execute(QStringLiteral("SELECT COUNT(*) FROM P_TA_CONOCIMIENTOS"))->fields().Item(0).Value());
        cnn->Close();
        return n;
    };
    ASSERT_TRUE(disco.agrandar(tamano * 4));
    const long guardadas = contarEn();
    ASSERT_GT(guardadas, 0);
    ASSERT_LT(guardadas, kLineas) << "the disk did not fill";
    EXPECT_EQ(s.lineas,
              QStringList{QStringLiteral("Especialidades.txt: %1 guardados, 0 rechazados, %2 sin importar")
                              .arg(guardadas)
                              .arg(kLineas - guardadas)});

    const Salida otra = correr({carpeta.path(), ParametrosDe(ruta), QStringLiteral("--sin-copia")});
    EXPECT_EQ(otra.codigo, 1) << otra.errores.toStdString();
    ASSERT_FALSE(otra.lineas.isEmpty());
    EXPECT_EQ(
        otra.lineas.back(),
        QStringLiteral("Especialidades.txt: %1 guardados, %2 rechazados").arg(kLineas - guardadas).arg(guardadas));
    EXPECT_EQ(contarEn(), kLineas);
}

// A file its user may only read: the run stops at the first write, in
// Spanish, and leaves no -wal or -shm beside the file. Permission bits do
// not stop root, so as root the program runs as "nobody".
TEST_F(ComandoImportacion, AReadOnlyFileStopsTheRunAndLeavesNoCompanions)
{
    SKIP_ON_SERVER("the embedded file's own permissions");
    const QString ruta = carpeta.file(QStringLiteral("solo-lectura.db"));
    CopiarBase(base, ruta);
    {
        // The file in WAL mode, as the program leaves every file it opened.
        auto cnn = ado::Connection::create();
        cnn->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;").arg(ruta));
        cnn->Close();
    }
    carpeta.write(QStringLiteral("Especialidades.txt"), LineasEspecialidades(2));
    ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    for (const QString& abierta : {carpeta.path(), programa.path()})
        ASSERT_EQ(::chmod(abierta.toLocal8Bit().constData(), 0777), 0);
    QStringList argumentos{QStringLiteral("--importar"), carpeta.path(), ParametrosDe(ruta),
                           QStringLiteral("--sin-copia")};
    QProcess p;
    p.setProcessEnvironment(SinPantalla());
    if (geteuid() == 0) {
        // The folders above the test's own must let "nobody" through.
        for (QDir d(carpeta.path()); d.cdUp() && !d.isRoot();)
            if (!(QFileInfo(d.path()).permissions() & QFileDevice::ExeOther))
                GTEST_SKIP() << d.path().toStdString() << " does not let other users through";
        p.start(QStringLiteral("runuser"),
                QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), QStringLiteral("env"),
                            QStringLiteral("ZELTO_HOME=") + programa.path(), QStringLiteral(ZELTO_PROGRAM)}
                    + argumentos);
    } else {
        QProcessEnvironment env = SinPantalla();
        env.insert(QStringLiteral("ZELTO_HOME"), programa.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZELTO_PROGRAM), argumentos);
    }
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString errores = QString::fromUtf8(p.readAllStandardError());
    const QString salida = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 2) << errores.toStdString();
    EXPECT_TRUE(errores.contains(QStringLiteral("La importación se detuvo: No se puede escribir en la base de datos "
                                                "(el archivo \"solo-lectura.db\" de la carpeta %1)")
                                     .arg(carpeta.path())))
        << errores.toStdString();
    EXPECT_EQ(salida, QStringLiteral("Especialidades.txt: 0 guardados, 0 rechazados, 2 sin importar\n"));
    EXPECT_FALSE(QFileInfo::exists(ruta + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(ruta + QStringLiteral("-shm")));
}

// The copy before an import keeps the file's permissions.
TEST_F(ComandoImportacion, TheCopyBeforeAnImportKeepsTheFilesPermissions)
{
    SKIP_ON_SERVER("the embedded file's copy");
    const QString ruta = carpeta.file(QStringLiteral("privada.db"));
    CopiarBase(base, ruta);
    ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString datos = QDir(carpeta.path()).filePath(QStringLiteral("datos"));
    ASSERT_TRUE(QDir().mkpath(datos));
    carpeta.write(QStringLiteral("datos/Especialidades.txt"), "Luz,x,1\r\n");
    const Salida s = correr({datos, ParametrosDe(ruta)});
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    const QStringList copias = QDir(carpeta.path()).entryList({QStringLiteral("privada.db.copia-*")});
    ASSERT_EQ(copias.size(), 1) << s.errores.toStdString();
    struct stat datosCopia = {};
    ASSERT_EQ(::stat(QDir(carpeta.path()).filePath(copias.front()).toLocal8Bit().constData(), &datosCopia), 0);
    EXPECT_EQ(datosCopia.st_mode & 07777, 0600u);
}

// A database file that is not there is said in Spanish with the folder it
// was looked for in: a relative name is read against the user's data folder.
TEST_F(ComandoImportacion, AMissingFileIsSaidWithTheFolderItWasLookedFor)
{
    SKIP_ON_SERVER("the embedded file's name");
    carpeta.write(QStringLiteral("Especialidades.txt"), "Luz,x,1\r\n");
    const struct {
        QString nombre;
        QString razon;
    } casos[] = {
        {QStringLiteral("no-existe.db"),
         QStringLiteral("No se encontró la base de datos \"no-existe.db\": no existe el archivo \"no-existe.db\" en la "
                        "carpeta %1.")
             .arg(programa.path())},
        {carpeta.file(QStringLiteral("falta/zelto.db")),
         QStringLiteral("se buscó el archivo \"zelto.db\" en la carpeta %1, que no existe.")
             .arg(carpeta.file(QStringLiteral("falta")))},
        {carpeta.path(), QStringLiteral("%1 es una carpeta, no un archivo.").arg(carpeta.path())},
    };
    for (const auto& c : casos) {
        const Salida s = correr({carpeta.path(), ParametrosDe(c.nombre)});
        EXPECT_EQ(s.codigo, 2);
        EXPECT_TRUE(s.errores.contains(c.razon)) << s.errores.toStdString();
    }
    // A file that is no database.
    const QString texto = carpeta.write(QStringLiteral("notas.db"), "no soy una base de datos, solo texto\n");
    const Salida s = correr({carpeta.path(), ParametrosDe(texto)});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.errores.contains(
        QStringLiteral("No es una base de datos el archivo \"notas.db\" de la carpeta %1").arg(carpeta.path())))
        << s.errores.toStdString();
}
