/*
 * Reads the program's settings into globals from a key/value table, TA_CONFIGURACION unless
 * gTablaConfiguracion names another. Cfg fetches one key with its auxiliary value, and CfgVarias
 * fetches many keys in one statement. CargarConfiguracion runs at start-up and sets the flags, the
 * logged user's business unit and proforma permission, and the colours. The account readers turn
 * per-level digit counts into DigitosNivel/DigitosTotal and into the running end positions
 * FinNivel/FinTotal. Read failures go through gUtil().DialogoError, which lets the user continue
 * or give up the read.
 */
#include "comun/Configuracion.h"

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/Strings.h"
#include "toolkit/Globales.h"

#include <algorithm>

namespace {

bool esSi(const QString& valor)
{
    // The comparison ignores case, so "si" and "Si" count; the " " returned for a missing key does
    // not.
    return valor.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

// Whole number of a setting read as an amount by the regional settings.
long enteroDe(const QString& valor)
{
    const vb::Currency c = gUtil().TextoANumero(valor);
    return vb::CLng(vb::Variant(c));
}

// The number at the start of a setting's text, as a 16-bit level count.
std::int16_t digitosDe(const QString& valor)
{
    // Val reads only the leading number, so "3 niveles" gives 3 and a missing key's " " gives 0.
    return vb::CInt(vb::Variant(vb::Val(valor)));
}

// The six level settings, under the names each reader looks them up by.
const char* const kDigitos[] = {"Digitos_Capitulo", "Digitos_SubCapitulo", "Digitos_Rubro",
                                "Digitos_SubRubro", "Digitos_Cuenta",      "Digitos_SubCuenta"};
// The same six levels in upper case; DigitosNivel and FinNivel are read from separate keys.
const char* const kNiveles[] = {"DIGITOS_CAPITULO", "DIGITOS_SUBCAPITULO", "DIGITOS_RUBRO",
                                "DIGITOS_SUBRUBRO", "DIGITOS_CUENTA",      "DIGITOS_SUBCUENTA"};

QStringList clavesDe(const char* const (&claves)[6])
{
    QStringList lista;
    for (const char* clave : claves)
        lista << QString::fromLatin1(clave);
    return lista;
}

std::int16_t sumar16(std::int16_t a, std::int16_t b)
{
    const int suma = int(a) + int(b);
    // Overflow is raised as a 16-bit Integer would raise it, instead of wrapping.
    if (suma > 32767 || suma < -32768)
        throw vb::VbError(vb::err::Overflow, QStringLiteral("Overflow"));
    return static_cast<std::int16_t>(suma);
}

// DigitosNivel and DigitosTotal from the six values from `desde` on.
void fijarDigitos(const std::vector<QString>& valores, std::size_t desde)
{
    std::int16_t total = 0;
    for (std::size_t i = 1; i <= 6; ++i) {
        // Fills indices 1..6; slot 0 is left as it was.
        DigitosNivel[i] = digitosDe(valores[desde + i - 1]);
        total = sumar16(total, DigitosNivel[i]);
    }
    DigitosTotal = total;
}

// FinNivel and FinTotal, the running sums of the six values from `desde` on.
void fijarNiveles(const std::vector<QString>& valores, std::size_t desde)
{
    // FinNivel[i] is where level i ends: digit counts 2,2,3,3,4,4 give 0,2,4,7,10,14,18, and
    // FinTotal is 18.
    FinNivel[0] = 0;
    for (std::size_t i = 1; i <= 6; ++i)
        FinNivel[i] = sumar16(digitosDe(valores[desde + i - 1]), FinNivel[i - 1]);
    FinTotal = FinNivel[6];
}

// The settings' table unless the run named another.
void tablaPorOmision()
{
    // A name that is blank or only spaces counts as unset.
    if (vb::Trim(gTablaConfiguracion).isEmpty())
        gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
}

void cerrar(ado::RecordsetPtr& rs)
{
    if (rs)
        gBaseDatos().CierraRecordset(rs);
    // Reset even when closing was skipped, so the pointer is null afterwards.
    rs.reset();
}

} // namespace

QString Cfg(const QString& Clave, QString& ValorAux)
{
    QString resultado;
    ado::RecordsetPtr rs;
    // ErrNext continues with the next step; any other answer returns an empty string and skips the
    // remaining steps, and atExit then closes the recordset.
    ui::ErrorSteps proc([&](const vb::VbError& e, std::size_t) {
        const int respuesta = gUtil().DialogoError(e, std::nullopt, QStringLiteral("Cfg"));
        if (respuesta == ui::ErrNext)
            return int(ui::ErrNext);
        resultado.clear();
        return int(ui::ErrLeave);
    });
    const QString clave = vb::Trim(Clave);
    proc.step(tablaPorOmision);
    proc.step([&] {
        QString sql = QStringLiteral("SELECT VALOR, valoraux FROM ") + gTablaConfiguracion
            + QStringLiteral(" WHERE CLAVE = ") + data::TextoSQL(clave);
        // Only these two keys have the whole statement upper-cased, including the table name and
        // the quoted key.
        if (clave == QLatin1String("[FECHA HASTA]") || clave == QLatin1String("[FECHA DESDE]"))
            sql = sql.toUpper();
        gBaseDatos().AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    });
    proc.step([&] {
        // A missing row gives a single space rather than an empty string and clears ValorAux; Val
        // and CfgSi read that space as no value.
        if (!rs || rs->BOF()) {
            resultado = QStringLiteral(" ");
            ValorAux.clear();
        } else {
            resultado = gUtil().NuloATexto(rs->fields().Item(QStringLiteral("Valor")).Value());
            ValorAux = gUtil().NuloATexto(rs->fields().Item(QStringLiteral("ValorAux")).Value());
        }
    });
    proc.atExit([&] { cerrar(rs); });
    proc.run();
    return resultado;
}

std::vector<QString> CfgVarias(const QStringList& Claves)
{
    // Every key starts as " ", Cfg's value for a missing row, so keys with no row keep it.
    std::vector<QString> valores(static_cast<std::size_t>(Claves.size()), QStringLiteral(" "));
    if (Claves.isEmpty())
        return valores;
    ado::RecordsetPtr rs;
    ui::ErrorSteps proc([&](const vb::VbError& e, std::size_t) {
        const int respuesta = gUtil().DialogoError(e, std::nullopt, QStringLiteral("Cfg"));
        if (respuesta == ui::ErrNext)
            return int(ui::ErrNext);
        // Giving up empties every value, matching Cfg's empty result.
        std::fill(valores.begin(), valores.end(), QString());
        return int(ui::ErrLeave);
    });
    proc.step(tablaPorOmision);
    proc.step([&] {
        // One SELECT per key, numbered, so that the database matches each key
        // under its own collation exactly as Cfg's statement does.
        QStringList partes;
        for (qsizetype i = 0; i < Claves.size(); ++i)
            partes << QStringLiteral("SELECT %1 AS Orden, VALOR, valoraux FROM ").arg(i) + gTablaConfiguracion
                    + QStringLiteral(" WHERE CLAVE = ") + data::TextoSQL(vb::Trim(Claves.at(i)));
        // UNION ALL keeps duplicate rows; the Orden column tells which key each row answers.
        gBaseDatos().AbrirRecordset(partes.join(QStringLiteral(" UNION ALL ")), rs, nullptr, ado::adOpenForwardOnly,
                                    ado::adLockReadOnly, -1, true);
    });
    proc.step([&] {
        std::vector<bool> leida(valores.size(), false);
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            const long orden = vb::CLng(rs->fields().Item(QStringLiteral("Orden")).Value());
            // Rows whose order is out of range, or whose key is already filled, are skipped.
            if (orden < 0 || orden >= static_cast<long>(valores.size()) || leida[static_cast<std::size_t>(orden)])
                continue;
            // The first row of a key, as Cfg reads it.
            leida[static_cast<std::size_t>(orden)] = true;
            valores[static_cast<std::size_t>(orden)]
                = gUtil().NuloATexto(rs->fields().Item(QStringLiteral("Valor")).Value());
        }
    });
    proc.atExit([&] { cerrar(rs); });
    proc.run();
    return valores;
}

