/*
 * Builds and checks customer and supplier account codes from the level layout of the chart of
 * accounts. Each of the first three public routines reloads DigitosNivel and FinNivel through
 * refrescarNiveles, and every public routine works inside an ErrorSteps run whose trap shows the
 * error dialog with the routine's name. UltimoClienteProveedor combines largoCodigoCompleto, the
 * highest existing code under a title and siguienteNumero. Rangos_Adicionales builds an SQL
 * condition from the additional-data code ranges.
 */
#include "forms/companies/ReglasCodigoCuenta.h"

#include "comun/Configuracion.h"
#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "toolkit/AvisoPerdidaConexion.h"
#include "toolkit/Globales.h"

namespace {

ui::ErrorSteps::Trap trampa(const QString& rutina)
{
    // The routine's name is copied into the trap so the dialog can show it after this call
    // returns.
    return [rutina](const vb::VbError& e, std::size_t) { return gUtil().DialogoError(e, std::nullopt, rutina); };
}

void refrescarNiveles()
{
    LeerDigitosYNivelesCuenta();
}

// Length of a full account code: the end of the last level in use before the
// first level from 3 on that has no digits.
int largoCodigoCompleto()
{
    // With level 1 or 2 empty there is no full length, and UltimoClienteProveedor then raises an
    // error for any nonempty title.
    if (DigitosNivel[1] == 0 || DigitosNivel[2] == 0)
        return 0;
    // Example: digit counts 2, 2, 3 and 0 on level 4 give FinNivel[3]; levels 5 and 6 are then
    // ignored even if they have digits.
    for (int k = 3; k <= 6; ++k)
        if (DigitosNivel[k] == 0)
            return FinNivel[k - 1];
    return FinNivel[6];
}

// The leading digits of the text plus one, as digits ("0" and no digits give
// "1"). Worked on the digits themselves, so a long number neither overflows
// nor loses its last digits.
QString siguienteNumero(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto) {
        // isDigit also accepts digits of other scripts, and the second test keeps only ASCII 0 to
        // 9; the scan stops at the first other character, so "12A7" reads as "12".
        if (!c.isDigit() || c.unicode() > '9')
            break;
        digitos += c;
    }
    while (digitos.size() > 1 && digitos.front() == QLatin1Char('0'))
        digitos.remove(0, 1);
    if (digitos.isEmpty())
        digitos = QStringLiteral("0");
    // Carry from the right: "0099" becomes "99" and then "100"; "" and "0" give "1"; "9" gives
    // "10" through the extra leading 1.
    int i = digitos.size() - 1;
    for (; i >= 0; --i) {
        if (digitos[i] == QLatin1Char('9')) {
            digitos[i] = QLatin1Char('0');
        } else {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            break;
        }
    }
    if (i < 0)
        digitos.prepend(QLatin1Char('1'));
    return digitos;
}

QString texto(const ado::RecordsetPtr& rs, const QString& columna)
{
    return gUtil().NuloATexto(rs->fields().Item(columna)).trimmed();
}

} // namespace

