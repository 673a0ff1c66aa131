#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Variant.h"
#include "platform/variant/VbError.h"

#include <QString>
#include <memory>
#include <optional>

// The data-access class: the one road by which the program reads and writes
// its database. It holds the connection values and the one connection gCnn,
// opens it (through the login dialog frmAcceso when asked), decides whether
// the user is an administrator, and runs statements and queries, rewriting
// them for the restricted synonyms and, on an Oracle connection, for Oracle.
//
// One instance serves the whole run: gBaseDatos() returns it, created on its
// first call; every window reaches the database through it. Tests may build
// their own DB_Dll objects.
//
// Arguments that the program's callers pass "by reference" and expect to see
// rewritten (a statement after the synonym step, a stripped name) are QString&
// here; each such member also has an overload taking a const value, for calls
// with a literal or a temporary, which simply does not report the rewrite.
//
// Errors are vb::VbError exceptions. The members that trap their own errors
// ask the operator through the dialog seam (ui::MsgBox) and never throw; the
// ones that the documentation below says "raise" let the VbError through.
namespace toolkit {
class DialogoArchivo;
}

class DB_Dll {
public:
    DB_Dll();
    ~DB_Dll();
    DB_Dll(const DB_Dll&) = delete;
    DB_Dll& operator=(const DB_Dll&) = delete;

    // ---- Public variables, in their interface order ----------------------

    // File dialog for browsing a local database file (created on first use).
    toolkit::DialogoArchivo& CmdDlg();
    // True while a connection attempt stands; false after a cancelled login
    // dialog or a declined retry.
    bool gOpenFlag = false;
    // OpenLocalADODB: use gUserPassWord for a protected file instead of asking.
    vb::Variant gIgnoraPassWord;
    // The one connection of the run, created on first use.
    const ado::ConnectionPtr& gCnn();
    void setgCnn(ado::ConnectionPtr connection);
    ado::RecordsetPtr glrcs;     // kept for callers; nothing here uses it
    vb::Variant gCursorLocation; // kept for callers; nothing here uses it
    QString gProveedor;          // "SQLOLEDB", or "OraOLEDB.Oracle.1" for Oracle
    QString gDsn;                // kept for callers; nothing here uses it
    QString gServidor;           // a "#" anywhere marks an Oracle database
    QString gDBName;             // database, Oracle data source or local file
    QString gUsuario;
    bool gEsAdmin = false; // administrators keep the real table names
    QString gUserPassWord;
    QString gConnString;        // the connection string in use
    QString gExtended;          // appended to the SQL Server and local strings
    QString gLogErr;            // error log path; "" = the program folder's log
    bool ParametrosSQL = false; // kept for callers; nothing here uses it

