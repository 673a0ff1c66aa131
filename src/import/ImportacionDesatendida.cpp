/*
 * Runs the whole import from the command line and turns its outcome into an exit code. It checks
 * the arguments, then opens the database named by the parameter string or the INI values and makes
 * sure it has the system tables and passes the pre-import review. It then feeds every layout
 * through one Importacion whose observer refuses record failures and stops on failures of the
 * database as a whole. The observer's stop reason and Importacion::Parada are the two stop
 * signals: either one ends the folder loop, and either one makes the exit code 2. The report is
 * written after the connection is closed, even when the run stopped.
 */
#include "import/ImportacionDesatendida.h"

#include "comun/ParametrosInicio.h"
#include "data/CadenasConexion.h"
#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "import/CopiaImportacion.h"
#include "import/DisenosImportacion.h"
#include "import/Importacion.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/engine/ConnectionLoss.h"
#include "platform/engine/ProviderFailure.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/variant/Conversions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace importacion {

namespace {

constexpr int kSinRechazos = 0;
constexpr int kConRechazos = 1;
constexpr int kNoSePudo = 2;

// No one to ask: a missing file is noted, a failing record is refused.
class ObservadorDesatendido : public Observador {
public:
    explicit ObservadorDesatendido(QTextStream& errores) : errores_(errores) { }
    void ArchivoInexistente(const QString& ruta) override
    {
        errores_ << QStringLiteral("El archivo ") << ruta << QStringLiteral(" es inexistente!!!") << Qt::endl;
    }
    void ArchivoIlegible(const QString& ruta, const QString& razon) override
    {
        errores_ << QStringLiteral("El archivo ") << ruta << QStringLiteral(" no se puede leer: ") << razon << Qt::endl;
    }
    // A lost connection, or a database that refuses every write (a full
    // disk, a file that cannot be written), stops the run: what follows
    // would all fail the same way.
    int ErrorRegistro(const vb::VbError& error, const Rechazo&) override
    {
        // A failure tied to the record answers ErrNext, so the record is refused and the run goes
        // on. A database-wide failure keeps its description, and that stored reason is what ends
        // the folder loop and gives exit code 2.
        if (!Importacion::FalloDeLaBase(error.Description()))
            return ui::ErrNext;
        motivoParada_ = error.Description();
        return ui::ErrLeave;
    }
    const QString& MotivoParada() const { return motivoParada_; }
    // Overwrites any earlier reason, so the last stop recorded is the one reported.
    void Detener(const QString& motivo) { motivoParada_ = motivo; }

private:
    QTextStream& errores_;
    QString motivoParada_;
};

struct Conexion {
    QString servidor, base, usuario, password;
};

Conexion ValoresConexion(const QString& parametros)
{
    Conexion c;
    app::AsignarParametro(parametros, QStringLiteral("@Server"), c.servidor);
    app::AsignarParametro(parametros, QStringLiteral("@DbName"), c.base);
    app::AsignarParametro(parametros, QStringLiteral("@Usuario"), c.usuario);
    app::AsignarParametro(parametros, QStringLiteral("@Password"), c.password);
    return c;
}

// Whether the user is an administrator (TA_USUARIOS.Administrador = 1);
// ordinary users read through the restricted synonyms.
bool EsAdministrador(const ado::ConnectionPtr& cnn, const QString& usuario)
{
    try {
        const ado::RecordsetPtr rs
            = cnn->Execute(QStringLiteral("SELECT Administrador FROM TA_USUARIOS WHERE LTRIM(RTRIM(nombre)) = ")
                           + data::TextoSQL(usuario.trimmed()));
        bool admin = false;
        if (rs->State() != ado::adStateClosed) {
            // Administrator only when a row exists and its first column reads as the number 1. No
            // row, a closed recordset or any error (next catch) all give false.
            admin = !rs->EOF_() && vb::Val(vb::CStr(rs->fields().Item(0).Value())) == 1.0;
            rs->Close();
        }
        return admin;
    } catch (const vb::VbError&) {
        return false;
    }
}

bool TieneTablas(const ado::ConnectionPtr& cnn)
{
    // ADO schema query 20 lists tables; the third restriction limits it to MA_CUENTAS, so any row
    // means the system tables are there.
    const ado::RecordsetPtr rs
        = cnn->OpenSchema(20, {vb::Variant(), vb::Variant(), vb::Variant(QStringLiteral("MA_CUENTAS")), vb::Variant()});
    const bool hay = !rs->EOF_();
    rs->Close();
    return hay;
}

// Every file of the folder (which ends with its separator), in the window's
// order.
void ImportarCarpeta(Importacion& importacion, const QString& carpeta, const ObservadorDesatendido& observador)
{
    for (const Diseno* d : {&DisenoActividades(), &DisenoEspecialidades(), &DisenoEmpresas(), &DisenoAsistentes(),
                            &DisenoContactos(), &DisenoEventos(), &DisenoParticipantes(), &DisenoNotasPedido()}) {
        importacion.Importar(*d, carpeta);
        // Checked after each file, so the file where a stop happened finishes and no later layout
        // starts.
        if (!observador.MotivoParada().isEmpty() || !importacion.Parada().isEmpty())
            break;
    }
}

// File by file its refused lines and its warnings, in line order; then per
// file "FILE: N guardados, M rechazados".
void Informar(const std::vector<ResultadoArchivo>& resultados, const std::vector<Rechazo>& rechazos,
              const std::vector<Rechazo>& avisos, QTextStream& salida)
{
    for (const ResultadoArchivo& r : resultados) {
        std::vector<const Rechazo*> lineas;
        for (const std::vector<Rechazo>* lista : {&rechazos, &avisos})
            for (const Rechazo& x : *lista)
                if (x.archivo == r.archivo)
                    lineas.push_back(&x);
        std::stable_sort(lineas.begin(), lineas.end(),
                         [](const Rechazo* a, const Rechazo* b) { return a->linea < b->linea; });
        for (const Rechazo* x : lineas)
            salida << x->Texto() << Qt::endl;
    }
    // The per-file totals come only after every detail line of every file. "sin importar" is added
    // only when some record was left unstored.
    for (const ResultadoArchivo& r : resultados) {
        salida << r.archivo << QStringLiteral(": ") << r.guardadas << QStringLiteral(" guardados, ") << r.rechazadas
               << QStringLiteral(" rechazados");
        if (r.sinImportar > 0)
            salida << QStringLiteral(", ") << r.sinImportar << QStringLiteral(" sin importar");
        salida << Qt::endl;
    }
}

} // namespace

