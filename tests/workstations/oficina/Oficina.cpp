/*
 * Runs a workload of workstation processes and gathers what they report. trabajar starts one
 * process per workstation, waits until each has written its listo file, and then writes empezar.
 * It polls the reports until the Objetivo is met, a process ends, or limite passes, and then
 * writes terminar. After waiting for the processes to exit, it kills any that are still running.
 * It then merges each tab-separated report into one Informe through leerInforme. prepararBase runs
 * first on a fresh database and inserts the configuration, the title accounts and one prepared
 * customer.
 */
#include "Oficina.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QThread>

#include <memory>
#include <vector>

namespace oficina {

namespace {

// Generous bounds of each phase, however loaded the machine: every
// workstation's windows open, every workstation ended after the word to
// stop (the objective's own bound is its `limite`). Each phase ends as soon
// as its event comes.
constexpr qint64 kArranqueMs = 180000;
// Bound for every workstation to exit after terminar is written.
constexpr qint64 kCierreMs = 120000;
// Poll step, used both as the event-processing limit and as the sleep.
constexpr unsigned long kSondeoMs = 20;

void ejecutar(const ado::ConnectionPtr& cnn, const QString& sql)
{
    cnn->Execute(sql);
}

// Reads a workstation's report; `final` once it has ended, when a report
// without its last line is a failure.
void leerInforme(const QString& ruta, int puesto, Informe& informe, bool final = true)
{
    QFile archivo(ruta);
    // A missing file is a failure only when final; while polling, the workstation may not have
    // created it yet.
    if (!archivo.open(QIODevice::ReadOnly)) {
        if (final)
            informe.fallas << QStringLiteral("workstation %1 wrote no report").arg(puesto);
        return;
    }
    QTextStream entrada(&archivo);
    bool terminado = false;
    // Set by a time-out dialog and cleared after the next line that is not a dialog, so a save
    // counts as stored after a wait only when its dialogs come directly before its outcome.
    bool esperoEsta = false; // the save being read met a time-out
    while (!entrada.atEnd()) {
        // Column 0 is the line's kind; outcomes carry the record kind and key in columns 1 and 2,
        // and dialogs carry the title and text in columns 3 and 4. value() returns empty for
        // missing columns, so short lines are read without fault.
        const QStringList f = entrada.readLine().split(QLatin1Char('\t'));
        const QString& que = f.value(0);
        if (que == QLatin1String("aviso")) {
            informe.avisos << f.value(3) + QStringLiteral(" | ") + f.value(4);
            if (esEspera(f.value(4))) {
                ++informe.esperas;
                esperoEsta = true;
            }
            continue;
        }
        if (que == QLatin1String("guardado")) {
            // A note with key 12 from workstation 3 adds "12@3" under "pedido", the same form
            // comprobar builds from the database.
            informe.guardados[f.value(1)] << f.value(2) + QLatin1Char('@') + QString::number(puesto);
            informe.guardadosTrasEspera += esperoEsta ? 1 : 0;
            // intentos counts every outcome, whether stored, refused or silent; cumplido reads the
            // asistente count as the rounds done.
            ++informe.intentos[f.value(1)];
        } else if (que == QLatin1String("rechazado")) {
            ++informe.rechazados[f.value(1)];
            ++informe.intentos[f.value(1)];
        } else if (que == QLatin1String("silencioso")) {
            informe.silenciosos << f.value(1) + QLatin1Char(' ') + f.value(2);
            ++informe.intentos[f.value(1)];
        } else if (que == QLatin1String("fin")) {
            // Only a fin line marks the report complete; a final read without one is a failure.
            terminado = true;
        } else if (que == QLatin1String("error")) {
            informe.fallas << QStringLiteral("workstation %1: %2 %3").arg(puesto).arg(f.value(1), f.value(2));
        }
        esperoEsta = false;
    }
    if (!terminado && final)
        informe.fallas << QStringLiteral("workstation %1 did not finish its report").arg(puesto);
}

QString rutaInforme(const QString& carpeta, int puesto)
{
    return QDir(carpeta).filePath(QStringLiteral("puesto%1.txt").arg(puesto));
}

// Writes a signal file the workstations wait for.
void senal(const QDir& senales, const char* nombre)
{
    QFile archivo(senales.filePath(QLatin1String(nombre)));
    // Opening for writing creates the empty file; the workstations look only for its presence.
    archivo.open(QIODevice::WriteOnly);
}

// Waits, with the event loop running, until `listo` says so or the bound
// passes; whether it said so.
template <class F>
bool esperarA(F&& listo, qint64 limiteMs)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!listo()) {
        if (reloj.elapsed() > limiteMs)
            return false;
        // Runs pending events so the QProcess objects on this thread can notice their processes
        // ending, then sleeps so the loop does not spin.
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(kSondeoMs));
        QThread::msleep(kSondeoMs);
    }
    return true;
}

