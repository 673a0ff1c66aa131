// Statements, recordsets and key look-ups of DB_Dll.

#include "data/DB_Dll.h"

#include "data/AdoTipos.h"
#include "data/DB_DllPrivado.h"
#include "data/DialectoOracle.h"
#include "data/Sinonimos.h"
#include "data/SqlLiteral.h"
#include "toolkit/AvisoPerdidaConexion.h"

#include "platform/ado/ConnectionString.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/Strings.h"

#include <memory>

using data::Contiene;

namespace {

// Any statement whose text holds TRANS anywhere, case-blind, is treated as transaction work: its
// truncation warning is kept and no error box is shown for it.
const QString kTrans = QStringLiteral("TRANS");

// The look-ups' own error box: abort leaves, retry repeats, ignore goes on.
int AvisoAlOperador(const vb::VbError& e)
{
    // When toolkit::RespuestaSinAviso gives an answer, that answer is returned at once, without
    // the box and without AvisoMostrado.
    if (const std::optional<int> sinAviso = toolkit::RespuestaSinAviso())
        return *sinAviso;
    const int respuesta
        = ui::MsgBox(e.Description(), ui::vbAbortRetryIgnore | ui::vbCritical, QStringLiteral("Aviso al Operador"));
    // The error and the operator's choice are handed to toolkit::AvisoMostrado before the choice
    // goes back to ErrorSteps.
    toolkit::AvisoMostrado(e, respuesta);
    return respuesta;
}

// A truncation warning (native 8152) of a statement outside a transaction
// is not worth an error: the provider errors are cleared.
bool LimpiarTruncamiento(ado::Errors& errores, const QString& sentencia, int maximo)
{
    // maximo bounds how many provider errors may be pending. The success path passes 2, so three
    // pending errors stay even when the first is 8152. The error path passes the full count, so
    // any number is cleared. Only the first error's native code is checked.
    if (errores.Count() >= 1 && errores.Count() <= maximo && !Contiene(sentencia, kTrans)
        && errores.Item(0).NativeError == 8152) {
        errores.Clear();
        return true;
    }
    return false;
}

// Whether the connection is the embedded engine (server "sqlite").
bool MotorEmbebido(const ado::ConnectionPtr& cnn)
{
    // The server part is parsed out of the connection string and compared case-blind, so "SQLITE"
    // also counts and any other server name does not.
    return ado::ConnectionString(cnn->ConnectionString()).server().compare(QLatin1String("sqlite"), Qt::CaseInsensitive)
        == 0;
}

// The trimmed text key: LTRIM(RTRIM(column)) = 'trimmed value'. On the
// embedded engine the same rows are found through the column's index: a
// stored value equal to the key (trailing blanks never count), or one that
// starts with a blank (all such values sort before "!") whose trimmed text
// equals it. A million-row table answers in microseconds instead of a scan.
QString ClaveTextoRecortada(const QString& campo, const QString& valor, bool indexada)
{
    // The value is trimmed before its quotes are doubled, so both forms below compare against the
    // same literal.
    const QString literal = QLatin1Char('\'') + data::DuplicarComillas(vb::Trim(valor)) + QLatin1Char('\'');
    const QString recortada = QStringLiteral("LTRIM(RTRIM(") + campo + QStringLiteral(")) =") + literal;
    if (!indexada)
        return QStringLiteral(" WHERE ") + recortada;
    // Example, for a value without quotes: campo NOM and valor " AB " give " WHERE
    // LTRIM(RTRIM(NOM)) ='AB'" unindexed. Indexed, they give " WHERE (NOM ='AB' OR (NOM < '!' AND
    // LTRIM(RTRIM(NOM)) ='AB'))".
    return QStringLiteral(" WHERE (") + campo + QStringLiteral(" =") + literal + QStringLiteral(" OR (") + campo
        + QStringLiteral(" < '!' AND ") + recortada + QStringLiteral("))");
}

// The key test of the look-ups, by key type: 8 text, 7 date, 3/5/4 number.
// trimmed: the text key compares LTRIM(RTRIM(column)) against the trimmed value.
QString CondicionClave(const QString& campo, const QString& valor, const QString& tipo, bool trimmed,
                       bool indexada = false)
{
    if (tipo == QLatin1String("8")) {
        if (trimmed)
            return ClaveTextoRecortada(campo, valor, indexada);
        // An untrimmed text key quotes the value as given, leading and trailing blanks included.
        return QStringLiteral(" WHERE ") + campo + QStringLiteral(" ='") + data::DuplicarComillas(valor)
            + QLatin1Char('\'');
    }
    // A date is inserted trimmed and bare, with no quotes or # marks. DatosTabla writes its own
    // #...# form instead of using this branch.
    if (tipo == QLatin1String("7"))
        return QStringLiteral(" WHERE ") + campo + QStringLiteral(" = ") + vb::Trim(valor) + QLatin1Char(' ');
    // Numeric codes go through data::TextoNumerico, so only the number at the start of the value
    // reaches the SQL.
    if (tipo == QLatin1String("3") || tipo == QLatin1String("5") || tipo == QLatin1String("4"))
        return QStringLiteral(" WHERE ") + campo + QStringLiteral(" = ") + data::TextoNumerico(valor);
    // Any other code, including the empty one from a missing type, puts the value in untouched, so
    // it must already be valid SQL.
    return QStringLiteral(" WHERE ") + campo + QStringLiteral(" = ") + valor;
}

QString CondicionLibre(const QString& condicion)
{
    // A condition that already holds " WHERE " (with blanks around it) only gets a leading blank.
    // So "A=1" becomes " WHERE A=1", and " WHERE A=1" becomes "  WHERE A=1".
    return (condicion.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive) ? QStringLiteral(" ")
                                                                              : QStringLiteral(" WHERE "))
        + condicion;
}

} // namespace

