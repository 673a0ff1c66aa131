// The attendee window when the server ends its connection: a killed backend
// goes unnoticed; a stopped server is said once, in Spanish, the typed
// attendee stays, and once the server is back the next save stores it.

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "forms/people/frmMA_Asistentes.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SharedForm.h"
#include "platform/ui/TextBox.h"
#include "support/CommandBar.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/db/PrivateCluster.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

enum { Nombre = 0, Celular = 7, Empresa = 15 };

class AsistentesSinServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testsupport::onServer())
            GTEST_SKIP() << "runs on a private cluster of its own, in the embedded run";
        QString porque;
        cluster = testsupport::PrivateCluster::start(porque);
        if (!cluster)
            GTEST_SKIP() << porque.toStdString();
        const QString cadena = cluster->createProjectDatabase(QStringLiteral("ventanas"));
        cnn = ado::Connection::create();
        cnn->setCursorLocation(ado::adUseClient);
        cnn->Open(cadena);
        cnn->Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '112')"));
        cnn->Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) "
                                    "VALUES ('11201', 'Stands del Plata SA', 0, 0)"));
        cnn->Execute(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CALLE) VALUES ('11201', 'Corrientes')"));

        homeAnterior_ = qgetenv("ZELTO_HOME");
        qputenv("ZELTO_HOME", carpeta.path().toUtf8());
        DB_Dll& db = gBaseDatos();
        db.setgCnn(cnn);
        db.gConnString = cadena;
        db.gEsAdmin = true;
        lookup::setLectorCfg(nullptr);
        lookup::estadoConsultas() = lookup::EstadoConsultas{};
        lookup::estadoConsultas().TituloClientes = QStringLiteral("112");
        lookup::CrearMascarasConsultas(carpeta.file(QStringLiteral("consultas.vmd")));
        gConsulta().gRutaMascaraConsultas = carpeta.file(QStringLiteral("consultas.vmd"));
        gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
        preparado_ = true;
    }
    void TearDown() override
    {
        if (!preparado_)
            return;
        if (ui::SharedForm<frmMA_Asistentes>::exists())
            ui::SharedForm<frmMA_Asistentes>::get().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gConsulta().gRutaMascaraConsultas.clear();
        gBaseDatos().setgCnn(nullptr);
        gBaseDatos().gConnString.clear();
        if (homeAnterior_.isEmpty())
            qunsetenv("ZELTO_HOME");
        else
            qputenv("ZELTO_HOME", homeAnterior_);
    }

    static frmMA_Asistentes& abrir()
    {
        frmMA_Asistentes& w = ui::SharedForm<frmMA_Asistentes>::get();
        w.Show();
        testsupport::activate(w);
        return w;
    }
    static void teclear(ui::TextBox& caja, const QString& texto)
    {
        testsupport::activate(caja);
        caja.SetFocus();
        caja.setText(QString());
        testsupport::typeText(caja, texto);
        testsupport::pressKey(caja, Qt::Key_Return);
    }
    // The attendee typed as a person does, company and mobile included.
    static frmMA_Asistentes& escribirAsistente(const QString& nombre)
    {
        frmMA_Asistentes& w = abrir();
        teclear(w.txtFields(Nombre), nombre);
        teclear(w.txtFields(Empresa), QStringLiteral("11201"));
        testsupport::typeText(w.txtFields(Celular), QStringLiteral("15-1234"));
        return w;
    }
    QString guardado(const QString& nombre) const
    {
        return cluster
            ->psql(QStringLiteral("SELECT \"CuentaRel\" || '|' || \"Celular\" FROM \"MA_ASISTENTES\" "
                                  "WHERE \"Nombre_y_Apellido\" = '%1'")
                       .arg(nombre),
                   QStringLiteral("ventanas"))
            .trimmed();
    }

    std::unique_ptr<testsupport::PrivateCluster> cluster;
    ado::ConnectionPtr cnn;
    testsupport::TempFolder carpeta;

private:
    QByteArray homeAnterior_;
    bool preparado_ = false;
};

TEST_F(AsistentesSinServidor, UnaConexionCortadaPorElServidorSeReabreYGraba)
{
    frmMA_Asistentes& w = escribirAsistente(QStringLiteral("Ana Paz"));
    ASSERT_GE(cluster->terminateClients(), 1);
    ui::DialogScript sinDialogos;
    testsupport::command(w, QStringLiteral("GRABAR"));
    EXPECT_TRUE(sinDialogos.shown().empty());
    EXPECT_EQ(guardado(QStringLiteral("Ana Paz")), QStringLiteral("11201|15-1234"));
    EXPECT_EQ(w.txtFields(Nombre).Text(), QString());
}

TEST_F(AsistentesSinServidor, ConElServidorDetenidoUnSoloAvisoYLoEscritoQueda)
{
    frmMA_Asistentes& w = escribirAsistente(QStringLiteral("Ana Paz"));
    ASSERT_TRUE(cluster->stop());
    {
        ui::DialogScript s;
        s.answer(ui::vbAbort);
        testsupport::command(w, QStringLiteral("GRABAR"));
        ASSERT_EQ(s.shown().size(), 1u) << s.shown().back().prompt.toStdString();
        const QString aviso = s.shown()[0].prompt;
        EXPECT_TRUE(aviso.contains(QStringLiteral("Se perdió la conexión con el servidor de base de datos")))
            << aviso.toStdString();
        EXPECT_FALSE(aviso.contains(QStringLiteral("incorrecto"))) << aviso.toStdString();
        EXPECT_EQ(w.txtFields(Nombre).Text(), QStringLiteral("Ana Paz"));
        EXPECT_EQ(w.txtFields(Empresa).Text(), QStringLiteral("11201"));
        EXPECT_EQ(w.txtFields(Celular).Text(), QStringLiteral("15-1234"));
    }
    ASSERT_TRUE(cluster->startAgain());
    ui::DialogScript sinDialogos;
    testsupport::command(w, QStringLiteral("GRABAR"));
    EXPECT_TRUE(sinDialogos.shown().empty());
    EXPECT_EQ(guardado(QStringLiteral("Ana Paz")), QStringLiteral("11201|15-1234"));
}

} // namespace
