/*
 * Opens a fresh test database through DB_Dll with no dialog and no administrator check. It is
 * either a file in the test's own folder that "Create=yes;" makes on opening, or, on the server
 * run, a new server database with a login ensured for the user and no extended values.
 */
#include "BaseDePrueba.h"

#include <gtest/gtest.h>

BaseDePrueba::BaseDePrueba(const QString& archivo) : ruta_(carpeta.file(archivo)), db_(std::make_unique<DB_Dll>())
{
    db_->gServidor = QStringLiteral("sqlite");
    db_->gUsuario = QStringLiteral("ana");
    db_->gExtended = QStringLiteral("Create=yes;");
    if (testsupport::onServer()) {
        servidor_ = testsupport::ServerDatabase::create(QString());
        testsupport::ServerDatabase::ensureLogin(servidor_->server(), db_->gUsuario);
        ruta_ = servidor_->name();
        db_->gServidor = servidor_->server().server;
        db_->gExtended.clear();
    }
    db_->gDBName = ruta_;
    db_->OpenServerADODB(false, ado::adUseClient, QString(), false);
    EXPECT_EQ(db_->gCnn()->State(), ado::adStateOpen) << "the test database did not open";
}

void BaseDePrueba::ejecutar(const QString& sql)
{
    db_->gCnn()->Execute(sql);
}