// ---- Statements ------------------------------------------------------------

void DB_Dll::EjecutaConsultaSQL(const QString& SentenciaSQL, long* RecordsAffected)
{
    // The copy lets callers pass temporaries; the rewrites done by the other overload land on the
    // copy, never on the caller's text.
    QString copia = SentenciaSQL;
    EjecutaConsultaSQL(copia, RecordsAffected);
}

void DB_Dll::EjecutaLoteGrabacion(QString& Lote)
{
    // While the flag is set, truncation warnings are left in the connection's error list after the
    // batch runs.
    conservaTruncamiento_ = true;
    // The deleter sets the flag to false when the function leaves, by return or by exception; it
    // does not restore an earlier value.
    const std::unique_ptr<bool, void (*)(bool*)> restablece(&conservaTruncamiento_, [](bool* b) { *b = false; });
    // Lote itself is not changed: it is passed on as const, so the const overload rewrites a copy.
    EjecutaSinAviso(Lote);
}

void DB_Dll::EjecutaSinAviso(const QString& SentenciaSQL)
{
    sinAviso_ = true;
    // sinAviso_ stops only the final message box; truncation clearing and the swallowing of errors
    // still apply.
    const std::unique_ptr<bool, void (*)(bool*)> restablece(&sinAviso_, [](bool* b) { *b = false; });
    EjecutaConsultaSQL(SentenciaSQL);
}

void DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, long* RecordsAffected)
{
    // Only text holding both DROP and CREATE, but neither DELETE nor the @ADMIN_ mark, goes
    // through SS_TSinonimos. All other text just loses the admin mark through
    // data::QuitarMarcaAdmin. All tests are case-blind substring matches.
    const bool reescribe = Contiene(SentenciaSQL, QStringLiteral("DROP"))
        && Contiene(SentenciaSQL, QStringLiteral("CREATE")) && !Contiene(SentenciaSQL, QStringLiteral("DELETE"))
        && !Contiene(SentenciaSQL, QStringLiteral("@ADMIN_"));
    // The caller's string receives the rewritten text.
    SentenciaSQL = reescribe ? SS_TSinonimos(SentenciaSQL) : data::QuitarMarcaAdmin(SentenciaSQL);
    // The copy is needed because the Oracle path normalises SentenciaSQL and cuts it down to its
    // unconsumed tail. The TRANS tests below must see the whole rewritten statement.
    const QString sentencia = SentenciaSQL;

    const ado::ConnectionPtr& cnn = gCnn();
    try {
        // A connection string holding ORACLE anywhere sends the text through the statement
        // splitter. Otherwise the whole text goes to Execute in one call, with -1 as the options.
        if (Contiene(cnn->ConnectionString(), QStringLiteral("ORACLE")))
            EjecutaScriptOracle(SentenciaSQL, RecordsAffected);
        else
            cnn->Execute(SentenciaSQL, RecordsAffected, -1);
        // After success, at most two pending errors are cleared, and only when the first is the
        // 8152 truncation.
        if (!conservaTruncamiento_)
            LimpiarTruncamiento(cnn->errors(), sentencia, 2);
    } catch (const vb::VbError& e) {
        // After a failure, the whole error list counts, and a cleared truncation ends the call
        // with no box.
        if (!conservaTruncamiento_ && LimpiarTruncamiento(cnn->errors(), sentencia, cnn->errors().Count()))
            return;
        const long n = e.Number();
        // These codes, and a zero code, never raise a box; the error stays in the connection's
        // errors.
        const bool silencioso = n == 0 || n == data::kE_FAIL || n == data::kDB_E_INTEGRITYVIOLATION
            || n == data::kDB_E_NOTABLE || n == data::kDB_E_ERRORSINCOMMAND;
        // The error is never rethrown, whatever its code.
        if (!silencioso && !sinAviso_ && !Contiene(sentencia, kTrans))
            ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly, QStringLiteral("Aviso al operador!!!"));
    }
}

void DB_Dll::EjecutaScriptOracle(QString& lote, long* RecordsAffected)
{
    const ado::ConnectionPtr& cnn = gCnn();
    lote = data::NormalizarLoteOracle(lote);
    // Each pass takes the next statement off the front of lote. At the end lote is empty, unless
    // the normalised batch held no keyword at all, in which case it keeps all of that text.
    while (std::optional<QString> pieza = data::SiguientePiezaOracle(lote)) {
        // The transaction words produced by NormalizarLoteOracle are run as connection calls, not
        // as SQL.
        if (pieza->compare(QLatin1String("SET TRANSACTION"), Qt::CaseInsensitive) == 0) {
            cnn->BeginTrans();
        } else if (pieza->compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0) {
            cnn->CommitTrans();
        } else if (pieza->compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0) {
            cnn->RollbackTrans();
        } else {
            // Other pieces are rewritten by ORACLE_Dicc and FiltraSentenciaOracle, and a piece
            // left empty is skipped.
            QString sentencia = ORACLE_Dicc(*pieza);
            FiltraSentenciaOracle(sentencia);
            if (!sentencia.isEmpty()) {
                long filas = 0;
                cnn->Execute(sentencia, &filas, -1);
                // The rows of each executed piece are added to *RecordsAffected, which is not
                // zeroed first: pieces touching 3 and 2 rows raise it by 5.
                if (RecordsAffected)
                    *RecordsAffected += filas;
            }
        }
    }
    // A provider error numbered 265929 is cleared only when it is the sole pending error.
    if (cnn->errors().Count() == 1 && cnn->errors().Item(0).Number == 265929)
        cnn->errors().Clear();
}

// ---- Recordsets --------------------------------------------------------------

void DB_Dll::AbrirRecordset(const QString& SentenciaSQL, ado::RecordsetPtr& Lrcs,
                            const ado::ConnectionPtr& ConexionActiva, int CursorType, int LockType, long Options,
                            bool ConvOracle)
{
    // The same copy rule as the const EjecutaConsultaSQL applies: the synonym rewrite changes only
    // the copy.
    QString copia = SentenciaSQL;
    AbrirRecordset(copia, Lrcs, ConexionActiva, CursorType, LockType, Options, ConvOracle);
}