// Whether the workstations' reports so far meet the objective.
bool cumplido(const QString& carpeta, int puestos, const Objetivo& objetivo)
{
    // Each poll rereads every report from the start into fresh Informes, so counts never
    // accumulate between polls.
    Informe todos;
    for (int p = 1; p <= puestos; ++p) {
        Informe uno;
        leerInforme(rutaInforme(carpeta, p), p, uno, false);
        // A workstation is done when it has at least rondas attendee outcomes; one that is short
        // leaves the whole objective unmet.
        if (uno.intentos[QStringLiteral("asistente")] < objetivo.rondas)
            return false;
        todos.esperas += uno.esperas;
        for (const auto& [tipo, claves] : uno.guardados)
            todos.guardados[tipo] << claves;
    }
    // Across all workstations, each kind needs at least one stored key.
    for (const char* tipo : {"pedido", "empresa", "asistente"})
        if (todos.guardados[QLatin1String(tipo)].isEmpty())
            return false;
    // With espera set, at least one time-out dialog must have been seen; hasta, when given, must
    // also agree.
    return (!objetivo.espera || todos.esperas > 0) && (!objetivo.hasta || objetivo.hasta());
}

} // namespace

// Sums the stored keys of every kind.
int Informe::totalGuardados() const
{
    int total = 0;
    for (const auto& [tipo, claves] : guardados)
        total += static_cast<int>(claves.size());
    return total;
}

void prepararBase(const ado::ConnectionPtr& cnn)
{
    // Configuration rows are inserted as key-value pairs, one statement each.
    const char* const config[][2] = {
        {"Digitos_Capitulo", "1"},  {"Digitos_SubCapitulo", "1"},  {"Digitos_Rubro", "2"},
        {"Digitos_SubRubro", "2"},  {"Digitos_Cuenta", "4"},       {"Digitos_SubCuenta", "0"},
        {"TituloClientes", "1102"}, {"TituloProveedores", "2101"}, {"ClaseDePrecioDefault", "2"},
    };
    for (const auto& c : config)
        ejecutar(cnn,
                 QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('%1', '%2')")
                     .arg(QLatin1String(c[0]), QLatin1String(c[1])));
    // Title accounts have Titulo = 1, including 1102, the customers' title that TituloClientes
    // names.
    for (const char* titulo : {"1", "11", "1102", "2", "21", "2101"})
        ejecutar(cnn,
                 QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) "
                                "VALUES ('%1', 'Titulo', 1, 0)")
                     .arg(QLatin1String(titulo)));
    ejecutar(cnn, QStringLiteral("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('B', 'BUENOS AIRES')"));
    ejecutar(cnn, QStringLiteral("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('AR', 'ARGENTINA')"));
    ejecutar(cnn,
             QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) "
                            "VALUES ('4101', 'Ventas de stands', 0, 0)"));
    // The single prepared customer, which comprobar leaves out of the customers it counts.
    ejecutar(cnn,
             QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, TipoVista, Dada_De_Baja, "
                            "Libro_IVA_Quindel) VALUES ('1102000001', 'Montajes del Sur SA', 0, 'CL', 0, 1)"));
    ejecutar(cnn,
             QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CALLE, NUMERO, LOCALIDAD, CodigoImputacion) "
                            "VALUES ('1102000001', 'Sarmiento', '1500', 'Capital', '4101')"));
}

