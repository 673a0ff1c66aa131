// The login dialog's database file on this machine: proposed at a first
// start, chosen with the file chooser, made when it does not exist (with the
// demonstration data or empty), and the last login proposed at the next
// start, never its password.

#include "support/RealInput.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include "data/DB_Dll.h"
#include "data/frmAcceso.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TextBox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A user of the test's own: every folder of the program in ZELTO_HOME, with
// the installed scripts in its db/ (or none, to see them missing).
struct Usuario {
    // carpeta is declared before home, so the folder exists when its path goes into ZELTO_HOME.
    // home is destroyed first, restoring the variable before the folder is removed.
    explicit Usuario(bool conGuiones = true) : home("ZELTO_HOME", carpeta.path().toUtf8())
    {
        if (!conGuiones)
            return;
        // The scripts are copied from the source tree into the home folder's db/, where creating a
        // local file looks for them.
        QDir(carpeta.path()).mkdir(QStringLiteral("db"));
        for (const char* guion : {"schema.sql", "demo.sql"})
            QFile::copy(testsupport::sourcePath(QStringLiteral("db/") + QLatin1String(guion)),
                        carpeta.file(QStringLiteral("db/") + QLatin1String(guion)));
    }
    QString ultimoAcceso() const
    {
        // UltimoAcceso.ini in the home folder holds the last login; an empty string means it was
        // never written.
        QFile f(carpeta.file(QStringLiteral("UltimoAcceso.ini")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    testsupport::TempFolder carpeta;
    testsupport::ScopedEnvironment home;
};

// What the dialog showed when it opened: server, database, user, password, platform.
struct Visto {
    QStringList valores;
};

ui::DialogScript::WindowWork Aceptar(Visto* visto = nullptr, QString base = QString())
{
    // Captures by value: visto as a pointer the test keeps alive, base as a copy. Only a null base
    // leaves the proposed database; any other value, even an empty one, replaces it.
    return [=](QWidget& w) {
        auto& form = dynamic_cast<frmAcceso&>(w);
        if (visto)
            visto->valores = {form.TxtServidor->Text(), form.TxtDbName->Text(), form.TxtUserId->Text(),
                              form.TxtUserPassword->Text(), form.CboPlataformaDB->Text()};
        if (!base.isNull())
            form.TxtDbName->setText(base);
        testsupport::click(*form.bcAceptar);
    };
}

// The person writes the database's file in its box and presses Aceptar.
ui::DialogScript::WindowWork EscribirBaseYAceptar(const QString& base)
{
    return [=](QWidget& w) {
        auto& form = dynamic_cast<frmAcceso&>(w);
        // Ctrl+A selects what the box holds, so the typed path replaces the proposal instead of
        // joining it.
        testsupport::click(*form.TxtDbName);
        testsupport::pressKey(*form.TxtDbName, Qt::Key_A, Qt::ControlModifier);
        testsupport::typeText(*form.TxtDbName, base);
        testsupport::click(*form.bcAceptar);
    };
}

// The permission bits of a file or folder, as the system keeps them.
unsigned Modo(const QString& ruta)
{
    // st is zeroed, so a failed stat, already reported with its path, yields mode 0. The 0777 mask
    // keeps the permission bits and drops the file type.
    struct stat st { };
    EXPECT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0) << ruta.toStdString();
    return unsigned(st.st_mode) & 0777u;
}

ui::DialogScript::WindowWork Cancelar()
{
    // Closes the dialog unaccepted; scripts end with it where the code shows the dialog again
    // after a failure or a refusal.
    return [](QWidget& w) { testsupport::click(*dynamic_cast<frmAcceso&>(w).bcCancelar); };
}

long ContarEnArchivo(const QString& archivo, const QString& sql)
{
    // A separate connection through the same "sqlite" server form the program uses; the first
    // field of the first row is the count.
    auto c = ado::Connection::create();
    c->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;").arg(archivo));
    return c->Execute(sql)->fields()[0].Value().intValue();
}

// The rows of a table that a script inserts, counted in its text.
long InsertadasEnGuion(const QString& guion, const QString& tabla)
{
    QFile f(testsupport::sourcePath(guion));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // MultilineOption lets "^" match at every line start; the space after the table name keeps a
    // longer name with the same start from being counted.
    return QString::fromUtf8(f.readAll())
        .count(QRegularExpression(QStringLiteral("^INSERT INTO %1 ").arg(tabla), QRegularExpression::MultilineOption));
}

TEST(ArchivoLocal, LaPrimeraVezProponeElArchivoDelUsuarioYLoCreaConLaDemostracion)
{
    SKIP_ON_SERVER("the database file on this machine");
    Usuario usuario;
    const QString archivo = QDir::toNativeSeparators(usuario.carpeta.file(QStringLiteral("zelto.db")));
    DB_Dll db;
    Visto visto;
    ui::DialogScript script;
    // The proposed values are accepted untouched, then Yes answers the Yes/No/Cancel creation
    // question with the demonstration data.
    script.window(Aceptar(&visto)).answer(ui::vbYes);
    // The first true opens the login dialog before connecting; the last true asks for the
    // administrator check that sets gEsAdmin.
    db.OpenServerADODB(true, ado::adUseClient, QString(), true);

    // A first start proposes the "sqlite" server, zelto.db in the home folder, admin with an empty
    // password, and the "Archivo local" platform.
    EXPECT_EQ(visto.valores,
              (QStringList{QStringLiteral("sqlite"), archivo, QStringLiteral("admin"), QString(),
                           QStringLiteral("Archivo local")}));
    // Two shown: the dialog, then the creation question, which names the file.
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_TRUE(script.shown()[1].prompt.contains(archivo)) << script.shown()[1].prompt.toStdString();
    EXPECT_EQ(script.shown()[1].buttons & 7, ui::vbYesNoCancel);
    ASSERT_TRUE(db.gOpenFlag);
    ASSERT_EQ(db.gCnn()->State(), ado::adStateOpen);
    EXPECT_EQ(db.gServidor, QStringLiteral("sqlite"));
    EXPECT_EQ(db.gDBName, archivo);
    EXPECT_TRUE(db.gEsAdmin); // the demo's admin
    db.gCnn()->Close();
    // The demonstration data is checked by count: as many accounts as there are "INSERT INTO
    // MA_CUENTAS" lines in demo.sql.
    EXPECT_EQ(ContarEnArchivo(archivo, QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")),
              InsertadasEnGuion(QStringLiteral("db/demo.sql"), QStringLiteral("MA_CUENTAS")));
    // Nothing of the making is left beside it.
    EXPECT_EQ(QDir(usuario.carpeta.path()).entryList({QStringLiteral("zelto.db.nueva*")}, QDir::Files), QStringList());
}

TEST(ArchivoLocal, VaciaTieneSoloLasTablasYElAdministrador)
{
    SKIP_ON_SERVER("the database file on this machine");
    Usuario usuario;
    // The file sits in a folder that does not exist yet, so creating the database also makes
    // nueva/.
    const QString archivo = usuario.carpeta.file(QStringLiteral("nueva/vacia.db"));
    DB_Dll db;
    ui::DialogScript script;
    // No chooses the empty database.
    script.window(Aceptar(nullptr, archivo)).answer(ui::vbNo);
    db.OpenServerADODB(true, ado::adUseClient, QString(), true);
    ASSERT_EQ(db.gCnn()->State(), ado::adStateOpen);
    EXPECT_TRUE(db.gEsAdmin);
    db.gCnn()->Close();
    EXPECT_EQ(ContarEnArchivo(archivo, QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), 0);
    // Empty means the schema plus exactly one row in TA_USUARIOS, the administrator named admin.
    EXPECT_EQ(ContarEnArchivo(archivo,
                              QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = 'admin' AND "
                                             "Administrador = 1")),
              1);
    EXPECT_EQ(ContarEnArchivo(archivo, QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS")), 1);
}

TEST(ArchivoLocal, CancelarLaCreacionOUnFalloVuelvenAlDialogoSinDejarArchivo)
{
    SKIP_ON_SERVER("the database file on this machine");
    {
        Usuario usuario;
        DB_Dll db;
        ui::DialogScript script;
        // Cancel on the creation question brings the dialog back, and Cancelar there ends the
        // open; pending() being zero shows the dialog did come back.
        script.window(Aceptar()).answer(ui::vbCancel).window(Cancelar());
        db.OpenServerADODB(true, ado::adUseClient, QString(), true);
        EXPECT_EQ(script.pending(), 0u);
        EXPECT_FALSE(db.gOpenFlag);
        EXPECT_FALSE(QFile::exists(usuario.carpeta.file(QStringLiteral("zelto.db"))));
    }
    {
        // No scripts installed: it is said which one is missing.
        Usuario usuario(false);
        DB_Dll db;
        ui::DialogScript script;
        // Yes asks for the demonstration data, the missing script is reported and acknowledged
        // with OK, then the dialog returns and is cancelled.
        script.window(Aceptar()).answer(ui::vbYes).answer(ui::vbOK).window(Cancelar());
        db.OpenServerADODB(true, ado::adUseClient, QString(), true);
        ASSERT_EQ(script.shown().size(), 4u);
        EXPECT_TRUE(script.shown()[2].prompt.contains(QStringLiteral("schema.sql")))
            << script.shown()[2].prompt.toStdString();
        EXPECT_EQ(script.shown()[2].buttons & ui::vbCritical, ui::vbCritical);
        EXPECT_FALSE(db.gOpenFlag);
        // The pattern covers the file and any partial copy of it left beside it.
        EXPECT_EQ(QDir(usuario.carpeta.path()).entryList({QStringLiteral("zelto.db*")}, QDir::Files), QStringList());
    }
}

TEST(ArchivoLocal, ElUltimoAccesoSeProponeSinSuContrasena)
{
    SKIP_ON_SERVER("the database file on this machine");
    Usuario usuario;
    const QString archivo = usuario.carpeta.file(QStringLiteral("mia.db"));
    {
        DB_Dll db;
        ui::DialogScript script;
        // The first open types a password; its block ends, so this DB_Dll and its connection are
        // gone before the second start reads the last login.
        script
            .window([&](QWidget& w) {
                auto& form = dynamic_cast<frmAcceso&>(w);
                form.TxtDbName->setText(archivo);
                form.TxtUserId->setText(QStringLiteral("admin"));
                form.TxtUserPassword->setText(QStringLiteral("secreto-de-ana"));
                testsupport::click(*form.bcAceptar);
            })
            .answer(ui::vbNo);
        db.OpenServerADODB(true, ado::adUseClient, QString(), true);
        ASSERT_EQ(db.gCnn()->State(), ado::adStateOpen);
    }
    // The typed password never reaches the last-login file.
    EXPECT_FALSE(usuario.ultimoAcceso().contains(QStringLiteral("secreto-de-ana")));
    DB_Dll db;
    Visto visto;
    ui::DialogScript script;
    // Only a window is scripted: an existing file raises no creation question, and the proposed
    // empty password still opens it.
    script.window(Aceptar(&visto));
    db.OpenServerADODB(true, ado::adUseClient, QString(), true);
    EXPECT_EQ(visto.valores,
              (QStringList{QStringLiteral("sqlite"), archivo, QStringLiteral("admin"), QString(),
                           QStringLiteral("Archivo local")}));
    EXPECT_EQ(script.shown().size(), 1u); // the file exists: nothing is offered
    EXPECT_EQ(db.gCnn()->State(), ado::adStateOpen);
}

TEST(ArchivoLocal, ElegirLaPlataformaMuestraElSelectorDeArchivos)
{
    Usuario usuario;
    const QString elegido = usuario.carpeta.file(QStringLiteral("otra.db"));
    frmAcceso form;
    form.Load();
    form.CboPlataformaDB->setListIndex(frmAcceso::kSqlServer); // the code's choice opens nothing
    form.show();
    ui::DialogScript script;
    // The next file chooser returns this path as if the person had picked it.
    script.path(elegido);
    // The person picks "Archivo local", the last of the list, with the keyboard.
    testsupport::click(*form.TxtServidor);
    // Tab from the server box reaches the platform list, and End moves the list to its last entry,
    // which opens the chooser without any button.
    testsupport::pressKey(*form.TxtServidor, Qt::Key_Tab);
    testsupport::pressKey(*form.CboPlataformaDB, Qt::Key_End);
    // Exactly one dialog: the chooser, of the save kind so a new file can be named, without an
    // overwrite prompt.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, ui::DialogKind::SaveFile);
    EXPECT_FALSE(script.shown()[0].confirmOverwrite); // an existing file is chosen, not replaced
    EXPECT_EQ(form.CboPlataformaDB->Text(), QStringLiteral("Archivo local"));
    EXPECT_EQ(form.TxtDbName->Text(), QDir::toNativeSeparators(elegido));
    // Choosing the local file puts "sqlite" in the server box and shows the "..." button.
    EXPECT_EQ(form.TxtServidor->Text(), QStringLiteral("sqlite"));
    EXPECT_TRUE(form.cmdBuscarBase->isVisible());

    // "..." shows the chooser again; cancelled, the box keeps its file.
    script.path(QString());
    testsupport::click(*form.cmdBuscarBase);
    EXPECT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(form.TxtDbName->Text(), QDir::toNativeSeparators(elegido));
    form.Hide();
}

TEST(ArchivoLocal, LoQueCreaParaElUsuarioEsSoloSuyo)
{
    SKIP_ON_SERVER("the database file on this machine");
    // An installed program for a new user: its folders under XDG_DATA_HOME
    // and XDG_CONFIG_HOME, the installed scripts in a system data folder,
    // and the usual umask that leaves new files readable by everyone.
    testsupport::TempFolder raiz;
    // The scripts go under sistema/zelto/db, reached through XDG_DATA_DIRS.
    QDir(raiz.path()).mkpath(QStringLiteral("sistema/zelto/db"));
    for (const char* guion : {"schema.sql", "demo.sql"})
        QFile::copy(testsupport::sourcePath(QStringLiteral("db/") + QLatin1String(guion)),
                    raiz.file(QStringLiteral("sistema/zelto/db/") + QLatin1String(guion)));
    // An empty ZELTO_HOME leaves the XDG folders to decide where data and configuration go.
    const testsupport::ScopedEnvironment sinCopiaPortatil("ZELTO_HOME", QByteArray());
    const testsupport::ScopedEnvironment datos("XDG_DATA_HOME", raiz.file(QStringLiteral("datos")).toUtf8());
    const testsupport::ScopedEnvironment config("XDG_CONFIG_HOME", raiz.file(QStringLiteral("config")).toUtf8());
    const testsupport::ScopedEnvironment sistema("XDG_DATA_DIRS", raiz.file(QStringLiteral("sistema")).toUtf8());
    // With umask 022 a plain new file would be 0644, so the 0600 expected below comes from the
    // code itself; antes keeps the previous mask for the end.
    const mode_t antes = ::umask(022);

    const QString propuesta = raiz.file(QStringLiteral("datos/zelto/zelto.db"));
    const QString otra = raiz.file(QStringLiteral("otra/carpeta/mia.db"));
    // The proposal must come first: only a start with no last login proposes datos/zelto/zelto.db,
    // and the first pass writes a last login.
    for (const QString& archivo : {propuesta, otra}) {
        DB_Dll db;
        ui::DialogScript script;
        if (archivo == propuesta)
            script.window(Aceptar()); // the first start proposes it
        else
            script.window(EscribirBaseYAceptar(archivo));
        script.answer(ui::vbNo); // made empty
        db.OpenServerADODB(true, ado::adUseClient, QString(), true);
        ASSERT_EQ(db.gCnn()->State(), ado::adStateOpen) << archivo.toStdString();
        db.gCnn()->Close();
        EXPECT_EQ(Modo(archivo), 0600u) << archivo.toStdString();
    }
    // The program's data and configuration folders are owner-only as well.
    EXPECT_EQ(Modo(raiz.file(QStringLiteral("datos/zelto"))), 0700u);
    EXPECT_EQ(Modo(raiz.file(QStringLiteral("config/zelto"))), 0700u);
    const QString ultimo = raiz.file(QStringLiteral("config/zelto/UltimoAcceso.ini"));
    EXPECT_EQ(Modo(ultimo), 0600u);
    // The last login was written, not only created.
    EXPECT_TRUE(QFileInfo(ultimo).size() > 0);

    // A database the user already had keeps the permissions the user gave it.
    const QString compartida = raiz.file(QStringLiteral("compartida.db"));
    // A copy of a database made above, so the file is valid, then given 0644 as the user's own
    // choice.
    ASSERT_TRUE(QFile::copy(otra, compartida));
    ASSERT_EQ(::chmod(QFile::encodeName(compartida).constData(), 0644), 0);
    {
        DB_Dll db;
        ui::DialogScript script;
        script.window(EscribirBaseYAceptar(compartida));
        db.OpenServerADODB(true, ado::adUseClient, QString(), true);
        ASSERT_EQ(db.gCnn()->State(), ado::adStateOpen);
        // An existing file raises no creation question: only the dialog is shown.
        EXPECT_EQ(script.shown().size(), 1u);
        db.gCnn()->Close();
    }
    // Opening an existing file leaves its permissions as they were.
    EXPECT_EQ(Modo(compartida), 0644u);
    EXPECT_EQ(Modo(ultimo), 0600u); // written again, still the user's alone
    ::umask(antes);
}

TEST(ArchivoLocal, OtraPlataformaNoConservaElServidorNiElArchivo)
{
    Usuario usuario;
    const QString archivo = QDir::toNativeSeparators(usuario.carpeta.file(QStringLiteral("zelto.db")));
    frmAcceso form;
    form.Load();
    // The form starts on the local file with a path filled in, as after an earlier local login.
    form.CboPlataformaDB->setListIndex(frmAcceso::kArchivoLocal);
    form.TxtDbName->setText(archivo);
    form.show();
    ui::DialogScript script;
    // The person goes up the list from "Archivo local" to PostgreSQL.
    testsupport::click(*form.TxtServidor);
    testsupport::pressKey(*form.TxtServidor, Qt::Key_Tab);
    // Up from "Archivo local" reaches PostgreSQL. Leaving the local file clears both boxes,
    // unlocks the server box and hides "...", all without a dialog.
    testsupport::pressKey(*form.CboPlataformaDB, Qt::Key_Up);
    EXPECT_EQ(form.CboPlataformaDB->Text(), QStringLiteral("PostgreSQL"));
    EXPECT_EQ(form.TxtServidor->Text(), QString());
    EXPECT_EQ(form.TxtDbName->Text(), QString());
    EXPECT_FALSE(form.TxtServidor->Locked());
    EXPECT_FALSE(form.cmdBuscarBase->isVisible());
    EXPECT_EQ(script.shown().size(), 0u);
    // The server the person types is the server's: going on to ORACLE keeps it.
    testsupport::click(*form.TxtServidor);
    testsupport::typeText(*form.TxtServidor, QStringLiteral("servidor1"));
    testsupport::click(*form.TxtDbName);
    testsupport::typeText(*form.TxtDbName, QStringLiteral("empresa"));
    // Back to the server box so that Tab reaches the platform list again.
    testsupport::click(*form.TxtServidor);
    testsupport::pressKey(*form.TxtServidor, Qt::Key_Tab);
    // Moving between two server platforms keeps what was typed in the boxes.
    testsupport::pressKey(*form.CboPlataformaDB, Qt::Key_Up);
    EXPECT_EQ(form.CboPlataformaDB->Text(), QStringLiteral("ORACLE"));
    EXPECT_EQ(form.TxtServidor->Text(), QStringLiteral("servidor1"));
    EXPECT_EQ(form.TxtDbName->Text(), QStringLiteral("empresa"));
    form.Hide();
}

TEST(ArchivoLocal, UnArchivoQueNoEsBaseOUnaCarpetaImposibleSeNombranEnCastellano)
{
    SKIP_ON_SERVER("the database file on this machine");
    Usuario usuario;
    // 2048 bytes of 'x': a file that exists but is not a database.
    const QString texto = usuario.carpeta.write(QStringLiteral("notas.txt"), QByteArray(2048, 'x'));
    {
        DB_Dll db;
        ui::DialogScript script;
        // No answers the warning; with no window scripted after it, the open ends without a
        // connection.
        script.window(EscribirBaseYAceptar(texto)).answer(ui::vbNo);
        db.OpenServerADODB(true, ado::adUseClient, QString(), true);
        EXPECT_FALSE(db.gOpenFlag);
        ASSERT_EQ(script.shown().size(), 2u);
        const QString aviso = script.shown()[1].prompt;
        EXPECT_TRUE(aviso.contains(QStringLiteral("No es una base de datos el archivo \"notas.txt\"")))
            << aviso.toStdString();
        // The warning names the file in quotes and its folder with native separators, not the
        // library's English message.
        EXPECT_TRUE(aviso.contains(QDir::toNativeSeparators(usuario.carpeta.path()))) << aviso.toStdString();
        EXPECT_FALSE(aviso.contains(QStringLiteral("file is not a database"))) << aviso.toStdString();
    }
    {
        // A folder that cannot be made (a file holds its name): said with its path.
        const QString imposible = texto + QStringLiteral("/sub/nueva.db");
        DB_Dll db;
        ui::DialogScript script;
        // In order: the dialog with the impossible path, No for an empty file, OK on the folder
        // error, then the dialog again, cancelled.
        script.window(EscribirBaseYAceptar(imposible)).answer(ui::vbNo).answer(ui::vbOK).window(Cancelar());
        db.OpenServerADODB(true, ado::adUseClient, QString(), true);
        EXPECT_FALSE(db.gOpenFlag);
        ASSERT_EQ(script.shown().size(), 4u);
        const QString aviso = script.shown()[2].prompt;
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("No se pudo crear la carpeta"))) << aviso.toStdString();
        // The folder named is texto/sub, the first one that cannot exist because a file already
        // holds the name texto.
        EXPECT_TRUE(aviso.contains(QDir::toNativeSeparators(texto + QStringLiteral("/sub")))) << aviso.toStdString();
    }
}

} // namespace