void DB_Dll::AbrirRecordset(QString& SentenciaSQL, ado::RecordsetPtr& Lrcs, const ado::ConnectionPtr& ConexionActiva,
                            int CursorType, int LockType, long Options, bool ConvOracle)
{
    // A null recordset is created here, so the caller's pointer is filled on return.
    if (!Lrcs)
        Lrcs = ado::Recordset::create();
    // A null ConexionActiva falls back to the shared connection.
    const ado::ConnectionPtr conexion = ConexionActiva ? ConexionActiva : gCnn();
    QString texto;
    // Each failing step goes, with the procedure name, to Util::DialogoError, and its answer is
    // returned to ErrorSteps.
    ui::ErrorSteps proc([this](const vb::VbError& e, std::size_t) {
        return d_->util.DialogoError(e, std::nullopt, QStringLiteral("AbrirRecordset"));
    });
    // ADO cannot open a recordset that is still open, so closing comes before the opening step.
    proc.step([&] { CierraRecordset(Lrcs); })
        .step([&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); })
        .step([&] {
            // The caller's text keeps the synonym rewrite; only the text actually opened gets the
            // ORACLE_Dicc rewrite.
            texto = SentenciaSQL;
            // indexOf must be above 0, so ORACLE as the very first characters of the connection
            // string does not count.
            if (ConvOracle && conexion->ConnectionString().indexOf(QLatin1String("ORACLE"), 0, Qt::CaseInsensitive) > 0)
                texto = ORACLE_Dicc(SentenciaSQL);
        })
        .step([&] { Lrcs->Open(texto, conexion, CursorType, LockType, Options); });
    proc.run();
}

void DB_Dll::CierraRecordset(const ado::RecordsetPtr& LrcsTemp)
{
    // A null pointer is ignored and a closed recordset is left as it is, so calling this twice
    // does nothing the second time.
    if (!LrcsTemp)
        return;
    ui::ErrorSteps proc([this](const vb::VbError& e, std::size_t) {
        return d_->util.DialogoError(e, std::nullopt, QStringLiteral("CierraRecordset"));
    });
    proc.step([&] {
        if (LrcsTemp->State() != ado::adStateClosed)
            LrcsTemp->Close();
    });
    proc.run();
}

// ---- Key look-ups -------------------------------------------------------------

// The indexed form of the trimmed text key compares the column with text
// literals: it is written only on the embedded engine and only for a column
// that holds text, since a numeric key column cannot take a text literal.
// The answer is kept per table and column, for the connection it was read on.
bool DB_Dll::ClaveIndexable(const QString& Tabla, const QString& Campo)
{
    const ado::ConnectionPtr& cnn = gCnn();
    // Other servers always get false, and nothing is cached for them.
    if (!MotorEmbebido(cnn))
        return false;
    // An expired weak pointer locks to null, so a new or replaced connection empties the cache
    // before it is used.
    if (d_->columnasDe.lock() != cnn) {
        d_->columnasTexto.clear();
        d_->columnasDe = cnn;
    }
    // Example: " Clientes " and "NOM" give the key "clientes|nom", so differences of spacing or
    // case in the names never split the cache.
    const QString clave = Tabla.trimmed().toLower() + QLatin1Char('|') + Campo.trimmed().toLower();
    const auto hallada = d_->columnasTexto.find(clave);
    if (hallada != d_->columnasTexto.end())
        return hallada->second;
    // The four restrictions are catalog, schema, table and column, in ADO's order for
    // adSchemaColumns; the first two are left open.
    const std::vector<vb::Variant> filtro{vb::Variant(), vb::Variant(), vb::Variant(Tabla.trimmed()),
                                          vb::Variant(Campo.trimmed())};
    const ado::RecordsetPtr rs = cnn->OpenSchema(ado::adSchemaColumns, filtro);
    // An unknown table or column returns no rows and is cached as not text.
    const bool texto = !rs->EOF_() && data::EsTipoTexto((*rs)["DATA_TYPE"].Value());
    d_->columnasTexto.emplace(clave, texto);
    return texto;
}

