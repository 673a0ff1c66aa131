/*
 * Imports one file at a time by its layout. Each record becomes one INSERT per table, run in its
 * own nested transaction inside a group transaction. The group is committed every
 * kRegistrosPorGrupo records or after kMilisegundosPorGrupo milliseconds. A record refused for its
 * data is counted and kept as a Rechazo; any other failure goes to the observer, which may retry,
 * skip or stop. A failed group commit takes back its records' counts, and a lost connection sets
 * parada_, which stops the run.
 */
#include "import/Importacion.h"

#include "import/LecturaImportacion.h"
#include "platform/ado/Recordset.h"
#include "platform/engine/ConnectionLoss.h"
#include "platform/engine/DatabaseFileErrors.h"
#include "platform/ui/ErrorSteps.h"

#include <iterator>
#include <memory>

namespace importacion {

namespace {

constexpr long kEjecutarSinFilas = 128; // adExecuteNoRecords

// The database's own refusals of a record's values: a duplicate key, Null
// into a column that takes none, a text too long, a failed check, a value
// of the wrong type or out of range. Any other failure is not the record's.
bool ErrorDeLosDatos(long nativo)
{
    // Only a statement failing with one of these codes is blamed on the record; Procesar then
    // refuses it without asking the observer.
    switch (nativo) {
    case 2627:
    case 2601:
    case 515:
    case 8152:
    case 547:
    case 220:
    case 241:
    case 242:
    case 245:
    case 8114:
    case 8115: return true;
    default: return false;
    }
}

bool ClaveDuplicada(long nativo)
{
    return nativo == 2627 || nativo == 2601;
}

long Nativo(const ado::ConnectionPtr& conexion)
{
    const ado::Errors& errores = conexion->errors();
    // Only the first error in the connection's list is read; an empty list gives 0, which
    // ErrorDeLosDatos does not treat as the data's fault.
    return errores.Count() > 0 ? errores.Item(0).NativeError : 0;
}

QString Etiqueta(const Columna& c)
{
    // With no source fields the label is the column name alone; otherwise it is the fields
    // followed by the name in brackets.
    return c.campos.isEmpty() ? c.nombre : c.campos + QStringLiteral(" (") + c.nombre + QLatin1Char(')');
}

// A record's failure at one of its statements.
struct FalloSentencia {
    vb::VbError error;
    // Null when the failure was not at one of the INSERTs (a look-up, the schema read, BeginTrans
    // or CommitTrans), so it is never taken for the data's fault.
    const Tabla* tabla;
    long nativo;
};

} // namespace

QString Rechazo::Texto() const
{
    // Reads as file:line: field: reason, e.g. "NP.txt:12: campo 3: ...".
    return archivo + QLatin1Char(':') + QString::number(linea) + QStringLiteral(": ") + campo + QStringLiteral(": ")
        + razon;
}

// The schema and the look-ups use the same connection as the inserts.
Importacion::Importacion(ado::ConnectionPtr conexion, Observador& observador)
    : conexion_(conexion), observador_(observador), esquema_(conexion), busquedas_(conexion)
{
}

Importacion::~Importacion()
{
    try {
        // Commits any group still open when the object goes away; a failure is swallowed so the
        // destructor does not throw.
        CerrarGrupo();
    } catch (const vb::VbError&) {
        // The connection is gone: the open group is lost with it.
    }
}

bool Importacion::Importar(const Diseno& diseno, const QString& carpeta)
{
    // Once a group commit has met a lost connection or a database refusing writes, every later
    // file is skipped.
    if (!parada_.isEmpty())
        return false;
    const QString ruta = carpeta + diseno.archivo;
    const EstadoArchivo estado = ExaminarArchivo(ruta);
    if (estado.clase == EstadoArchivo::Inexistente) {
        observador_.ArchivoInexistente(ruta);
        // A missing or unreadable file is reported but returns true, so the caller goes on with
        // the next file.
        return true;
    }
    if (estado.clase == EstadoArchivo::Ilegible) {
        Ilegible(ruta, estado.razon);
        return true;
    }
    std::unique_ptr<FuenteRegistros> fuente;
    try {
        fuente = AbrirFuente(diseno.lectura, ruta);
    } catch (const vb::VbError& e) {
        Ilegible(ruta, e.Description());
        return true;
    }
    // Pushed before reading, so resultados_.back() is this file's result for the whole loop; a
    // file that never opens gets no entry.
    resultados_.push_back({diseno.archivo, 0, 0});
    busquedas_.Olvidar();
    bool seguir = true;
    Leido registro;
    while (seguir) {
        try {
            if (!fuente->Siguiente(registro))
                break;
        } catch (const vb::VbError& e) {
            // The records read so far stay; the rest of the file is lost.
            CerrarGrupo();
            Ilegible(ruta, e.Description());
            return true;
        }
        // The loop stops when Procesar says so, or when a group commit has set parada_ in the
        // meantime.
        seguir = Procesar(diseno, registro, resultados_.back()) && parada_.isEmpty();
        observador_.RegistroLeido();
    }
    CerrarGrupo();
    if (!parada_.isEmpty())
        seguir = false;
    // On a stop, the non-empty records not yet read are counted as not imported: a stop after
    // record 40 of 100 adds up to 60.
    if (!seguir)
        ContarRestantes(*fuente, resultados_.back());
    return seguir;
}

void Importacion::ContarRestantes(FuenteRegistros& fuente, ResultadoArchivo& resultado)
{
    Leido registro;
    try {
        // Empty lines are not counted, just as Procesar skips them without counting.
        while (fuente.Siguiente(registro))
            if (!registro.vacio)
                ++resultado.sinImportar;
    } catch (const vb::VbError&) {
        // The rest of the file cannot be read: what was counted stays.
    }
}

bool Importacion::FalloDeLaBase(const QString& descripcion)
{
    // Judged by the error's text: with the connection lost, or every write refused, no record
    // could go in, so the failure is not blamed on the record.
    return ado::isConnectionLossText(descripcion) || ado::refusesEveryWrite(descripcion);
}

void Importacion::Ilegible(const QString& ruta, const QString& razon)
{
    ++ilegibles_;
    observador_.ArchivoIlegible(ruta, razon);
}

void Importacion::Rechazar(Rechazo rechazo, ResultadoArchivo& resultado)
{
    ++resultado.rechazadas;
    rechazos_.push_back(std::move(rechazo));
}

bool Importacion::Armar(const Diseno& diseno, const QStringList& campos, std::vector<QString>& sentencias,
                        std::vector<const Tabla*>& tablas, Rechazo& rechazo, std::vector<Rechazo>& avisos)
{
    // A table whose usar predicate says no gives no row: an NP.txt attachment slot with a blank
    // path is left out.
    for (const Tabla& tabla : diseno.tablas) {
        if (tabla.usar && !tabla.usar(campos))
            continue;
        const Destino& destino = DestinoDe(tabla);
        QString sentencia = destino.inicio;
        std::vector<std::pair<QString, QString>> valores;
        for (std::size_t i = 0; i < tabla.columnas.size(); ++i) {
            const Columna& c = tabla.columnas[i];
            // destino.columnas is built in the order of tabla.columnas, so index i pairs a layout
            // column with its schema information.
            const Literal l = LiteralColumna(*destino.columnas[i], c.valor(campos, busquedas_));
            // Missing look-up values are taken after each column, even when the record is then
            // refused, so they never land on a later column; they are warnings, not refusals.
            for (QString& falta : busquedas_.TomarFaltantes())
                avisos.push_back({rechazo.archivo, rechazo.linea, Etiqueta(c), std::move(falta)});
            if (!l.aceptado()) {
                rechazo.campo = Etiqueta(c);
                rechazo.razon = l.razon;
                return false;
            }
            if (i > 0)
                sentencia += QLatin1Char(',');
            sentencia += l.sql;
            // Only tables without a key collect column and literal pairs, for the duplicate check
            // below.
            if (tabla.sinClave)
                valores.emplace_back(c.nombre, l.sql);
        }
        // The check runs while the statements are being built, before anything of the record is
        // written, so a duplicate refuses the whole record.
        if (tabla.sinClave && Existe(tabla.nombre, valores)) {
            rechazo.campo = tabla.nombre;
            rechazo.razon = QStringLiteral("registro duplicado: la tabla ya tiene una fila igual");
            return false;
        }
        // The closing parenthesis pairs with the "VALUES (" of the cached head.
        sentencias.push_back(sentencia + QLatin1Char(')'));
        tablas.push_back(&tabla);
    }
    return true;
}

const Importacion::Destino& Importacion::DestinoDe(const Tabla& tabla)
{
    // Keyed by the Tabla's address, so a layout must outlive the Importacion; the layouts shown
    // are function-local statics.
    auto hallado = destinos_.find(&tabla);
    if (hallado == destinos_.end()) {
        Destino d;
        QStringList nombres;
        for (const Columna& c : tabla.columnas) {
            // A column list that cannot be read raises here, inside Procesar's try, so the record
            // goes to the observer with no table named.
            d.columnas.push_back(&esquema_.Columna(tabla.nombre, c.nombre));
            nombres << c.nombre;
        }
        d.inicio = QStringLiteral("INSERT INTO ") + tabla.nombre + QStringLiteral(" (") + nombres.join(QLatin1Char(','))
            + QStringLiteral(") VALUES (");
        hallado = destinos_.emplace(&tabla, std::move(d)).first;
    }
    return hallado->second;
}

bool Importacion::Existe(const QString& tabla, const std::vector<std::pair<QString, QString>>& valores)
{
    QStringList condiciones;
    for (const auto& [columna, literal] : valores)
        condiciones << (literal == QLatin1String("Null") ? columna + QStringLiteral(" IS NULL")
                                                         : columna + QStringLiteral(" = ") + literal);
    const ado::RecordsetPtr rs
        = conexion_->Execute(QStringLiteral("SELECT TOP 1 1 FROM ") + tabla + QStringLiteral(" WHERE ")
                             + condiciones.join(QStringLiteral(" AND ")));
    // A closed recordset counts as no row.
    const bool hay = rs->State() != ado::adStateClosed && !rs->EOF_();
    if (rs->State() != ado::adStateClosed)
        rs->Close();
    return hay;
}

bool Importacion::Procesar(const Diseno& diseno, const Leido& registro, ResultadoArchivo& resultado)
{
    if (registro.vacio)
        return true;
    // A refusal made by the reader (a NUL, an open quote) is already in the Rechazo.
    Rechazo rechazo{diseno.archivo, registro.linea, registro.campo, registro.razon};
    if (!registro.razon.isEmpty()) {
        Rechazar(std::move(rechazo), resultado);
        return true;
    }
    // Too few fields are refused before anything is built: 15 fields where 20 are needed give
    // "campo 15".
    if (registro.campos.size() < diseno.campos) {
        rechazo.campo = QStringLiteral("campo %1").arg(registro.campos.size());
        rechazo.razon = QStringLiteral("faltan campos: la línea tiene %1 y se necesitan %2")
                            .arg(registro.campos.size())
                            .arg(diseno.campos);
        Rechazar(std::move(rechazo), resultado);
        return true;
    }
    // Loops only on a retry; each pass builds the statements again, so the look-ups run again.
    for (;;) {
        std::unique_ptr<FalloSentencia> fallo;
        bool enPunto = false;
        try {
            std::vector<QString> sentencias;
            std::vector<const Tabla*> tablas;
            std::vector<Rechazo> avisos;
            if (!Armar(diseno, registro.campos, sentencias, tablas, rechazo, avisos)) {
                Rechazar(std::move(rechazo), resultado);
                return true;
            }
            // The group opens only when a record is ready to write, so refused records never open
            // one.
            AbrirGrupo();
            // The inner transaction lets one record's rows be undone without losing the group's
            // earlier records.
            conexion_->BeginTrans();
            enPunto = true;
            for (std::size_t i = 0; i < sentencias.size(); ++i) {
                try {
                    conexion_->Execute(sentencias[i], nullptr, kEjecutarSinFilas);
                } catch (const vb::VbError& e) {
                    fallo = std::make_unique<FalloSentencia>(FalloSentencia{e, tablas[i], Nativo(conexion_)});
                    // The first failed INSERT stops the rest; the rows this record already wrote
                    // are undone by the rollback below.
                    break;
                }
            }
            if (!fallo) {
                conexion_->CommitTrans();
                enPunto = false;
                ++resultado.guardadas;
                // The look-ups' warnings are kept only for records that were stored.
                std::move(avisos.begin(), avisos.end(), std::back_inserter(avisos_));
                enGrupo_.push_back({&resultado, registro.linea, diseno.archivo});
                // The group closes at the record count or the time limit, whichever comes first;
                // the clock started when the group opened.
                if (enGrupo_.size() >= std::size_t(kRegistrosPorGrupo)
                    || relojGrupo_.elapsed() >= kMilisegundosPorGrupo)
                    CerrarGrupo();
                return true;
            }
            // Cleared before the rollback so that, if it throws, the catch does not roll back a
            // second time.
            enPunto = false;
            conexion_->RollbackTrans();
        } catch (const vb::VbError& e) {
            // A look-up, the savepoint or its end failed.
            if (enPunto) {
                try {
                    conexion_->RollbackTrans();
                } catch (const vb::VbError&) {
                }
            }
            // Having no table, this failure always goes to the observer.
            fallo = std::make_unique<FalloSentencia>(FalloSentencia{e, nullptr, Nativo(conexion_)});
        }
        rechazo.campo = fallo->tabla ? fallo->tabla->nombre : QStringLiteral("registro");
        rechazo.razon = fallo->error.Description();
        // A data error is refused without asking; a duplicate key is reported on the table's first
        // column with a plainer reason.
        if (fallo->tabla && ErrorDeLosDatos(fallo->nativo)) {
            if (ClaveDuplicada(fallo->nativo)) {
                const Columna& clave = fallo->tabla->columnas.front();
                rechazo.campo = Etiqueta(clave);
                rechazo.razon = QStringLiteral("clave duplicada: %1 ya tiene esa clave").arg(fallo->tabla->nombre);
            }
            Rechazar(std::move(rechazo), resultado);
            return true;
        }
        // Retry repeats the whole record and Next refuses it and goes on; any other answer refuses
        // it and stops the file, unless the database itself has failed.
        const int respuesta = observador_.ErrorRegistro(fallo->error, rechazo);
        if (respuesta == ui::ErrRetry)
            continue;
        // Stopped at this record for a reason not its own: it is not refused.
        if (respuesta != ui::ErrNext && FalloDeLaBase(fallo->error.Description())) {
            // Counted as not imported rather than refused, so a later run can store it.
            ++resultado.sinImportar;
            return false;
        }
        Rechazar(std::move(rechazo), resultado);
        return respuesta == ui::ErrNext;
    }
}

void Importacion::AbrirGrupo()
{
    // Only one group at a time; each record's own BeginTrans nests inside it.
    if (grupoAbierto_)
        return;
    conexion_->BeginTrans();
    grupoAbierto_ = true;
    // Starts the list empty, because a failed commit at close walks this group's entries.
    enGrupo_.clear();
    relojGrupo_.start();
}

void Importacion::CerrarGrupo()
{
    if (!grupoAbierto_)
        return;
    // Cleared before committing, so a later call never tries to commit the same group again.
    grupoAbierto_ = false;
    try {
        conexion_->CommitTrans();
    } catch (const vb::VbError& e) {
        // The group could not be written: its records were not stored after
        // all, and each is reported so.
        try {
            conexion_->RollbackTrans();
        } catch (const vb::VbError&) {
        }
        for (const Guardado& g : enGrupo_) {
            // Each record of the group was counted as stored at its own commit; that count is
            // taken back here.
            --g.resultado->guardadas;
            // Undone with the connection or refused by the database as a
            // whole: not imported, and a run again stores them.
            if (FalloDeLaBase(e.Description())) {
                // Sets the stop that Importar checks; it ends this file and skips every later one.
                parada_ = e.Description();
                ++g.resultado->sinImportar;
                continue;
            }
            Rechazar(
                {g.archivo, g.linea, QStringLiteral("registro"), QStringLiteral("no se guardó: ") + e.Description()},
                *g.resultado);
        }
    }
    enGrupo_.clear();
}

} // namespace importacion
