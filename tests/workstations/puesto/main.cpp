// A workstation of the office tests: one copy of the program's windows on
// the database, saving order notes, customers and attendees in turn for a
// given time.
//
//   zelto_puesto CONNECTION NUMBER START_MS SECONDS HOME REPORT [TIMEOUT]
//
// CONNECTION is the connection string, NUMBER names the workstation in what
// it writes, START_MS is the wall-clock time (ms since the epoch) at which
// every workstation starts saving, HOME its program folder, REPORT the file
// that receives one line per save (see Puesto.h) and "fin" at the end;
// TIMEOUT, when given, the connection's command timeout in seconds.

#include "Puesto.h"

#include "app/comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ado/Connection.h"
#include "platform/variant/VbError.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 7 && args.size() != 8) {
        std::fputs("usage: zelto_puesto CONNECTION NUMBER START_MS SECONDS HOME REPORT [TIMEOUT]\n", stderr);
        return 2;
    }
    const int numero = args[2].toInt();
    const qint64 desde = args[3].toLongLong();
    const qint64 hasta = desde + static_cast<qint64>(args[4].toDouble() * 1000);
    QDir().mkpath(args[5]);
    qputenv("ZELTO_HOME", args[5].toUtf8());
    QFile archivo(args[6]);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fputs("cannot write the report\n", stderr);
        return 2;
    }
    QTextStream informe(&archivo);
    try {
        ado::ConnectionPtr cnn = ado::Connection::create();
        cnn->Open(args[1]);
        if (args.size() == 8)
            cnn->setCommandTimeout(args[7].toInt());
        DB_Dll& db = gBaseDatos();
        db.setgCnn(cnn);
        db.gConnString = args[1];
        db.gEsAdmin = true;
        lookup::estadoConsultas().TituloClientes = QStringLiteral("1102");
        lookup::CrearMascarasConsultas(QDir(args[5]).filePath(QStringLiteral("consultas.vmd")));
        gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
        {
            Puesto puesto(numero, informe);
            while (QDateTime::currentMSecsSinceEpoch() < desde)
                QThread::msleep(5);
            int turno = 0;
            while (QDateTime::currentMSecsSinceEpoch() < hasta) {
                switch (turno++ % 3) {
                case 0: puesto.grabarPedido(); break;
                case 1: puesto.grabarEmpresa(); break;
                default: puesto.grabarAsistente(); break;
                }
            }
            // Input that did not reach its window (a key without a focused
            // box, a hidden button) fails the workstation, not its saves.
            if (::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed()) {
                informe << "error\t0\tthe operator's input did not reach the window\n";
                return 1;
            }
            informe << "fin\t" << puesto.guardados() << '\n';
        }
        db.setgCnn(nullptr);
    } catch (const vb::VbError& e) {
        informe << "error\t" << e.Number() << '\t' << e.Description() << '\n';
        return 1;
    } catch (const std::exception& e) {
        informe << "error\t0\t" << e.what() << '\n';
        return 1;
    }
    return 0;
}
