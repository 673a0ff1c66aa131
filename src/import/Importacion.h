#pragma once

#include "import/BusquedasImportacion.h"
#include "import/ColumnasImportacion.h"
#include "import/FuenteRegistros.h"
#include "platform/ado/Connection.h"
#include "platform/variant/VbError.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <unordered_map>
#include <vector>

// The import of one text file into its tables, shared by the import window
// and the unattended command. Every record of the file is either stored
// whole (all the rows of its layout) or refused and reported with its file,
// line, field and reason; nothing of a refused record stays.
//
// Records are stored in groups: one transaction holds some hundreds of
// records (or half a second of work), and each record runs in its own
// savepoint inside it, so a refused record is undone alone. A run that dies
// loses at most the open group, and running the file again stores exactly
// what is missing: the rest is refused as duplicate.
namespace importacion {

// One refused record, or a warning on a stored one.
struct Rechazo {
    QString archivo;
    long linea = 0;
    QString campo; // "campo 19 (Codigo)", or the table for a database failure
    QString razon;
    // "FILE:LINE: FIELD: REASON"
    QString Texto() const;
};

// The count of one file.
struct ResultadoArchivo {
    QString archivo;
    long guardadas = 0;
    long rechazadas = 0;
    // Records not stored because the run stopped (the connection was lost,
    // the database refused every write, the file was aborted): the one it
    // stopped at, those of the group the stop undid and the rest of the
    // file. None was refused for itself: a run again stores them.
    long sinImportar = 0;
};

using Valor = std::function<QString(const QStringList& campos, Busquedas& busquedas)>;

// One column of a layout: its name, the fields it reads (for the report)
// and how the record gives its value.
struct Columna {
    QString nombre;
    QString campos; // "campo 3", "campos 1 y 2", "" for a fixed value
    Valor valor;
};

// One INSERT of a record.
struct Tabla {
    QString nombre;
    std::vector<Columna> columnas;
    // Whether the record writes this row (null: always).
    std::function<bool(const QStringList&)> usar;
    // A table without a key: a row equal in every column to one stored is
    // a duplicate.
    bool sinClave = false;
};

// How a file is read and stored.
struct Diseno {
    QString archivo;
    Lectura lectura = Lectura::Lineas;
    int campos = 0; // the fields a record needs
    std::vector<Tabla> tablas;
};

// What the import asks of whoever runs it.
class Observador {
public:
    virtual ~Observador() = default;
    // The file does not exist; it is skipped.
    virtual void ArchivoInexistente(const QString& ruta) = 0;
    // The file is there but cannot be read (a folder, a FIFO, a dangling
    // link, no permission, a failing disk); it is skipped, or the rest of it
    // when reading failed half way.
    virtual void ArchivoIlegible(const QString& ruta, const QString& razon) = 0;
    // The database could not store a record (or answer its look-ups) for a
    // reason not in the record itself: 3 abort this file, 4 retry the
    // record, 5 refuse it and go on.
    virtual int ErrorRegistro(const vb::VbError& error, const Rechazo& rechazo) = 0;
    // A record was read and dealt with (stored, refused or blank).
    virtual void RegistroLeido() { }
};

class Importacion {
public:
    Importacion(ado::ConnectionPtr conexion, Observador& observador);
    ~Importacion();
    Importacion(const Importacion&) = delete;
    Importacion& operator=(const Importacion&) = delete;

    // Imports the layout's file of the folder (which ends with its
    // separator). False when an abort answer ended it early; the records
    // stored before stay.
    bool Importar(const Diseno& diseno, const QString& carpeta);

    // Commits the open group now, so that the window can let other work run
    // on the connection between two records without it joining the group.
    void Confirmar() { CerrarGrupo(); }

    const std::vector<ResultadoArchivo>& Resultados() const { return resultados_; }
    const std::vector<Rechazo>& Rechazos() const { return rechazos_; }
    // Stored records with a look-up that found nothing: its column was
    // stored empty.
    const std::vector<Rechazo>& Avisos() const { return avisos_; }
    // The files that were there but could not be read (whole or in part).
    long ArchivosIlegibles() const { return ilegibles_; }

    // Whether a failure is the database's as a whole, not a record's: the
    // connection is lost, the disk is full, the file cannot be written or
    // is damaged. Every record after it would fail the same way.
    static bool FalloDeLaBase(const QString& descripcion);

    // Why the run stopped on its own: a group could not be committed for a
    // failure of the database as a whole (see FalloDeLaBase). Empty while it
    // goes on; once set, Importar reads no further record.
    const QString& Parada() const { return parada_; }

    // Records per group and the longest a group stays open.
    static constexpr long kRegistrosPorGrupo = 500;
    static constexpr qint64 kMilisegundosPorGrupo = 500;

private:
    void Ilegible(const QString& ruta, const QString& razon);
    // False when the answer was abort.
    bool Procesar(const Diseno& diseno, const Leido& registro, ResultadoArchivo& resultado);
    // The statements of a record, or the refusal of one of its values.
    bool Armar(const Diseno& diseno, const QStringList& campos, std::vector<QString>& sentencias,
               std::vector<const Tabla*>& tablas, Rechazo& rechazo, std::vector<Rechazo>& avisos);
    bool Existe(const QString& tabla, const std::vector<std::pair<QString, QString>>& valores);
    void Rechazar(Rechazo rechazo, ResultadoArchivo& resultado);
    void AbrirGrupo();
    void CerrarGrupo();
    // After an abort: the records left in the file, counted as not imported.
    void ContarRestantes(FuenteRegistros& fuente, ResultadoArchivo& resultado);

    // What a layout table's INSERT needs of the database, read once: its
    // columns in the layout's order and the statement up to its values.
    struct Destino {
        std::vector<const InfoColumna*> columnas;
        QString inicio; // "INSERT INTO t (a,b) VALUES ("
    };
    const Destino& DestinoDe(const Tabla& tabla);

    ado::ConnectionPtr conexion_;
    Observador& observador_;
    std::unordered_map<const Tabla*, Destino> destinos_;
    EsquemaImportacion esquema_;
    Busquedas busquedas_;
    std::vector<ResultadoArchivo> resultados_;
    std::vector<Rechazo> rechazos_;
    std::vector<Rechazo> avisos_;
    long ilegibles_ = 0;
    // The records stored in the open group.
    struct Guardado {
        ResultadoArchivo* resultado;
        long linea;
        QString archivo;
    };
    QString parada_;
    bool grupoAbierto_ = false;
    std::vector<Guardado> enGrupo_;
    QElapsedTimer relojGrupo_;
};

} // namespace importacion
