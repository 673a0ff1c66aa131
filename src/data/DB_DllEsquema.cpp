// Schema checks of DB_Dll: tables, columns, adding a column.

#include "data/DB_Dll.h"

#include "data/DB_DllPrivado.h"

#include "platform/ui/ErrorSteps.h"
#include "platform/variant/Conversions.h"

namespace {

// Null or Empty never match; both sides are trimmed and compared ignoring case, so " Clientes "
// matches "clientes".
bool MismoNombre(const vb::Variant& valor, const QString& nombre)
{
    if (valor.isNull() || valor.isEmpty())
        return false;
    return vb::CStr(valor).trimmed().compare(nombre.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

bool DB_Dll::ExisteTablaDB(const QString& Tabla)
{
    bool existe = false;
    ado::RecordsetPtr rs;
    // Any failing step goes to the error dialog under the name "VerificaCampos", and its answer
    // code goes back to ErrorSteps.
    ui::ErrorSteps proc([this](const vb::VbError& e, std::size_t) {
        return TratamientoErrores(e, std::nullopt, QStringLiteral("VerificaCampos"));
    });
    proc.step([&] { rs = gCnn()->OpenSchema(ado::adSchemaTables); }).step([&] {
        // A table list with no rows leaves existe false.
        if (rs->BOF() && rs->EOF_())
            return;
        while (!rs->EOF_()) {
            // The scan stops at the first match.
            if (MismoNombre((*rs)["TABLE_NAME"].Value(), Tabla)) {
                existe = true;
                return;
            }
            rs->MoveNext();
        }
    });
    proc.run();
    return existe;
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo)
{
    // On Oracle every column counts as present.
    if (data::Contiene(gProveedor, QStringLiteral("ORACLE")))
        return true;
    bool existe = false;
    ado::RecordsetPtr rs;
    ui::ErrorSteps proc([this](const vb::VbError& e, std::size_t) {
        return TratamientoErrores(e, std::nullopt, QStringLiteral("VerificaCampos"));
    });
    // The columns of the one table of the run's database; the engine
    // answers that much rather than every column of every table.
    proc.step([&] {
            // The restrictions are catalog gDBName, any schema, and table Tabla.
            rs = gCnn()->OpenSchema(ado::adSchemaColumns, {vb::Variant(gDBName), vb::Variant(), vb::Variant(Tabla)});
        })
        .step([&] {
            while (!rs->EOF_()) {
                if (MismoNombre((*rs)["COLUMN_NAME"].Value(), Campo)) {
                    existe = true;
                    return;
                }
                rs->MoveNext();
            }
        });
    proc.run();
    return existe;
}

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                      const std::optional<vb::Variant>& ValorDefault)
{
    QString sentencia;
    ui::ErrorSteps proc([this](const vb::VbError& e, std::size_t) {
        return TratamientoErrores(e, std::nullopt, QStringLiteral("errAddField"));
    });
    proc.step([&] {
            // For table "Cli", column "Alta", type "datetime", not nullable, default "getdate()",
            // this gives "ALTER TABLE dbo.Cli ADD Alta datetime Not Null  CONSTRAINT DF_Cli_Alta
            // DEFAULT (getdate())"; the names are trimmed only in the constraint name.
            const QString nulos = PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null ");
            const QString porDefecto = ValorDefault
                ? QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + QLatin1Char('_') + Campo.trimmed()
                    + QStringLiteral(" DEFAULT (") + vb::CStr(*ValorDefault) + QLatin1Char(')')
                : QString();
            sentencia = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo + QLatin1Char(' ')
                + Tipo + nulos + porDefecto;
        })
        .step([&] { EjecutaConsultaSQL(sentencia); });
    proc.run();
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                        bool PermiteNulos, const std::optional<vb::Variant>& ValorDefault)
{
    // The column is looked up only when the table exists, and added only when it is missing and
    // Agregar is set; on Oracle ExisteCampoDB answers true, so nothing is ever added there.
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    // The result is true in every case, so callers cannot tell from it whether a column was added.
    return true;
}
