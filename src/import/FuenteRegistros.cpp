/*
 * Turns an import file into Leido records. AbrirFuente picks a line reader or a value reader by
 * the layout's Lectura, and each Siguiente fills the caller's Leido afresh. Blank lines come back
 * marked vacio and are not split. A record with a NUL in a field, or a value whose quotes never
 * close, comes back with the field and the reason, so the import refuses it instead of storing it.
 */
#include "import/FuenteRegistros.h"

#include "import/LecturaImportacion.h"

namespace importacion {

namespace {

QString NombreCampo(qsizetype n)
{
    return QStringLiteral("campo %1").arg(n);
}

// A NUL character ends a text for the database's client: what follows it
// would be lost, so the record is refused on it.
void VerNulos(Leido& registro)
{
    // Stops at the first field holding a NUL; fields are numbered from 0, so a NUL in the third
    // field gives "campo 2".
    for (qsizetype i = 0; i < registro.campos.size(); ++i) {
        if (registro.campos.at(i).contains(QChar(0))) {
            registro.campo = NombreCampo(i);
            registro.razon = QStringLiteral("tiene un carácter nulo (código 0), que no se puede guardar");
            return;
        }
    }
}

class FuenteLineas : public FuenteRegistros {
public:
    FuenteLineas(const QString& ruta, FinRegistro fin, bool separaTab) : lector_(ruta, fin, separaTab) { }
    bool Siguiente(Leido& registro) override
    {
        Registro r;
        if (!lector_.Siguiente(r))
            return false;
        // Reset, so no field, reason or flag of the previous record survives into this one.
        registro = Leido{};
        registro.linea = r.linea;
        // A line of only blanks counts as empty and gets no fields.
        registro.vacio = r.texto.trimmed().isEmpty();
        if (!registro.vacio) {
            registro.campos = Campos(r.texto);
            VerNulos(registro);
        }
        return true;
    }

private:
    LectorRegistros lector_;
};

class FuenteValores : public FuenteRegistros {
public:
    explicit FuenteValores(const QString& ruta) : lector_(ruta) { }
    bool Siguiente(Leido& registro) override
    {
        // The end of the file before a record's first value ends the source; if it comes after one
        // or two values, the short record is kept, and the import refuses it for missing fields.
        if (lector_.FinArchivo())
            return false;
        registro = Leido{};
        registro.linea = lector_.Linea();
        for (int i = 0; i < 3 && !lector_.FinArchivo(); ++i) {
            const std::optional<QString> valor = lector_.Siguiente();
            if (!valor) {
                // The record is reported at the line the reader gives for the opening quote, not
                // where reading stopped.
                registro.linea = lector_.LineaComillas();
                registro.campo = NombreCampo(i);
                registro.razon = QStringLiteral(
                    "comillas sin cerrar: el valor abre comillas que no se cierran hasta el final del archivo");
                return true;
            }
            registro.campos << *valor;
        }
        VerNulos(registro);
        return true;
    }

private:
    LectorValores lector_;
};

} // namespace

std::unique_ptr<FuenteRegistros> AbrirFuente(Lectura lectura, const QString& ruta)
{
    switch (lectura) {
    case Lectura::TresValores: return std::make_unique<FuenteValores>(ruta);
    case Lectura::LineasYTabs: return std::make_unique<FuenteLineas>(ruta, FinRegistro::CualquierFin, true);
    case Lectura::LineasHastaCr: return std::make_unique<FuenteLineas>(ruta, FinRegistro::RetornoDeCarro, false);
    case Lectura::Lineas: break;
    }
    // Lineas, and any value the switch does not handle, reads one record per line with any line
    // end and no splitting at TABs.
    return std::make_unique<FuenteLineas>(ruta, FinRegistro::CualquierFin, false);
}

} // namespace importacion