QString Cfg(const QString& Clave)
{
    QString aux;
    return Cfg(Clave, aux);
}

bool CfgSi(const QString& Clave)
{
    return esSi(Cfg(Clave));
}

void CargarConfiguracion(const QString& CarpetaPrograma)
{
    // Every statement goes on with the next one on any error; a failing Cfg
    // has shown its own dialog and counts as an empty value.
    auto paso = [](const std::function<void()>& cuerpo) { ui::ResumeNext(cuerpo); };

    // Set first so every Cfg below reads this table, replacing any name set earlier.
    paso([] { gTablaConfiguracion = QStringLiteral("ta_configuracion"); });
    paso([] { MostrarStockenConsultas = CfgSi(QStringLiteral("MostrarStockenConsultas")); });
    paso([] { TituloClientes = vb::Trim(Cfg(QStringLiteral("TituloClientes"))); });
    paso([] { TituloProveedores = vb::Trim(Cfg(QStringLiteral("TituloProveedores"))); });
    paso([&] { gArchivoTareas = CarpetaPrograma + QStringLiteral("VMDOCTareas.vmd"); });
    paso([] { EXIGECLAVECONSULTALIKEARTICULOS = CfgSi(QStringLiteral("EXIGECLAVECONSULTALIKEARTICULOS")); });
    paso([] { UsaConsultaLike = CfgSi(QStringLiteral("UsaConsultaLike")); });
    paso([] { CantidadDecimales = Cfg(QStringLiteral("CantidadDecimales")); });
    paso([] { UsaMultilesMonedas = CfgSi(QStringLiteral("UsaMultilesMonedas")); });
    paso([] { UsaFacturaProforma = CfgSi(QStringLiteral("UsaFacturaProforma")); });
    // Flags of other programs of the line, read all the same.
    for (const char* clave : {"USACCOSTO", "USA_STK_STOCK_UDKG"})
        paso([clave] { CfgSi(QString::fromLatin1(clave)); });

    // The logged user's row.
    ado::RecordsetPtr rs;
    paso([&] {
        const QString sql
            = QStringLiteral("Select * from ta_usuarios where Nombre = ") + data::TextoSQL(gUsuarioLogeado);
        gBaseDatos().AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    });
    // True only for an open recordset with a current row, so the steps below do nothing when the
    // user is not found.
    const auto hayFila = [&] { return rs && rs->State() == ado::adStateOpen && !rs->EOF_(); };
    // Cleared beforehand so a missing user falls back to the default below.
    gUnidadNegocio.clear();
    paso([&] {
        if (hayFila())
            gUnidadNegocio = gUtil().NuloATexto(rs->fields().Item(QStringLiteral("Unegocio")).Value());
    });
    paso([&] {
        // VerProforma can only turn proforma use off or keep it on; a null field leaves the
        // configured flag as it is.
        if (hayFila() && UsaFacturaProforma) {
            const vb::Variant ver = rs->fields().Item(QStringLiteral("VerProforma")).Value();
            if (!ver.isNull())
                UsaFacturaProforma = vb::CBool(ver);
        }
    });
    paso([&] {
        if (rs)
            gBaseDatos().CierraRecordset(rs);
    });
    paso([] {
        if (gUnidadNegocio.isEmpty())
            gUnidadNegocio = QStringLiteral("   1");
    });

    for (const char* clave :
         {"UNIDADDEMEDIDA_M3", "UNIDADDEMEDIDA_BL", "UNIDADDEMEDIDA_KG", "PERIODO", "VALIDACODIGOBARRA"})
        paso([clave] { Cfg(QString::fromLatin1(clave)); });

    paso([] { CFondo = enteroDe(Cfg(QStringLiteral("CFondo"))); });
    paso([] { CLetra = enteroDe(Cfg(QStringLiteral("CLetra"))); });
    paso([] {
        // A background colour that is unset or zero becomes kCian.
        if (CFondo == 0)
            CFondo = kCian;
    });

    for (const char* clave :
         {"ModuloOrdenDeTrabajo", "V_ModificaCPrecio", "C_ModificaCPrecio", "MADERERA", "MAD_TIRAS", "MAD_P2", "MAD_ML",
          "MAD_M2", "MAD_HOJAS", "MAD_ML_P2", "MAD_M2_P2", "MAD_ML_M2", "CuentaCtroDist", "MaxDto", "MaxDtoProforma",
          "PideClave_StockNeg", "PideClave_MarkUpBase", "PideClave_LimiteCredito", "SS_BloqueoActivo"})
        paso([clave] { Cfg(QString::fromLatin1(clave)); });

    paso([] { UTILIZARFECHADIA = CfgSi(QStringLiteral("UTILIZARFECHADIA")); });
    for (const char* clave : {"CONDIVAEMPRESA", "Top_Default"})
        paso([clave] { Cfg(QString::fromLatin1(clave)); });
}

QDate FechaOperacion()
{
    if (UTILIZARFECHADIA) {
        const vb::Variant valor(Cfg(QStringLiteral("FECHAOPERHASTA")));
        // A value that is not a date falls back to today, as does the flag being off.
        if (vb::IsDate(valor))
            return vb::CDate(valor).date();
    }
    return QDate::currentDate();
}

void LeerDigitosCuenta()
{
    // A missing key gives 0 digits for its level.
    fijarDigitos(CfgVarias(clavesDe(kDigitos)), 0);
}

void LeerNivelesCuenta()
{
    fijarNiveles(CfgVarias(clavesDe(kNiveles)), 0);
}

void LeerDigitosYNivelesCuenta()
{
    // One query for all twelve keys: the first six feed the digit counts and the next six the
    // level ends.
    const std::vector<QString> valores = CfgVarias(clavesDe(kDigitos) + clavesDe(kNiveles));
    fijarDigitos(valores, 0);
    fijarNiveles(valores, 6);
}
