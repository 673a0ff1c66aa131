/*
 * Writes the text of form boxes into recordset fields according to each column's type, reads
 * yes/no text, and turns failed saves into operator messages. AsignarCampo strips brackets from
 * the column name, looks up the field, and picks a conversion from the field's ADO type. Its
 * non-text branches read the text through the run's util and database helpers. ErrorGrabacion
 * checks the VbError number first and then the first provider error on the connection. It clears
 * the connection's errors only when it showed one of its own messages, so the general dialog path
 * leaves them in place.
 */
#include "data/GrabacionRegistros.h"

#include "data/AdoTipos.h"
#include "data/DB_Dll.h"

#include "platform/ui/Dialogs.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"

#include <QFile>
#include <array>

void AsignarCampo(ado::Recordset& Rs, const QString& Campo, const QString& Valor)
{
    // The copy lets a constant name go through the overload that strips brackets in place, and the
    // caller's string is untouched.
    QString copia = Campo;
    AsignarCampo(Rs, copia, Valor);
}

void AsignarCampo(ado::Recordset& Rs, QString& Campo, const QString& Valor)
{
    // The brackets are removed because the field is looked up by its bare name: "[Nombre Cliente]"
    // becomes "Nombre Cliente".
    Campo.remove(QLatin1Char('['));
    Campo.remove(QLatin1Char(']'));
    ado::Field campo = Rs[Campo];
    const vb::Variant tipo(static_cast<int>(campo.Type()));
    const toolkit::Util& util = gUtil();

    if (data::EsTipoTexto(tipo)) {
        const long largo = campo.DefinedSize();
        // Columns wider than 29 characters only lose their outer blanks. Narrower ones go through
        // AjustarTexto with the column's defined size, so a 10-wide column gets the text fitted to
        // 10.
        if (largo > 29)
            campo.setValue(vb::Variant(Valor.trimmed()));
        else
            campo.setValue(vb::Variant(util.AjustarTexto(Valor, static_cast<int>(largo))));
        // The value is read back after the write, and anything blank once trimmed is stored as
        // Null, so both " " and "" end as Null.
        if (util.NuloATexto(campo.Value()).trimmed().isEmpty())
            campo.setValue(vb::Variant::null());
    } else if (data::EsTipoNumerico(tipo)) {
        // The number written as the SQL literal would write it, handed over as
        // a number so no regional reading of "." can change it.
        // A whole number goes as it is: neither an amount nor a double has
        // room for a bigint's last digits.
        bool entero = false;
        // For example, " 42 " parses as 42 and goes over as a 64-bit integer, while "3.5" fails
        // the parse and takes the literal path below.
        const qlonglong n = Valor.trimmed().toLongLong(&entero);
        if (entero) {
            campo.setValue(vb::Variant(static_cast<std::int64_t>(n)));
        } else {
            // SQLValue with "@" gives the number as an SQL literal, and Val then reads that
            // literal back as a number.
            const QString literal = vb::CStr(gBaseDatos().SQLValue(vb::Variant(Valor), QStringLiteral("@")));
            campo.setValue(vb::Variant(vb::Val(literal)));
        }
    } else if (data::EsTipoBooleano(tipo)) {
        campo.setValue(vb::Variant(TextoBooleano(Valor)));
    } else if (data::EsTipoMoneda(tipo)) {
        campo.setValue(vb::Variant(util.TextoANumero(Valor)));
    } else if (data::EsTipoFecha(tipo)) {
        const vb::Variant texto(Valor);
        // Text that is not a date stores Null instead of raising.
        campo.setValue(vb::IsDate(texto) ? vb::Variant(vb::CDate(texto)) : vb::Variant::null());
    } else {
        campo.setValue(vb::Variant(Valor));
    }
}

bool TextoBooleano(const QString& Texto)
{
    // Each word is compared whole after upper-casing, so "no" and "n" are false but " no" or
    // "nope" are true.
    static const std::array<QString, 5> falsos{QStringLiteral("FALSE"), QStringLiteral("FALSO"), QStringLiteral("0"),
                                               QStringLiteral("NO"), QStringLiteral("N")};
    const QString mayusculas = Texto.toUpper();
    for (const QString& f : falsos) {
        if (mayusculas == f)
            return false;
    }
    return true;
}

std::int16_t ErrorGrabacion(const vb::VbError& Error, const QString& Campo)
{
    return ErrorGrabacion(Error, Campo, gBaseDatos());
}

std::int16_t ErrorGrabacion(const vb::VbError& Error, const QString& Campo, DB_Dll& db)
{
    const QString dosLineas = QStringLiteral("\r\n\r\n");
    const QString conversion = QStringLiteral("Verifique las siguientes opciones: ") + dosLineas
        + QStringLiteral("1) Ha ingresado letras donde debe ingresar numeros") + dosLineas
        + QStringLiteral("2) Debe ingresar una fecha y el formato es incorrecto") + dosLineas
        + QStringLiteral("En el campo: ") + Campo;
    const int critico = ui::vbCritical | ui::vbOKOnly;
    // This number is checked before the provider errors, so it always gets the conversion message
    // and leaves the connection's errors as they are.
    if (Error.Number() == 3421) {
        ui::MsgBox(conversion, critico, QStringLiteral("Error en conversion de datos"));
        return 0;
    }
    // Only the first provider error decides the message; the rest of the collection is not read.
    ado::Errors& errores = db.gCnn()->errors();
    if (errores.Count() > 0) {
        const ado::Error primero = errores.Item(0);
        const QString descripcion = QStringLiteral("Descripcion del Error: ") + QString::number(primero.NativeError)
            + QStringLiteral(" - ") + primero.Description;
        bool mostrado = true;
        switch (primero.NativeError) {
        case 1010: ui::MsgBox(conversion, critico, QStringLiteral("Error en conversion de datos ")); break;
        case 515:
            ui::MsgBox(descripcion, critico, QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO"));
            break;
        case 2601: // a unique index's duplicate, said as a key's (the import counts both alike)
        case 2627:
            ui::MsgBox(descripcion + dosLineas
                           + QStringLiteral("La grabacion se ha cancelado... Cambie el campo principal e intente "
                                            "grabar nuevamente"),
                       critico, QStringLiteral("Clave Duplicada"));
            break;
        // Any other native error falls through to the general dialog, with the collection left
        // uncleared.
        default: mostrado = false;
        }
        if (mostrado) {
            // The collection is cleared after a message was shown, so whatever reads the
            // connection next does not see the same error again.
            errores.Clear();
            return 0;
        }
    }
    const int respuesta = gUtil().DialogoError(Error, std::nullopt, QStringLiteral("Actualizar Datos"));
    // Only the answers 3, 4 and 5 are passed back; any other answer from DialogoError gives 0, the
    // same result as a message shown above.
    return (respuesta == 3 || respuesta == 4 || respuesta == 5) ? static_cast<std::int16_t>(respuesta) : 0;
}

bool ExisteArchivo(const QString& Archivo)
{
    QFile archivo(Archivo);
    // Existence is judged by opening the file for reading, so a file that exists but cannot be
    // read counts as missing. The file is closed when archivo goes out of scope.
    return archivo.open(QIODevice::ReadOnly);
}