bool esEspera(const QString& texto)
{
    // A dialog counts as a time-out when it mentions "timeout" in any case or contains that error
    // number.
    return texto.contains(QLatin1String("timeout"), Qt::CaseInsensitive)
        || texto.contains(QLatin1String("-2147217871"));
}

Informe trabajar(const QString& conexion, int puestos, const QString& carpeta, const Objetivo& objetivo, int espera)
{
    Informe informe;
    const QDir senales(QDir(carpeta).filePath(QStringLiteral("senales")));
    QDir().mkpath(senales.path());
    // Each QProcess is owned here and destroyed when trabajar returns, after the kill and wait
    // below.
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int p = 1; p <= puestos; ++p) {
        auto proceso = std::make_unique<QProcess>();
        const QString home = QDir(carpeta).filePath(QStringLiteral("puesto%1").arg(p));
        proceso->setStandardOutputFile(QProcess::nullDevice());
        proceso->setStandardErrorFile(home + QStringLiteral(".err"));
        // The arguments go in a fixed order: connection, workstation number, signals folder, home,
        // report path, then the optional espera. Standard output is discarded and standard error
        // goes to home plus ".err".
        QStringList argumentos{conexion, QString::number(p), senales.path(), home, rutaInforme(carpeta, p)};
        if (espera > 0)
            argumentos << QString::number(espera);
        // The program to run comes from a string-literal macro.
        proceso->start(QStringLiteral(ZELTO_PUESTO), argumentos);
        procesos.push_back(std::move(proceso));
    }
    const auto terminaron = [&] {
        for (const auto& proceso : procesos)
            if (proceso->state() != QProcess::NotRunning)
                return false;
        return true;
    };
    const auto algunoTermino = [&] {
        for (const auto& proceso : procesos)
            if (proceso->state() == QProcess::NotRunning)
                return true;
        return false;
    };

    // All start together once every one has its windows open.
    const bool listos = esperarA(
        [&] {
            // While a listo file is missing, waiting goes on unless some process has already
            // ended; that case returns true, and its exit code is what records the failure later.
            for (int p = 1; p <= puestos; ++p)
                if (!QFile::exists(senales.filePath(QStringLiteral("listo%1").arg(p))))
                    return algunoTermino();
            return true;
        },
        kArranqueMs);
    if (!listos)
        informe.fallas << QStringLiteral("the workstations did not open their windows in %1 s").arg(kArranqueMs / 1000);
    // empezar is written even when the startup bound passed, so the workstations that are running
    // are not left waiting.
    senal(senales, "empezar");
    QElapsedTimer reloj;
    reloj.start();
    // segundos is a minimum run time; with 0 it holds at once.
    const auto medido = [&] { return static_cast<double>(reloj.elapsed()) >= objetivo.segundos * 1000.0; };
    // The wait ends once the minimum time has passed and the objective is met, or when any process
    // ends. cumplido is checked again afterwards, so an early end or the limit gives false.
    informe.cumplido = esperarA([&] { return (medido() && cumplido(carpeta, puestos, objetivo)) || algunoTermino(); },
                                qint64(objetivo.limite) * 1000)
        && cumplido(carpeta, puestos, objetivo);
    // Time is measured from empezar to the moment the wait ended.
    informe.segundos = static_cast<double>(reloj.elapsed()) / 1000.0;
    senal(senales, "terminar");

    // The result is ignored; the loop below finds any process still running.
    esperarA(terminaron, kCierreMs);
    for (int p = 1; p <= puestos; ++p) {
        QProcess& proceso = *procesos[static_cast<std::size_t>(p - 1)];
        if (proceso.state() != QProcess::NotRunning) {
            // One that hangs is a failure of the test, not a test that hangs.
            informe.fallas << QStringLiteral("workstation %1 did not end after the word to stop").arg(p);
            proceso.kill();
            // A bounded wait, so a killed process cannot hang the test.
            proceso.waitForFinished(5000);
        } else if (proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0) {
            informe.fallas << QStringLiteral("workstation %1 ended with code %2").arg(p).arg(proceso.exitCode());
        }
        // Reports are read as final only after every process has ended or been killed, so a
        // missing fin line counts as a failure.
        leerInforme(rutaInforme(carpeta, p), p, informe);
    }
    return informe;
}

} // namespace oficina
