// A workstation of the office tests: one copy of the program's windows on
// the database, saving order notes, customers and attendees in turn until
// the office says stop.
//
//   zelto_puesto CONNECTION NUMBER SIGNALS HOME REPORT [TIMEOUT]
//
// CONNECTION is the connection string, NUMBER names the workstation in what
// it writes, SIGNALS the office's folder of signals: the workstation writes
// "listoNUMBER" there once its windows are open, starts saving when
// "empezar" appears and stops, after the save in hand, when "terminar"
// appears. HOME is its program folder, REPORT the file that receives one
// line per save as it ends (see Puesto.h) and "fin" at the end; TIMEOUT,
// when given, the connection's command timeout in seconds.

#include "Puesto.h"

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ado/Connection.h"
#include "platform/variant/VbError.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

namespace {
// A workstation whose office never says stop ends after this long.
constexpr qint64 kAbandonoMs = 600000;
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 6 && args.size() != 7) {
        std::fputs("usage: zelto_puesto CONNECTION NUMBER SIGNALS HOME REPORT [TIMEOUT]\n", stderr);
        return 2;
    }
    const int numero = args[2].toInt();
    const QDir senales(args[3]);
    const QString home = args[4];
    QDir().mkpath(home);
    qputenv("ZELTO_HOME", home.toUtf8());
    QFile archivo(args[5]);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fputs("cannot write the report\n", stderr);
        return 2;
    }
    QTextStream informe(&archivo);
    try {
        ado::ConnectionPtr cnn = ado::Connection::create();
        cnn->Open(args[1]);
        if (args.size() == 7)
            cnn->setCommandTimeout(args[6].toInt());
        DB_Dll& db = gBaseDatos();
        db.setgCnn(cnn);
        db.gConnString = args[1];
        db.gEsAdmin = true;
        lookup::estadoConsultas().TituloClientes = QStringLiteral("1102");
        lookup::CrearMascarasConsultas(QDir(home).filePath(QStringLiteral("consultas.vmd")));
        gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
        {
            Puesto puesto(numero, informe);
            // The office's word, or its absence long past any run: a
            // workstation left behind by a failed office ends by itself.
            QElapsedTimer reloj;
            reloj.start();
            const auto senal = [&](const char* nombre) {
                return QFile::exists(senales.filePath(QLatin1String(nombre))) || reloj.elapsed() > kAbandonoMs;
            };
            QFile listo(senales.filePath(QStringLiteral("listo%1").arg(numero)));
            if (!listo.open(QIODevice::WriteOnly)) {
                informe << "error\t0\tcannot tell the office it is ready\n";
                return 1;
            }
            listo.close();
            while (!senal("empezar"))
                QThread::msleep(5);
            int turno = 0;
            while (!senal("terminar")) {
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
