/*
 * Builds INSERT and UPDATE text from a shared list of column/value pairs, and writes the
 * action-log row. AgregarCampo fills gListaCampos with each column and its value, already turned
 * into an SQL literal. ArmarSentencia or ArmarValores then join the list into statement text, and
 * ArmarSentencia adds it to the caller's batch. RegistrarAccion reuses the same global list, so it
 * must not run while a caller is still filling gListaCampos for another statement. The logged user
 * comes from a provider set with FijarUsuarioLogeado; when none is set, the database's gUsuario is
 * used.
 */
#include "data/ListaCampos.h"

#include "data/DB_Dll.h"
#include "data/SentenciaVerificada.h"
#include "data/SqlLiteral.h"

#include "platform/ui/ErrorSteps.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"

#include <QDateTime>
#include <QStringList>

std::vector<ParCampoValor> gListaCampos;

namespace {

// This is a function-local static, built on first use, so the provider object exists whenever
// UsuarioLogeado is called.
std::function<QString()>& ProveedorUsuario()
{
    static std::function<QString()> proveedor;
    return proveedor;
}

QString UsuarioLogeado(DB_Dll& db)
{
    // An empty std::function means no provider was set, and then the database's own user name is
    // logged.
    return ProveedorUsuario() ? ProveedorUsuario()() : db.gUsuario;
}

} // namespace

void FijarUsuarioLogeado(std::function<QString()> proveedor)
{
    ProveedorUsuario() = std::move(proveedor);
}

QString FormatoFechaHora()
{
    return QStringLiteral("dd/mm/yy hh:mm");
}

void AgregarCampo(const QString& Campo, const QString& Valor, const QString& Tipo, bool Nueva)
{
    QString copia = Valor;
    AgregarCampo(Campo, copia, Tipo, Nueva);
}

void AgregarCampo(const QString& Campo, QString& Valor, const QString& Tipo, bool Nueva)
{
    if (Nueva)
        gListaCampos.assign(1, ParCampoValor{});
    else
        gListaCampos.emplace_back();
    // Quotes are removed before SQLValue sees the value, so O'Brien becomes OBrien both in the
    // literal and in the caller's variable.
    Valor.remove(QLatin1Char('\''));
    ParCampoValor& par = gListaCampos.back();
    par.Campo = Campo;
    // Only the whole word NULL, in any case, becomes the bare Null keyword; "null " with a
    // trailing blank goes to SQLValue like any other text.
    par.Valor = Valor.toUpper() == QLatin1String("NULL") ? QStringLiteral("Null")
                                                         : vb::CStr(gBaseDatos().SQLValue(vb::Variant(Valor), Tipo));
}

namespace {

QString Columnas(const std::vector<ParCampoValor>& lista)
{
    QStringList c;
    for (const ParCampoValor& p : lista)
        c << p.Campo;
    // The columns are joined with commas and no blank, in list order, so Columnas and Valores line
    // up pair by pair.
    return c.join(QLatin1Char(','));
}

QString Valores(const std::vector<ParCampoValor>& lista)
{
    QStringList v;
    for (const ParCampoValor& p : lista)
        v << p.Valor;
    return v.join(QLatin1Char(','));
}

} // namespace

void ArmarSentencia(std::vector<ParCampoValor>& Lista, std::vector<QString>& Lote, const QString& Tabla, bool EsUpdate,
                    const QString& Where, bool Mantener)
{
    QString copia = Where;
    ArmarSentencia(Lista, Lote, Tabla, EsUpdate, copia, Mantener);
}