bool PideImportacionDesatendida(int argc, char** argv)
{
    // Only argv[1] is tested, so the option must be the first argument.
    return argc >= 2 && std::strcmp(argv[1], kOpcionImportar) == 0;
}

int ImportacionDesatendida(const QStringList& argumentos, QTextStream& salida, QTextStream& errores)
{
    if (argumentos.isEmpty() || argumentos.size() > 2) {
        errores << QStringLiteral("Uso: zelto --importar CARPETA [PARAMETROS]") << Qt::endl;
        return kNoSePudo;
    }
    const QFileInfo carpeta(argumentos.at(0));
    if (!carpeta.isDir()) {
        errores << QStringLiteral("No existe la carpeta ") << argumentos.at(0) << Qt::endl;
        return kNoSePudo;
    }
    // A given parameter string replaces the INI values entirely; nothing is merged from the INI.
    const Conexion valores = ValoresConexion(argumentos.size() > 1 ? argumentos.at(1) : app::ParametrosIni());
    // Only server and database are required; user and password may be empty.
    if (valores.servidor.trimmed().isEmpty() || valores.base.trimmed().isEmpty()) {
        errores << QStringLiteral("No se indicó la base de datos (@Server y @DbName)") << Qt::endl;
        return kNoSePudo;
    }

    DB_Dll& db = gBaseDatos();
    db.gServidor = app::NombreServidor(valores.servidor);
    db.gDBName = valores.base;
    db.gUsuario = valores.usuario;
    db.gUserPassWord = valores.password;
    // gExtended is taken from whatever the global already holds; it is not set here.
    db.gConnString = data::CadenaSqlServer(db.gServidor, db.gDBName, db.gUsuario, db.gUserPassWord, db.gExtended);
    const ado::ConnectionPtr cnn = db.gCnn();
    try {
        cnn->Open(db.gConnString);
        // Inside the try, so a failing schema query is reported as a database that could not be
        // opened.
        if (!TieneTablas(cnn)) {
            errores << QStringLiteral("La base de datos ") << valores.base
                    << QStringLiteral(" no tiene las tablas del sistema") << Qt::endl;
            return kNoSePudo;
        }
    } catch (const vb::VbError& e) {
        errores << QStringLiteral("No se pudo abrir la base de datos ") << valores.base << QStringLiteral(": ")
                << e.Description() << Qt::endl;
        return kNoSePudo;
    }
    // The global is marked open only after Open and the table check succeeded.
    db.gOpenFlag = true;
    db.gEsAdmin = EsAdministrador(cnn, valores.usuario);
    // Damage found in the review ends the run before anything is stored. A failed copy below is
    // only reported, and the import goes on.
    if (const QString danio = RevisionAntesDeImportar(*cnn); !danio.isEmpty()) {
        errores << danio << Qt::endl;
        try {
            cnn->Close();
        } catch (const vb::VbError&) {
        }
        return kNoSePudo;
    }
    if (const QString copia = CopiaAntesDeImportar(*cnn); !copia.isEmpty())
        errores << copia << Qt::endl;

    ObservadorDesatendido observador(errores);
    Importacion importacion(cnn, observador);
    // A connection that fails for good stops the run: what was stored is
    // listed, and a run again stores the rest.
    try {
        // QDir::path gives '/' separators, and the appended '/' meets Importar's need for a folder
        // ending in its separator.
        ImportarCarpeta(importacion, QDir(carpeta.absoluteFilePath()).path() + QLatin1Char('/'), observador);
        // The last open group is committed only when the observer did not stop the run for a
        // database-wide failure.
        if (observador.MotivoParada().isEmpty())
            importacion.Confirmar();
        // Copies Importacion's own stop into the observer, so one reason drives both the message
        // and the exit code.
        if (!importacion.Parada().isEmpty())
            observador.Detener(importacion.Parada());
    } catch (const vb::VbError& e) {
        observador.Detener(e.Description());
    } catch (const ado::EngineFailure& f) {
        observador.Detener(f.errors().empty() ? QString() : f.errors().front().Description);
    }
    // Close errors are swallowed so the report is still written.
    try {
        cnn->Close();
    } catch (const vb::VbError&) {
    }

    Informar(importacion.Resultados(), importacion.Rechazos(), importacion.Avisos(), salida);
    if (!observador.MotivoParada().isEmpty()) {
        errores << QStringLiteral("La importación se detuvo: ") << observador.MotivoParada() << Qt::endl
                << QStringLiteral("Lo guardado hasta ahí queda; vuelva a ejecutar la importación para guardar "
                                  "el resto.")
                << Qt::endl;
        return kNoSePudo;
    }
    // An unreadable file gives 2 even when nothing was refused.
    if (importacion.ArchivosIlegibles() > 0)
        return kNoSePudo;
    // Warnings do not change the exit code; only refusals make it 1.
    return importacion.Rechazos().empty() ? kSinRechazos : kConRechazos;
}

} // namespace importacion