bool DB_Dll::ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                           ado::RecordsetPtr* Lrcs, const vb::Variant& Tipodato, const QString& Condicion,
                           bool SoloLectura)
{
    bool existe = false;
    QString sentencia;
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) { return AvisoAlOperador(e); });
    proc.step([&] {
            // A caller's condition replaces the key test entirely; Campo, ValorBuscado and
            // Tipodato are then unused.
            if (!Condicion.isEmpty()) {
                sentencia = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + CondicionLibre(Condicion);
            } else {
                // Without a condition, the key is always compared trimmed, and ClaveIndexable
                // picks the indexed form.
                const QString tipo = data::CodigoTipo(Tipodato);
                sentencia = (tipo == QLatin1String("8") ? QStringLiteral("SELECT TOP 1  * FROM ")
                                                        : QStringLiteral("SELECT TOP 1 * FROM "))
                    + Tabla + CondicionClave(Campo, ValorBuscado, tipo, true, ClaveIndexable(Tabla, Campo));
            }
        })
        .step([&] { sentencia = SS_TSinonimos(sentencia); })
        .step([&] {
            // Without Lrcs, a private forward-only read-only recordset is opened on the
            // ORACLE_Dicc text and closed again; a row exists when it is not at BOF.
            if (!Lrcs) {
                ado::RecordsetPtr rs = ado::Recordset::create();
                rs->Open(ORACLE_Dicc(sentencia), gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
                existe = !rs->BOF();
                rs->Close();
                return;
            }
            if (!*Lrcs)
                *Lrcs = ado::Recordset::create();
            ado::Recordset& rs = **Lrcs;
            // The caller's recordset is reused: it is closed if open, then reopened with its own
            // cursor and lock types, unless SoloLectura forces forward-only read-only.
            if (rs.State() != ado::adStateClosed)
                rs.Close();
            const int cursor = SoloLectura ? int(ado::adOpenForwardOnly) : rs.CursorType();
            const int bloqueo = SoloLectura ? int(ado::adLockReadOnly) : rs.LockType();
            // This path opens the statement without the ORACLE_Dicc rewrite and leaves the
            // recordset open on the found row for the caller.
            rs.Open(sentencia, gCnn(), cursor, bloqueo, -1);
            existe = !rs.BOF();
        });
    proc.run();
    return existe;
}

bool DB_Dll::ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                             ado::RecordsetPtr* Lrcs, const vb::Variant& Tipodato, const QString& Condicion,
                             bool SoloLectura)
{
    bool existe = false;
    QString sentencia;
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) { return AvisoAlOperador(e); });
    proc.step([&] {
            // Unlike ExisteEnTabla, there is no TOP 1, the text key is compared untrimmed, and no
            // synonym rewrite is done.
            sentencia = QStringLiteral("SELECT * FROM ") + Tabla
                + (Condicion.isEmpty() ? CondicionClave(Campo, ValorBuscado, data::CodigoTipo(Tipodato), false)
                                       : CondicionLibre(Condicion));
        })
        .step([&] {
            ado::RecordsetPtr propio;
            // rs binds either the caller's pointer or the local one, so one body serves both
            // cases.
            ado::RecordsetPtr& rs = Lrcs ? *Lrcs : propio;
            if (!rs)
                rs = ado::Recordset::create();
            if (rs->State() != ado::adStateClosed)
                rs->Close();
            // A recordset the caller will not see is always opened read-only.
            const bool lectura = SoloLectura || !Lrcs;
            rs->Open(sentencia, gCnn(), lectura ? int(ado::adOpenForwardOnly) : rs->CursorType(),
                     lectura ? int(ado::adLockReadOnly) : rs->LockType(), -1);
            existe = !rs->BOF();
            // Only the local recordset is closed; the caller's recordset stays open.
            if (!Lrcs)
                rs->Close();
        });
    proc.run();
    return existe;
}

