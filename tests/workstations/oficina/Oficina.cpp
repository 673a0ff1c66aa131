#include "Oficina.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <memory>
#include <vector>

namespace oficina {

namespace {

// How long a workstation may take to start and to finish beyond its saving time.
constexpr int kMargenMs = 60000;
// Time for every workstation to open its windows before they all start saving.
constexpr int kArranqueMs = 2500;

void ejecutar(const ado::ConnectionPtr& cnn, const QString& sql)
{
    cnn->Execute(sql);
}

void leerInforme(const QString& ruta, int puesto, Informe& informe)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        informe.fallas << QStringLiteral("workstation %1 wrote no report").arg(puesto);
        return;
    }
    QTextStream entrada(&archivo);
    bool terminado = false;
    bool esperoEsta = false; // the save being read met a time-out
    while (!entrada.atEnd()) {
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
            informe.guardados[f.value(1)] << f.value(2) + QLatin1Char('@') + QString::number(puesto);
            informe.guardadosTrasEspera += esperoEsta ? 1 : 0;
        } else if (que == QLatin1String("rechazado")) {
            ++informe.rechazados[f.value(1)];
        } else if (que == QLatin1String("silencioso")) {
            informe.silenciosos << f.value(1) + QLatin1Char(' ') + f.value(2);
        } else if (que == QLatin1String("fin")) {
            terminado = true;
        } else if (que == QLatin1String("error")) {
            informe.fallas << QStringLiteral("workstation %1: %2 %3").arg(puesto).arg(f.value(1), f.value(2));
        }
        esperoEsta = false;
    }
    if (!terminado)
        informe.fallas << QStringLiteral("workstation %1 did not finish its report").arg(puesto);
}

} // namespace

int Informe::totalGuardados() const
{
    int total = 0;
    for (const auto& [tipo, claves] : guardados)
        total += static_cast<int>(claves.size());
    return total;
}

void prepararBase(const ado::ConnectionPtr& cnn)
{
    const char* const config[][2] = {
        {"Digitos_Capitulo", "1"}, {"Digitos_SubCapitulo", "1"}, {"Digitos_Rubro", "2"},
        {"Digitos_SubRubro", "2"}, {"Digitos_Cuenta", "4"},      {"Digitos_SubCuenta", "0"},
        {"TituloClientes", "1102"}, {"TituloProveedores", "2101"}, {"ClaseDePrecioDefault", "2"},
    };
    for (const auto& c : config)
        ejecutar(cnn, QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('%1', '%2')")
                          .arg(QLatin1String(c[0]), QLatin1String(c[1])));
    for (const char* titulo : {"1", "11", "1102", "2", "21", "2101"})
        ejecutar(cnn, QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) "
                                     "VALUES ('%1', 'Titulo', 1, 0)")
                          .arg(QLatin1String(titulo)));
    ejecutar(cnn, QStringLiteral("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('B', 'BUENOS AIRES')"));
    ejecutar(cnn, QStringLiteral("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('AR', 'ARGENTINA')"));
    ejecutar(cnn, QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) "
                                 "VALUES ('4101', 'Ventas de stands', 0, 0)"));
    ejecutar(cnn, QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, TipoVista, Dada_De_Baja, "
                                 "Libro_IVA_Quindel) VALUES ('1102000001', 'Montajes del Sur SA', 0, 'CL', 0, 1)"));
    ejecutar(cnn, QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CALLE, NUMERO, LOCALIDAD, CodigoImputacion) "
                                 "VALUES ('1102000001', 'Sarmiento', '1500', 'Capital', '4101')"));
}

bool esEspera(const QString& texto)
{
    return texto.contains(QLatin1String("timeout"), Qt::CaseInsensitive)
           || texto.contains(QLatin1String("-2147217871"));
}

Informe trabajar(const QString& conexion, int puestos, double segundos, const QString& carpeta, int espera)
{
    Informe informe;
    informe.segundos = segundos;
    const qint64 desde = QDateTime::currentMSecsSinceEpoch() + kArranqueMs;
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int p = 1; p <= puestos; ++p) {
        auto proceso = std::make_unique<QProcess>();
        const QString home = QDir(carpeta).filePath(QStringLiteral("puesto%1").arg(p));
        proceso->setStandardOutputFile(QProcess::nullDevice());
        proceso->setStandardErrorFile(home + QStringLiteral(".err"));
        QStringList argumentos{conexion,  QString::number(p), QString::number(desde), QString::number(segundos),
                               home, home + QStringLiteral(".txt")};
        if (espera > 0)
            argumentos << QString::number(espera);
        proceso->start(QStringLiteral(ZELTO_PUESTO), argumentos);
        procesos.push_back(std::move(proceso));
    }
    const int plazo = kArranqueMs + static_cast<int>(segundos * 1000) + kMargenMs;
    for (int p = 1; p <= puestos; ++p) {
        QProcess& proceso = *procesos[static_cast<std::size_t>(p - 1)];
        if (!proceso.waitForFinished(plazo)) {
            // One that hangs is a failure of the test, not a test that hangs.
            informe.fallas << QStringLiteral("workstation %1 did not end in time").arg(p);
            proceso.kill();
            proceso.waitForFinished(5000);
        } else if (proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0) {
            informe.fallas << QStringLiteral("workstation %1 ended with code %2").arg(p).arg(proceso.exitCode());
        }
        leerInforme(QDir(carpeta).filePath(QStringLiteral("puesto%1.txt").arg(p)), p, informe);
    }
    return informe;
}

} // namespace oficina
