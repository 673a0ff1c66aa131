/*
 * Implements DB_Dll's small members: the single instance, the connection and file dialog created
 * on demand inside Privado, and wrappers that hand type codes and object names to the data::
 * helpers. The overloads taking a const value copy it, so the helper may rewrite that copy and the
 * caller sees nothing. SQLValue builds literals, ORACLE_Dicc and SS_TSinonimos rewrite statements,
 * and CodigoTipo and TextoNumerico turn a type code into text and text into a number.
 */
#include "data/DB_Dll.h"

#include "data/AdoTipos.h"
#include "data/DB_DllPrivado.h"
#include "data/DialectoOracle.h"
#include "data/NombresObjeto.h"
#include "data/Sinonimos.h"
#include "data/SqlLiteral.h"

#include "platform/variant/Conversions.h"

namespace data {

// Empty, Null, or a value that CStr cannot convert all give an empty string; any other value gives
// its trimmed text.
QString CodigoTipo(const vb::Variant& tipo)
{
    if (tipo.isEmpty() || tipo.isNull())
        return {};
    try {
        return vb::CStr(tipo).trimmed();
    } catch (const vb::VbError&) {
        return {};
    }
}

QString TextoNumerico(const QString& valor)
{
    // The text is trimmed and read with Val, then written with up to 15 significant digits in the
    // shortest form, so " 12.50" becomes "12.5".
    return QString::number(vb::Val(valor.trimmed()), 'g', 15);
}

} // namespace data

DB_Dll::DB_Dll() : d_(std::make_unique<Privado>()) { }
DB_Dll::~DB_Dll() = default;

// The function-local static is built on the first call, and C++ makes that initialization
// thread-safe.
DB_Dll& gBaseDatos()
{
    static DB_Dll instancia;
    return instancia;
}

// The reference is to the held pointer, so a later setgCnn is also seen by any caller holding this
// reference.
const ado::ConnectionPtr& DB_Dll::gCnn()
{
    if (!d_->cnn)
        d_->cnn = ado::Connection::create();
    return d_->cnn;
}

toolkit::DialogoArchivo& DB_Dll::CmdDlg()
{
    if (!d_->cmdDlg)
        d_->cmdDlg = std::make_unique<toolkit::DialogoArchivo>();
    return *d_->cmdDlg;
}

void DB_Dll::setgCnn(ado::ConnectionPtr connection)
{
    d_->cnn = std::move(connection);
}

bool DB_Dll::adodate(const vb::Variant& Qtype) const
{
    return data::EsTipoFecha(Qtype);
}
QString DB_Dll::ADOComilla(const vb::Variant& Qtype) const
{
    return data::ComillaDelTipo(Qtype);
}
bool DB_Dll::ADOText(const vb::Variant& Qtype) const
{
    return data::EsTipoTexto(Qtype);
}
bool DB_Dll::ADONumeric(const vb::Variant& Qtype) const
{
    return data::EsTipoNumerico(Qtype);
}
bool DB_Dll::ADOCurrency(const vb::Variant& Qtype) const
{
    return data::EsTipoMoneda(Qtype);
}
bool DB_Dll::ADOBoolean(const vb::Variant& Qtype) const
{
    return data::EsTipoBooleano(Qtype);
}

void DB_Dll::QConsulta(const vb::Variant&, const vb::Variant&, const vb::Variant&, const vb::Variant&,
                       const vb::Variant&, const vb::Variant&)
{
}

void DB_Dll::QGridConsulta(const vb::Variant&, const vb::Variant&, const vb::Variant&, const vb::Variant&,
                           const vb::Variant&)
{
}

QString DB_Dll::stSTF(QString& rsName, bool rnPart)
{
    return data::stSTF(rsName, rnPart);
}
QString DB_Dll::stSTF(const QString& rsName, bool rnPart)
{
    QString copia = rsName;
    return data::stSTF(copia, rnPart);
}
QString DB_Dll::AddBrackets(const QString& rObjName) const
{
    return data::AddBrackets(rObjName);
}
QString DB_Dll::StripConnect(const QString& rsTblName) const
{
    return data::StripConnect(rsTblName);
}
QString DB_Dll::StripBrackets(const QString& rsObjName) const
{
    return data::StripBrackets(rsObjName);
}
QString DB_Dll::StripOwner(QString& rsTblName) const
{
    return data::StripOwner(rsTblName);
}
QString DB_Dll::StripOwner(const QString& rsTblName) const
{
    QString copia = rsTblName;
    return data::StripOwner(copia);
}
// If the helper raises a VbError, the caller gets an empty string instead of the exception.
QString DB_Dll::StripFileName(const QString& rsFileName) const
{
    try {
        return data::StripFileName(rsFileName);
    } catch (const vb::VbError&) {
        return {};
    }
}

QString DB_Dll::ORACLE_Dicc(const QString& Valor) const
{
    // Any connection string that data::Contiene does not find "ORACLE" in gets the statement back
    // unchanged.
    if (!data::Contiene(gConnString, QStringLiteral("ORACLE")))
        return Valor;
    return data::ReescribirParaOracle(Valor);
}

QString DB_Dll::FiltraSentenciaOracle(QString& sentencia) const
{
    // The statement is rewritten in place as well as returned, so the caller's text holds the
    // filtered form.
    sentencia = data::FiltrarSentenciaOracle(sentencia);
    return sentencia;
}

// "@" means a number: Null gives "0", and anything else goes through TextoANumero into a Currency,
// whose text has its comma turned into a point, so "1,5" becomes "1.5". "'" gives a quoted text,
// and any other Tipo gives the value's text; a non-numeric Null gives the bare word NULL.
vb::Variant DB_Dll::SQLValue(const vb::Variant& Valor, const QString& Tipo) const
{
    const bool numerico = Tipo == QLatin1String("@");
    if (Valor.isNull())
        return vb::Variant(numerico ? QStringLiteral("0") : QStringLiteral("NULL"));
    if (numerico) {
        const vb::Currency numero = d_->util.TextoANumero(vb::CStr(Valor));
        QString texto = vb::CStr(vb::Variant(numero));
        texto.replace(QLatin1Char(','), QLatin1Char('.'));
        return vb::Variant(texto);
    }
    if (Tipo == QLatin1String("'"))
        return vb::Variant(data::TextoSQL(vb::CStr(Valor)));
    return vb::Variant(vb::CStr(Valor));
}

QString DB_Dll::SS_TSinonimos(const QString& sql) const
{
    // gEsAdmin decides whether the restricted tables keep their real names.
    return data::AplicarSinonimos(sql, gEsAdmin);
}

void DB_Dll::setArchivoErrores(const vb::Variant& archivo)
{
    gLogErr = vb::CStr(archivo);
}