void ArmarSentencia(std::vector<ParCampoValor>& Lista, std::vector<QString>& Lote, const QString& Tabla, bool EsUpdate,
                    QString& Where, bool Mantener)
{
    QString sentencia;
    if (EsUpdate) {
        QStringList asignaciones;
        for (const ParCampoValor& p : Lista)
            asignaciones << p.Campo + QStringLiteral(" = ") + p.Valor;
        // For example, Where = "Id = 5" becomes " WHERE Id = 5", while "where Id = 5" is kept as
        // it is.
        if (!Where.contains(QLatin1String("WHERE"), Qt::CaseInsensitive))
            Where = QStringLiteral(" WHERE ") + Where;
        // With pairs Nombre = 'A' and Where " WHERE Id = 5", this gives "UPDATE t SET Nombre = 'A'
        // WHERE Id = 5".
        sentencia = QStringLiteral("UPDATE ") + Tabla + QStringLiteral(" SET ") + asignaciones.join(QLatin1Char(','))
            + QLatin1Char(' ') + Where;
    } else {
        sentencia = QStringLiteral("INSERT INTO ") + Tabla + QLatin1Char(' ') + QLatin1Char('(') + Columnas(Lista)
            + QLatin1Char(')') + QStringLiteral(" VALUES (") + Valores(Lista) + QLatin1Char(')');
    }
    // The statement and then one empty entry: joined with CR LF the batch
    // shows an empty line after each statement.
    Lote.push_back(sentencia);
    Lote.emplace_back();
    // Without Mantener the pairs are replaced by one empty pair; with it the list stays as it was
    // for the next call.
    if (!Mantener)
        Lista.assign(1, ParCampoValor{});
}

void ArmarValores(QString& Sentencia, std::vector<ParCampoValor>& Lista, bool Limpiar)
{
    // No blank is put before "(", so the caller's text must already end where the column list
    // starts, as RegistrarAccion's does with its trailing blank.
    Sentencia += QLatin1Char('(') + Columnas(Lista) + QLatin1Char(')') + QStringLiteral(" VALUES (") + Valores(Lista)
        + QLatin1Char(')');
    // clear leaves the list with no pairs at all, unlike ArmarSentencia's reset to one empty pair.
    if (Limpiar)
        Lista.clear();
}

void RegistrarAccion(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, bool EsAlta,
                     bool EsModificacion, bool EsBaja, const QString& SystemUser)
{
    RegistrarAccion(TC, IdComprobante, IdComplemento, EsAlta, EsModificacion, EsBaja, SystemUser, gBaseDatos());
}

void RegistrarAccion(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, bool EsAlta,
                     bool EsModificacion, bool /*EsBaja*/, const QString& SystemUser, DB_Dll& db)
{
    // Quoted values keep their quotes doubled, so none can end its literal.
    const auto texto = [](const QString& v) { return data::TextoSQL(v); };
    QString sentencia = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
    // There are eight empty pairs, one for each column below, so each step can assign by index
    // even when an earlier step failed.
    gListaCampos.assign(8, ParCampoValor{});
    const std::vector<std::pair<QString, std::function<QString()>>> columnas{
        {QStringLiteral("TC"), [&] { return texto(gUtil().AjustarTexto(TC.trimmed(), 4)); }},
        {QStringLiteral("IdComprobante"), [&] { return texto(IdComprobante); }},
        {QStringLiteral("IdComplemento"), [&] { return IdComplemento; }},
        {QStringLiteral("Tipo_accion"),
         [&] {
             // EsAlta wins over EsModificacion, and when neither is set the action is logged as B.
             return EsAlta ? QStringLiteral("'A'") : EsModificacion ? QStringLiteral("'M'") : QStringLiteral("'B'");
         }},
        {QStringLiteral("FECHAHORA"),
         [&] { return texto(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy HH:mm"))); }},
        {QStringLiteral("Usuario"), [&] { return texto(UsuarioLogeado(db)); }},
        {QStringLiteral("PC"), [&] { return texto(gEquipo().NombreEquipo()); }},
        {QStringLiteral("SYSTEMUSER"), [&] { return texto(SystemUser); }},
    };
    // Under resume-next a step that raises is skipped and the next step still runs. A pair whose
    // value raised keeps its column name and an empty value.
    ui::ErrorSteps proc = ui::ErrorSteps::resumeNext();
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        // i is captured by value so each step fills its own pair; a reference would leave every
        // step reading the index as it is after the loop.
        proc.step([&, i] {
            gListaCampos[i].Campo = columnas[i].first;
            gListaCampos[i].Valor = columnas[i].second();
        });
    }
    // This runs after the eight pair steps, so the statement gets every pair filled so far, and
    // the list is emptied.
    proc.step([&] { ArmarValores(sentencia, gListaCampos, true); });
    proc.run();
    // A row the database refused is the caller's to know (its error road may
    // try again): the action would otherwise go unlogged without a word.
    data::EjecutaVerificada(db, sentencia);
}