QString UltimoClienteProveedor(const QString& Titulo, bool pClientes)
{
    QString resultado;
    int t = 0;
    int largo = 0;
    QString ultimo;
    ado::RecordsetPtr rs;
    ui::ErrorSteps proc(trampa(QStringLiteral("UltimoClienteProveedor")));
    proc.step([&] { refrescarNiveles(); });
    // Levels read in part, with the connection lost and told, would make
    // a code of the wrong length: no code is proposed.
    proc.step([&] {
        if (toolkit::ConexionPerdidaEnAccion())
            ui::ExitProcedure();
    });
    proc.step([&] {
        // Length of the trimmed title, while the title itself goes untrimmed into the LIKE and
        // into the result.
        t = static_cast<int>(Titulo.trimmed().size());
        largo = largoCodigoCompleto();
    });
    proc.step([&] {
        const QString vista = pClientes ? QStringLiteral("VT_CLIENTES") : QStringLiteral("VT_PROVEEDORES");
        // Descending order puts the highest code, compared as text, first; only that row is read.
        gBaseDatos().AbrirRecordset(QStringLiteral("SELECT CODIGO,RAZON_SOCIAL FROM ") + vista
                                        + QStringLiteral(" WHERE CODIGO LIKE '") + data::DuplicarComillas(Titulo)
                                        + QStringLiteral("%' ORDER BY CODIGO DESC"),
                                    rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    });
    proc.step([&] {
        if (rs->EOF_())
            ultimo = QStringLiteral("1");
        else
            ultimo = texto(rs, QStringLiteral("CODIGO")).mid(t);
    });
    proc.step([&] {
        // Example: title "1101" (4 characters), full length 8 and last code "11010007": the tail
        // "0007" gives "8" and the result "11010008". A number with more digits than the room is
        // not cut, so the code comes out longer.
        const int ceros = largo - t;
        // A title longer than a full code raises an error that goes to the dialog.
        if (ceros < 0)
            throw vb::invalidProcedureCall();
        const QString numero = siguienteNumero(ultimo);
        resultado
            = Titulo + QString(std::max<int>(0, ceros - static_cast<int>(numero.size())), QLatin1Char('0')) + numero;
    });
    proc.atExit([&] {
        if (rs)
            gBaseDatos().CierraRecordset(rs);
    });
    const ui::ErrorSteps::Outcome fin = proc.run();
    // An abort in the dialog, or the exit taken on a lost connection, gives empty text.
    if (fin.left || fin.exited)
        return {};
    return resultado;
}

bool LongitudCtaCli_Pro_Valida(const QString& Codigo)
{
    bool valida = false;
    ui::ErrorSteps proc(trampa(QStringLiteral("LongitudCtaCli_Pro_Valida")));
    proc.step([&] { refrescarNiveles(); });
    proc.step([&] {
        // The first level whose end equals the length decides; matching level 1 or 2 gives false,
        // and so does a length that ends no level.
        const int n = static_cast<int>(Codigo.trimmed().size());
        for (int k = 1; k <= 6; ++k) {
            if (n == FinNivel[k]) {
                valida = k >= 3;
                return;
            }
        }
    });
    if (proc.run().left)
        return false;
    return valida;
}

void DisplayErrorLongitud(const QString& Titulo, bool pClientes)
{
    ui::ErrorSteps proc(trampa(QStringLiteral("DisplayErrorLongitud")));
    int t = 0;
    int d = 0;
    proc.step([&] { refrescarNiveles(); });
    proc.step([&] {
        // Here the title is measured untrimmed.
        t = static_cast<int>(Titulo.size());
        // d is the digit count of the level after the one the title ends; with level 1 or 2 empty,
        // or a title ending no level from 3 to 6, it stays 0.
        if (DigitosNivel[1] == 0 || DigitosNivel[2] == 0)
            d = 0;
        else if (t == FinNivel[3])
            d = DigitosNivel[4];
        else if (t == FinNivel[4])
            d = DigitosNivel[5];
        else if (t == FinNivel[5])
            d = DigitosNivel[6];
        else if (t == FinNivel[6]) {
            ui::MsgBox(QStringLiteral("No hay niveles Inferiores Disponibles para cuenta imputables!!!"),
                       ui::vbCritical, QStringLiteral("DisplayErrorLongitud"));
            ui::ExitProcedure();
        }
    });
    proc.step([&] {
        const QString singular = pClientes ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
        const QString plural = pClientes ? QStringLiteral("Clientes") : QStringLiteral("Proveedores");
        // Example: a title ending level 3 with 4 digits on level 4 shows "0000" after the title.
        const QString ceros(d, QLatin1Char('0'));
        // Carriage returns serve as the message's line breaks.
        const QString cr(QChar(13));
        const QString texto = QStringLiteral("El formato de la Cuenta del ") + singular
            + QStringLiteral(" debe ser informado de la siguiente manera : ") + cr + cr
            + QStringLiteral(" los primeros (") + QString::number(t)
            + QStringLiteral(") caracteres corresponden al titulo informado para los ") + plural
            + QStringLiteral(" y los ") + QString::number(d) + QStringLiteral(" (") + ceros
            + QStringLiteral(") restantes pertenecen al numero de cuenta") + cr + cr + QStringLiteral("Ejemplo: ") + cr
            + QString(14, QLatin1Char(' ')) + Titulo + ceros;
        ui::MsgBox(texto, ui::vbQuestion | ui::vbOKOnly, QStringLiteral("Aviso al Operador"));
    });
    proc.run();
}

QString Rangos_Adicionales()
{
    QString filtro;
    auto rs = ado::Recordset::create();
    ui::ErrorSteps proc(trampa(QStringLiteral("Rangos_Adicionales")));
    proc.step([&] {
        // Opened directly on the shared connection rather than through AbrirRecordset.
        rs->Open(QStringLiteral("SELECT * FROM TA_RANGOS_DATOS_ADIC ORDER BY DESCRIPCION"), gBaseDatos().gCnn());
    });
    proc.step([&] {
        bool primero = true;
        while (!rs->EOF_()) {
            if (!primero)
                filtro += QStringLiteral(" OR ");
            primero = false;
            // Example: ranges 100 to 199 and 300 to 399 give " (TRIM(CODIGO)>= '100' AND
            // TRIM(CODIGO)<= '199')  OR  (TRIM(CODIGO)>= '300' AND TRIM(CODIGO)<= '399') "; quotes
            // in the bounds are doubled.
            filtro += QStringLiteral(" (TRIM(CODIGO)>= '")
                + data::DuplicarComillas(texto(rs, QStringLiteral("CUENTA-Desde")))
                + QStringLiteral("' AND TRIM(CODIGO)<= '")
                + data::DuplicarComillas(texto(rs, QStringLiteral("CUENTA-HASTA"))) + QStringLiteral("') ");
            rs->MoveNext();
        }
    });
    proc.atExit([&] {
        // Closed only when the open succeeded.
        if (rs->State() != ado::adStateClosed)
            rs->Close();
    });
    if (proc.run().left)
        return {};
    return filtro;
}
