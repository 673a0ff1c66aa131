// The server restarts, and later ends every connection, while eight
// workstations are saving on it: each save interrupted is said once, in
// Spanish, to its own workstation; no workstation has to be restarted; and
// the database holds exactly what the workstations were told was stored.

#include "Comprobacion.h"
#include "oficina/Oficina.h"

#include "platform/ado/Connection.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/db/PrivateCluster.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <memory>

namespace {

constexpr int kPuestosReinicio = 8;
// Generous bounds of the events the test waits for, however loaded the
// machine; each wait ends as soon as its event comes. The office saves
// while the test waits for its steps (four waits, the server's stop and
// start), and ends a little after it is told.
constexpr qint64 kFilasMs = 120000;
constexpr int kOficinaSegundos = 540;
constexpr unsigned long kOficinaMs = (kOficinaSegundos + 60) * 1000UL;
// Records stored before each interruption, and again after it, so that the
// workstations are seen saving through it.
constexpr int kTanda = 6;

const QString kPerdida = QStringLiteral("Se perdió la conexión con el servidor de base de datos");

// Order notes and attendees stored so far; 0 while the server is away.
int filas(const testsupport::PrivateCluster& cluster, const QString& base)
{
    return cluster
        .psql(QStringLiteral("SELECT (SELECT count(*) FROM \"MV_PEDIDOS\") + (SELECT count(*) FROM \"MA_ASISTENTES\")"),
              base)
        .trimmed()
        .toInt();
}

// Waits until at least `minimo` records are stored or the office has ended;
// whether they were.
bool esperarFilas(const testsupport::PrivateCluster& cluster, const QString& base, int minimo, const QThread& oficina)
{
    QElapsedTimer reloj;
    reloj.start();
    while (filas(cluster, base) < minimo) {
        if (reloj.elapsed() > kFilasMs || oficina.isFinished())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// Whether a workstation has told its operator of the lost connection.
bool avisaronPerdida(const QString& carpeta)
{
    for (int p = 1; p <= kPuestosReinicio; ++p) {
        QFile archivo(QDir(carpeta).filePath(QStringLiteral("puesto%1.txt").arg(p)));
        if (archivo.open(QIODevice::ReadOnly) && QString::fromUtf8(archivo.readAll()).contains(kPerdida))
            return true;
    }
    return false;
}

// Waits, with the server stopped, until a save has met it, past the
// connection's own attempts to open again; whether one did.
bool esperarPerdida(const QString& carpeta, const QThread& oficina)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!avisaronPerdida(carpeta)) {
        if (reloj.elapsed() > kFilasMs || oficina.isFinished())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The dialogs of each save in the workstations' reports: every dialog about
// the lost connection is the Spanish one, and a save it interrupts shows it
// once and nothing else. Returns how many saves were interrupted.
int comprobarAvisos(const QString& carpeta)
{
    int interrumpidos = 0;
    for (int p = 1; p <= kPuestosReinicio; ++p) {
        QFile archivo(QDir(carpeta).filePath(QStringLiteral("puesto%1.txt").arg(p)));
        if (!archivo.open(QIODevice::ReadOnly))
            continue; // the office reports the missing report
        QTextStream entrada(&archivo);
        int perdidas = 0;
        QStringList dialogos; // of the save being read
        while (!entrada.atEnd()) {
            const QStringList f = entrada.readLine().split(QLatin1Char('\t'));
            const QString que = f.value(0);
            const QString clave
                = f.value(1) + QLatin1Char(' ') + f.value(2) + QStringLiteral(" at workstation ") + QString::number(p);
            if (que == QLatin1String("aviso")) {
                const QString aviso = f.value(4);
                dialogos << f.value(3) + QStringLiteral(" | ") + aviso;
                if (aviso.contains(kPerdida)) {
                    ++perdidas;
                    continue;
                }
                // The provider's own words for a lost connection never reach
                // the operator.
                for (const char* crudo :
                     {"connection", "conexión", "terminat", "shut", "08S01", "08001", "57P01", "could not"})
                    EXPECT_FALSE(aviso.contains(QLatin1String(crudo), Qt::CaseInsensitive))
                        << clave.toStdString() << " showed: " << aviso.toStdString();
            } else if (que == QLatin1String("guardado") || que == QLatin1String("rechazado")
                       || que == QLatin1String("silencioso")) {
                if (perdidas > 0) {
                    EXPECT_EQ(dialogos.size(), 1)
                        << clave.toStdString() << " was told more than the lost connection, or more than once: "
                        << dialogos.mid(0, 3).join(QStringLiteral(" // ")).toStdString();
                }
                dialogos.clear();
                interrumpidos += perdidas > 0 ? 1 : 0;
                perdidas = 0;
            }
        }
    }
    return interrumpidos;
}

} // namespace

TEST(Puestos, AServerRestartUnderEightWorkstationsLosesNothing)
{
    if (testsupport::onServer())
        GTEST_SKIP() << "runs on a private cluster of its own, in the embedded run";
    QString porque;
    const std::unique_ptr<testsupport::PrivateCluster> cluster = testsupport::PrivateCluster::start(porque);
    if (!cluster)
        GTEST_SKIP() << porque.toStdString();
    const QString base = QStringLiteral("oficina");
    const QString cadena = cluster->createProjectDatabase(base);
    {
        ado::ConnectionPtr cnn = ado::Connection::create();
        cnn->Open(cadena);
        oficina::prepararBase(cnn);
        cnn->Close();
    }
    testsupport::TempFolder carpeta;

    // The office works on a thread of its own until the test is done with
    // the server; it runs its workstations and reads their reports there.
    std::atomic<bool> hecho{false};
    oficina::Informe r;
    const std::unique_ptr<QThread> oficina(QThread::create([&] {
        r = oficina::trabajar(cadena, kPuestosReinicio, carpeta.path(),
                              {.rondas = 1,
                               .espera = false,
                               .segundos = 0,
                               .hasta = [&] { return hecho.load(); },
                               .limite = kOficinaSegundos});
    }));
    oficina->start();

    // The server stops (its connections ended) while they save, stays away
    // until a save has been told so, and starts again on the same port;
    // later, while they save again, it ends every connection.
    bool reiniciado = false;
    bool perdida = false;
    int terminadas = -1;
    if (esperarFilas(*cluster, base, kTanda, *oficina)) {
        const bool parado = cluster->stop();
        perdida = parado && esperarPerdida(carpeta.path(), *oficina);
        reiniciado = parado && cluster->startAgain();
        if (reiniciado && esperarFilas(*cluster, base, filas(*cluster, base) + kTanda, *oficina)) {
            terminadas = cluster->terminateClients();
            esperarFilas(*cluster, base, filas(*cluster, base) + kTanda, *oficina);
        }
    }
    hecho = true;
    ASSERT_TRUE(oficina->wait(kOficinaMs)) << "the office did not end";
    EXPECT_TRUE(reiniciado) << "the server did not stop and start again while they saved";
    EXPECT_TRUE(perdida) << "no save met the stopped server";
    EXPECT_GT(terminadas, 0) << "no connection was ended while they saved after the restart";

    ado::ConnectionPtr cnn = ado::Connection::create();
    cnn->Open(cadena);
    comprobar(cnn, r);
    const int interrumpidos = comprobarAvisos(carpeta.path());
    EXPECT_GT(interrumpidos, 0) << "no save was told of the lost connection";
    std::cout << "saves interrupted by the lost connection: " << interrumpidos << "; connections ended: " << terminadas
              << '\n';
}
