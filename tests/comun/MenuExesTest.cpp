/*
 * Checks how MenuExes starts a sibling program. The name after "shell:" is joined to the program
 * folder taken from ZELTO_HOME, then followed by a parameter string built from the connection
 * globals, gUsuarioLogeado, gCaja and an optional extra value. While a ui::LaunchRecorder exists,
 * each start is recorded in it and answered with its taskNumber, so a zero taskNumber acts as a
 * failed start. The ui::DialogScript answers each message box in order and keeps what was shown.
 * The last test runs a real shell script to see the string arrive as arguments.
 */
#include "comun/MenuExes.h"
#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Launch.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class MenuExesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own temporary folder as ZELTO_HOME, which is where MenuExes looks for
        // the programs; TearDown removes the variable before the folder goes.
        qputenv("ZELTO_HOME", carpeta_.path().toUtf8());
        // These values are exactly those parametros() expects: gServidor, gDBName, gUsuario and
        // gUserPassWord fill @server, @dbname, @usuario and @Password, and gUsuarioLogeado and
        // gCaja fill @UsuarioLogeado and @Caja.
        DB_Dll& db = gBaseDatos();
        db.gServidor = QStringLiteral("srv");
        db.gDBName = QStringLiteral("base");
        db.gUsuario = QStringLiteral("ana");
        db.gUserPassWord = QStringLiteral("pw");
        gUsuarioLogeado = QStringLiteral("ANA");
        gCaja = QStringLiteral("2");
    }
    void TearDown() override { qunsetenv("ZELTO_HOME"); }
    // The string starts with a space, so it can follow the program path directly;
    // @ParametroAdicional is empty because these tests pass no extra value unless they say so.
    QString parametros() const
    {
        return QStringLiteral(" ; @server=srv; @dbname=base; @usuario=ana; @Password=pw; "
                              "@ParametroAdicional=; orba@ ; @UsuarioLogeado = ANA; @Caja=2;");
    }
    testsupport::TempFolder carpeta_;
};

TEST_F(MenuExesTest, StartsTheProgramOfTheProgramFolderWithTheParameterString)
{
    ui::LaunchRecorder lanzador;
    ui::DialogScript script;
    long tarea = 0;
    MenuExes(QStringLiteral("shell:Fendalor"), QString(), tarea);
    ASSERT_EQ(lanzador.started.size(), 1);
    // No separator is added: with folder /tmp/x the line is "/tmp/x/Fendalor ; @server=srv; ...",
    // the space coming from the string itself.
    EXPECT_EQ(lanzador.started[0], carpeta_.path() + QStringLiteral("/Fendalor") + parametros());
    // tarea receives the task number the launch returned.
    EXPECT_EQ(tarea, lanzador.taskNumber);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(MenuExesTest, AFailedStartIgnoredShowsOptionNotImplemented)
{
    ui::LaunchRecorder lanzador;
    // A zero task number from the recorder is what MenuExes treats as a failed start.
    lanzador.taskNumber = 0;
    ui::DialogScript script;
    // Ignore answers the error box, then OK answers the notice that follows it.
    script.answer(ui::vbIgnore).answer(ui::vbOK);
    long tarea = 0;
    MenuExes(QStringLiteral("shell:fendalor @ParametroAdicional=Proveedores"), QString(), tarea);
    // On a failed start tarea keeps its 0.
    EXPECT_EQ(tarea, 0);
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_TRUE(script.shown()[0].prompt.contains(QStringLiteral("Ha ocurrido el Siguiente Error")));
    EXPECT_EQ(script.shown()[1].prompt,
              QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"));
    EXPECT_EQ(script.shown()[1].title, QStringLiteral("Atención"));
    EXPECT_EQ(script.shown()[1].buttons, ui::vbCritical);
}

// Without the program the operator reads what is missing and where it was
// looked for; a file that is there but cannot run is told apart.
TEST_F(MenuExesTest, AMissingProgramIsNamedWithItsFolder)
{
    struct Caso {
        bool archivo;
        QString texto;
    };
    const QString carpeta = QDir::toNativeSeparators(carpeta_.path());
    for (const Caso& c :
         {Caso{false, QStringLiteral("No se encontró el programa \"Fendalor\": se buscó en la carpeta ") + carpeta},
          Caso{true,
               QStringLiteral("El programa \"Fendalor\" de la carpeta ") + carpeta
                   + QStringLiteral(" no se pudo iniciar")}}) {
        // The file is written only in the second pass and stays there, so the missing-program case
        // has to run first.
        if (c.archivo)
            carpeta_.write(QStringLiteral("Fendalor"), "no es un programa");
        ui::DialogScript script;
        script.answer(ui::vbIgnore).answer(ui::vbOK);
        long tarea = 0;
        MenuExes(QStringLiteral("shell:Fendalor"), QString(), tarea);
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_TRUE(script.shown()[0].prompt.contains(c.texto)) << script.shown()[0].prompt.toStdString();
        // The message is MenuExes's own Spanish text, not the system's error text.
        EXPECT_FALSE(script.shown()[0].prompt.contains(QStringLiteral("File not found")));
        EXPECT_EQ(script.shown()[0].buttons & 7, ui::vbAbortRetryIgnore);
    }
}

// A real program started by its path receives the parameter string.
TEST_F(MenuExesTest, ARealProgramReceivesTheParameters)
{
    const QString salida = carpeta_.file(QStringLiteral("args.txt"));
    // The script writes all its arguments into args.txt; the output path is single-quoted so a
    // folder with spaces stays one word.
    const QString programa = carpeta_.write(QStringLiteral("hermano"),
                                            QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(salida).toUtf8());
    // Owner read, write and execute, enough for the start to run it.
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ui::DialogScript script;
    long tarea = 0;
    MenuExes(QStringLiteral("shell:hermano"), QStringLiteral("Extra"), tarea);
    // A real start returns a non-zero task number.
    EXPECT_NE(tarea, 0);
    // Until the sibling program has written its whole line, however busy the machine.
    const auto escrito = [&salida] {
        QFile f(salida);
        return f.open(QIODevice::ReadOnly) && f.readAll().endsWith('\n');
    };
    // Up to 3000 checks 20 ms apart, about a minute, after which the assertions run anyway.
    for (int i = 0; i < 3000 && !escrito(); ++i)
        QThread::msleep(20);
    QFile f(salida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // echo joins the words with single spaces and ends with a newline; the parameter string
    // already has single spaces between its words, so trimming both ends makes the two comparable.
    const QString recibido = QString::fromUtf8(f.readAll()).trimmed();
    // The program gets the whole string, word by word as its shell splits it.
    EXPECT_EQ(recibido,
              parametros().trimmed().replace(QStringLiteral("@ParametroAdicional=;"),
                                             QStringLiteral("@ParametroAdicional=Extra;")));
}

} // namespace