vb::Variant DB_Dll::DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                               const QString& Campo, const vb::Variant& Tipodato, const QString& Condicion,
                               bool UsaTrim)
{
    QString resultado;
    QString sentencia;
    ado::RecordsetPtr rs;
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) { return AvisoAlOperador(e); });
    proc.step([&] {
            const QString tipo = data::CodigoTipo(Tipodato);
            // A non-blank condition is added after the key test with AND, never in place of it.
            const QString y = vb::Trim(Condicion).isEmpty() ? QString() : QStringLiteral(" AND ");
            const QString inicio = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla;
            // Text keys are trimmed only when UsaTrim is set. Dates get the "= #value# " form.
            // Numbers and other codes use the untrimmed key test.
            if (tipo == QLatin1String("8"))
                sentencia = inicio + CondicionClave(Campo, ValorBuscado, tipo, UsaTrim, ClaveIndexable(Tabla, Campo))
                    + QLatin1Char(' ');
            else if (tipo == QLatin1String("7"))
                sentencia = inicio + QStringLiteral(" WHERE ") + Campo + QStringLiteral(" = #") + vb::Trim(ValorBuscado)
                    + QStringLiteral("# ");
            else
                sentencia = inicio + CondicionClave(Campo, ValorBuscado, tipo, false);
            // Example: Tabla ART, Campo COD, type 3, value 12 and condition ACTIVO=1 give "SELECT
            // TOP 1 * FROM ART WHERE COD = 12 AND ACTIVO=1".
            sentencia += y + Condicion;
        })
        .step([&] { AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); })
        .step([&] {
            // The state is checked because a failed open is reported through the dialog and can
            // leave the recordset closed. With no row, the result stays empty.
            if (rs->State() != ado::adStateClosed && !rs->BOF())
                resultado = d_->util.NuloATexto((*rs)[CampoDevuelto].Value());
        })
        .atExit([&] { CierraRecordset(rs); });
    proc.run();
    // The result is always text, even for numeric columns.
    return vb::Variant(resultado);
}

// ---- Largest and smallest values -------------------------------------------------

namespace {

vb::Variant Extremo(DB_Dll& db, const toolkit::Util& util, const QString& funcion, const QString& alias,
                    const QString& tabla, const QString& campo, const std::optional<QString>& condicion,
                    bool recortar = true)
{
    // Example: MAX on table ART, column COD, with condition " X=1 " and recortar set, gives
    // "SELECT MAX(COD) AS MAYOR FROM ART WHERE X=1".
    QString sentencia = QStringLiteral("SELECT ") + funcion + QLatin1Char('(') + campo + QStringLiteral(") AS ") + alias
        + QStringLiteral(" FROM ") + tabla;
    if (condicion)
        sentencia += QStringLiteral(" WHERE ") + (recortar ? vb::Trim(*condicion) : *condicion);
    ado::RecordsetPtr rs = ado::Recordset::create();
    // The statement is opened without a synonym or Oracle rewrite and without an error dialog, so
    // a failing query raises to the caller.
    rs->Open(sentencia, db.gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
    vb::Variant resultado;
    // An aggregate with no matching rows still returns one row holding NULL. That value is not
    // numeric, so it goes through NuloATexto and Val. resultado stays empty only when no row comes
    // back at all.
    if (!rs->BOF()) {
        const vb::Variant valor = (*rs)[alias].Value();
        // A numeric column keeps its decimals; any other value is read from its text.
        resultado = vb::Variant(valor.isNumeric() ? vb::CDbl(valor) : vb::Val(util.NuloATexto(valor)));
    }
    rs->Close();
    return resultado;
}

} // namespace

vb::Variant DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const vb::Variant&,
                                const std::optional<QString>& Condicion)
{
    // The unnamed third argument is ignored, and the condition is trimmed before use.
    return Extremo(*this, d_->util, QStringLiteral("MAX"), QStringLiteral("MAYOR"), QueTabla, QueCampo, Condicion);
}

vb::Variant DB_Dll::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const vb::Variant&,
                                const std::optional<QString>& Condicion)
{
    // This is the same as BuscaMaximo, with MIN and the alias MENOR.
    return Extremo(*this, d_->util, QStringLiteral("MIN"), QStringLiteral("MENOR"), QueTabla, QueCampo, Condicion);
}

vb::Variant DB_Dll::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const vb::Variant&,
                                      const QString& Condicion)
{
    // The condition goes in untrimmed, and only when it is not blank.
    return Extremo(*this, d_->util, QStringLiteral("MAX"), QStringLiteral("MAYOR"), QueTabla, QueCampo,
                   vb::Trim(Condicion).isEmpty() ? std::nullopt : std::optional<QString>(Condicion), false);
}