    // ---- Largest / smallest value (errors raise to the caller) ----------
    // "SELECT MAX(campo) AS MAYOR FROM tabla" [+ " WHERE " + trimmed condition
    // whenever a condition is given, even an empty one]; the value as a double,
    // 0 for an empty table.
    vb::Variant BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const vb::Variant& Tipo = {},
                            const std::optional<QString>& Condicion = std::nullopt);
    vb::Variant BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const vb::Variant& Tipo = {},
                            const std::optional<QString>& Condicion = std::nullopt);

    // ---- Connection ------------------------------------------------------
    // Opens gCnn on a database server (or the embedded engine when the server
    // is "sqlite"); the caller reads gOpenFlag afterwards.
    void OpenServerADODB(bool PideParametrosSQL = false, long lCursor = ado::adUseClient,
                         const QString& ConnString = {}, bool ValidaAdmin = false);
    // Opens gCnn on a local database file.
    void OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD);

    // ---- Key look-ups ----------------------------------------------------
    // Whether a row exists. Tipodato: 8 text, 7 date, 3/5/4 number, other
    // inserted as is; a Condicion replaces the key test. With Lrcs given the
    // recordset (created when null) is left open on the found row.
    bool ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo = {},
                         ado::RecordsetPtr* Lrcs = nullptr, const vb::Variant& Tipodato = {},
                         const QString& Condicion = {}, bool SoloLectura = true);
    bool ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo = {},
                       ado::RecordsetPtr* Lrcs = nullptr, const vb::Variant& Tipodato = {},
                       const QString& Condicion = {}, bool SoloLectura = true);
    // The text of column CampoDevuelto of the first row whose Campo equals the
    // value; "" when no row (or Null).
    vb::Variant DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                           const QString& Campo = {}, const vb::Variant& Tipodato = {}, const QString& Condicion = {},
                           bool UsaTrim = false);

    // ---- ADO type classes (argument: an ADO data-type code) ---------------
    bool adodate(const vb::Variant& Qtype) const;
    QString ADOComilla(const vb::Variant& Qtype) const; // "'" for dates and texts
    bool ADOText(const vb::Variant& Qtype) const;
    bool ADONumeric(const vb::Variant& Qtype) const;
    bool ADOCurrency(const vb::Variant& Qtype) const;
    bool ADOBoolean(const vb::Variant& Qtype) const;

    // Closes the recordset when it is open (null is left alone).
    void CierraRecordset(const ado::RecordsetPtr& LrcsTemp);

    // ---- Empty members kept for callers -----------------------------------
    void QConsulta(const vb::Variant& TB = {}, const vb::Variant& Rsp = {}, const vb::Variant& Cl1 = {},
                   const vb::Variant& Cl2 = {}, const vb::Variant& CmpDisplay = {}, const vb::Variant& SQLWHERE = {});
    void QGridConsulta(const vb::Variant& Sentencia = {}, const vb::Variant& CampoDevuelto1 = {},
                       const vb::Variant& gCnnString = {}, const vb::Variant& CampoDevuelto2 = {},
                       const vb::Variant& CampoDevuelto3 = {});

    // ---- Object-name helpers ---------------------------------------------
    QString stSTF(QString& rsName, bool rnPart);
    QString stSTF(const QString& rsName, bool rnPart);
    QString AddBrackets(const QString& rObjName) const;
    QString StripConnect(const QString& rsTblName) const;
    QString StripBrackets(const QString& rsObjName) const;
    QString StripOwner(QString& rsTblName) const;
    QString StripOwner(const QString& rsTblName) const;
    QString StripFileName(const QString& rsFileName) const;

    // ---- Statements and recordsets ---------------------------------------
    // Runs one statement or a CR LF batch on gCnn. Never throws: errors are
    // shown or swallowed, and the provider errors stay in gCnn()->errors().
    // The caller's text receives the rewritten statement.
    void EjecutaConsultaSQL(QString& SentenciaSQL, long* RecordsAffected = nullptr);
    void EjecutaConsultaSQL(const QString& SentenciaSQL, long* RecordsAffected = nullptr);
    // Runs a window's save batch as EjecutaConsultaSQL does, except that a
    // value too long for its column (8152) stays in gCnn()->errors(): the
    // engine refuses that row, so clearing the error would pass the save as
    // stored with the row lost.
    void EjecutaLoteGrabacion(QString& Lote);
    // Runs a statement as EjecutaConsultaSQL does, without its notice to the
    // operator: the caller reads the errors left in gCnn()->errors() and
    // tells the operator itself, once.
    void EjecutaSinAviso(const QString& SentenciaSQL);
    // Closes Lrcs when open (creates it when null) and opens it on the query,
    // after the synonym step and, with ConvOracle on an Oracle connection, the
    // Oracle rewrite. Failures go to the error dialog (retry / continue / leave).
    void AbrirRecordset(QString& SentenciaSQL, ado::RecordsetPtr& Lrcs,
                        const ado::ConnectionPtr& ConexionActiva = nullptr, int CursorType = ado::adOpenForwardOnly,
                        int LockType = ado::adLockReadOnly, long Options = -1, bool ConvOracle = true);
    void AbrirRecordset(const QString& SentenciaSQL, ado::RecordsetPtr& Lrcs,
                        const ado::ConnectionPtr& ConexionActiva = nullptr, int CursorType = ado::adOpenForwardOnly,
                        int LockType = ado::adLockReadOnly, long Options = -1, bool ConvOracle = true);

    // SQL Server dialect -> Oracle, when gConnString names Oracle.
    QString ORACLE_Dicc(const QString& Valor) const;

    // "SELECT MAX(...) AS MAYOR ..." with " WHERE " + condition only when the
    // condition is not blank.
    vb::Variant BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const vb::Variant& Tipo = {},
                                  const QString& Condicion = {});

    // Provider names.
    QString pJETOLEDB40() const { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
    QString pJETOLEDB35() const { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }
    QString pSQLOLEDB() const { return QStringLiteral("SQLOLEDB"); }

    // The SQL literal of a value: "@" a number with "." as decimal point (0 for
    // Null), "'" a quoted text with its inner quotes doubled, anything else the
    // value as it is; Null gives NULL.
    vb::Variant SQLValue(const vb::Variant& Valor, const QString& Tipo) const;

    // ---- Schema checks ---------------------------------------------------
    void AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                  const std::optional<vb::Variant>& ValorDefault = std::nullopt);
    bool ExisteTablaDB(const QString& Tabla);
    bool ExisteCampoDB(const QString& Tabla, const QString& Campo);
    bool VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo, bool PermiteNulos,
                    const std::optional<vb::Variant>& ValorDefault = std::nullopt);

    // ---- Restricted synonyms and the error dialog ------------------------
    // The statement with the restricted tables renamed to their "SS_"
    // synonyms (ordinary users) and every "@Admin_" marker removed.
    QString SS_TSinonimos(const QString& sql) const;
    vb::Variant ArchivoErrores() const { return vb::Variant(gLogErr); }
    void setArchivoErrores(const vb::Variant& archivo);
    // Shows the error (abort/retry/ignore by default), appends one line to the
    // error log and returns the answer code; 0 for an error numbered 0.
    std::int16_t TratamientoErrores(const vb::VbError& CodErr, const std::optional<int>& Botones = std::nullopt,
                                    const std::optional<QString>& Rutina = std::nullopt);

private:
    bool conservaTruncamiento_ = false; // set by EjecutaLoteGrabacion while it runs
    bool sinAviso_ = false;             // the caller tells the operator of a failure
    void EjecutaScriptOracle(QString& lote, long* RecordsAffected);
    QString FiltraSentenciaOracle(QString& sentencia) const;
    // Whether a trimmed text key may be searched in its indexed form: the
    // embedded engine and a column that holds text (kept per connection).
    bool ClaveIndexable(const QString& Tabla, const QString& Campo);

    struct Privado;
    std::unique_ptr<Privado> d_;
};

// The one data-access object of the run, created on first use.
DB_Dll& gBaseDatos();
