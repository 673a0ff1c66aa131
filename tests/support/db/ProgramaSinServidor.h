#pragma once

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ado/Connection.h"
#include "platform/ui/SharedForm.h"
#include "platform/ui/TextBox.h"
#include "support/RealInput.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/db/PrivateCluster.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace testsupport {

// The program's windows on a database of a private PostgreSQL cluster of the
// test's own, which the test may stop and start again under them: the run's
// connection, the program folder in a temporary folder (with the look-up
// mask file there), customers under `tituloClientes`. Runs in the embedded
// run only (the server run has its shared server, which is never stopped);
// skips with its reason when the server tools are missing. A test's SetUp
// calls preparar() first and returns when it skipped. `Ventana` is the
// window the tests drive, unloaded at the end.
template <class Ventana>
class ProgramaSinServidor : public ::testing::Test {
protected:
    void preparar(const QString& base, const QString& tituloClientes)
    {
        if (onServer())
            GTEST_SKIP() << "runs on a private cluster of its own, in the embedded run";
        QString porque;
        cluster = PrivateCluster::start(porque);
        if (!cluster)
            GTEST_SKIP() << porque.toStdString();
        base_ = base;
        const QString cadena = cluster->createProjectDatabase(base);
        cnn = ado::Connection::create();
        cnn->setCursorLocation(ado::adUseClient);
        cnn->Open(cadena);

        home_.emplace("ZELTO_HOME", carpeta.path().toUtf8());
        DB_Dll& db = gBaseDatos();
        db.setgCnn(cnn);
        db.gConnString = cadena;
        db.gEsAdmin = true;
        lookup::setLectorCfg(nullptr);
        lookup::estadoConsultas() = lookup::EstadoConsultas{};
        lookup::estadoConsultas().TituloClientes = tituloClientes;
        lookup::CrearMascarasConsultas(carpeta.file(QStringLiteral("consultas.vmd")));
        gConsulta().gRutaMascaraConsultas = carpeta.file(QStringLiteral("consultas.vmd"));
        gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
        preparado_ = true;
    }
    void TearDown() override
    {
        if (!preparado_)
            return;
        if (ui::SharedForm<Ventana>::exists())
            ui::SharedForm<Ventana>::get().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gConsulta().gRutaMascaraConsultas.clear();
        gBaseDatos().setgCnn(nullptr);
        gBaseDatos().gConnString.clear();
        home_.reset();
    }
    bool preparado() const { return preparado_; }
    // The window, opened as the main window does; it is the active window.
    static Ventana& abrir()
    {
        Ventana& w = ui::SharedForm<Ventana>::get();
        w.Show();
        activate(w);
        return w;
    }
    // Focus, the text typed over what the box held, and Enter, as a user does.
    static void teclear(ui::TextBox& caja, const QString& texto)
    {
        activate(caja);
        caja.SetFocus();
        caja.setText(QString());
        typeText(caja, texto);
        pressKey(caja, Qt::Key_Return);
    }
    // One statement as the superuser on the test's database; its output.
    QString consultar(const QString& sql) const { return cluster->psql(sql, base_).trimmed(); }

    std::unique_ptr<PrivateCluster> cluster;
    ado::ConnectionPtr cnn;
    TempFolder carpeta;

private:
    QString base_;
    std::optional<testsupport::ScopedEnvironment> home_; // ZELTO_HOME: the cluster test's folder
    bool preparado_ = false;
};

} // namespace testsupport
