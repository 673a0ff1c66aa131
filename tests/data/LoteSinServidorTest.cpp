// A window's save batch refused because the server went away: the lost
// connection is the action's one notice, whichever dialog tells it first.

#include "data/DB_Dll.h"
#include "data/LoteUnido.h"
#include "platform/ado/Connection.h"
#include "platform/engine/ConnectionLoss.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "support/QtPrinters.h"
#include "support/TestServer.h"
#include "support/db/PrivateCluster.h"
#include "toolkit/AvisoPerdidaConexion.h"
#include "toolkit/Util.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A key the user gives: the next action.
void nuevaAccion()
{
    QWidget destino;
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&destino, &tecla);
}

class LoteSinServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testsupport::onServer())
            GTEST_SKIP() << "runs on a private cluster of its own, in the embedded run";
        QString porque;
        cluster = testsupport::PrivateCluster::start(porque);
        if (!cluster)
            GTEST_SKIP() << porque.toStdString();
        auto cnn = ado::Connection::create();
        cnn->Open(QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=lotes;UID=zelto;PWD=;Create=yes;")
                      .arg(cluster->server()));
        cnn->Execute(QStringLiteral("CREATE TABLE t (a int)"));
        db.setgCnn(cnn);
        ASSERT_TRUE(cluster->stop());
    }
    void TearDown() override { db.setgCnn(nullptr); }

    bool grabar() { return data::GrabaLote(db, {QStringLiteral("INSERT INTO t (a) VALUES (1)")}); }

    std::unique_ptr<testsupport::PrivateCluster> cluster;
    DB_Dll db;
    toolkit::Util util;
    const ado::Error perdida = ado::connectionLossError(ado::ConnectionLoss::ServerAway, QStringLiteral("srv"));
};

// The batch tells it: the box shows the Spanish text, and the errors that
// follow in the action are not shown; the next action is told again.
TEST_F(LoteSinServidor, ElLoteAvisaUnaVezPorAccion)
{
    nuevaAccion();
    {
        ui::DialogScript guion;
        guion.answer(ui::vbOK);
        EXPECT_FALSE(grabar());
        ASSERT_EQ(guion.shown().size(), 1u);
        EXPECT_EQ(guion.shown()[0].title, QStringLiteral("Atención"));
        EXPECT_TRUE(ado::isConnectionLossText(guion.shown()[0].prompt)) << guion.shown()[0].prompt.toStdString();
        EXPECT_TRUE(toolkit::ConexionPerdidaEnAccion());
        EXPECT_EQ(util.DialogoError(perdida.Number, perdida.Description, perdida.Source, std::nullopt,
                                    QStringLiteral("AbrirRecordset")),
                  ui::vbAbort);
        EXPECT_FALSE(grabar());
        EXPECT_EQ(guion.shown().size(), 1u);
    }
    nuevaAccion();
    ui::DialogScript guion;
    guion.answer(ui::vbOK);
    EXPECT_FALSE(grabar());
    EXPECT_EQ(guion.shown().size(), 1u);
}

// Told first by a read of the same action, the batch refused adds no box.
TEST_F(LoteSinServidor, TrasElAvisoDeUnaLecturaElLoteNoAgregaOtro)
{
    nuevaAccion();
    ui::DialogScript guion;
    guion.answer(ui::vbAbort);
    util.DialogoError(perdida.Number, perdida.Description, perdida.Source, std::nullopt,
                      QStringLiteral("AbrirRecordset"));
    ASSERT_EQ(guion.shown().size(), 1u);
    EXPECT_FALSE(grabar());
    EXPECT_EQ(guion.shown().size(), 1u) << guion.shown().back().title.toStdString();
}

} // namespace
