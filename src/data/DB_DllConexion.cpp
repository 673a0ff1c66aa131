// Opening the connection: to a database server (or the embedded engine),
// through the login dialog when asked, and to a local database file.

#include "data/DB_Dll.h"

#include "data/CadenasConexion.h"
#include "data/DB_DllPrivado.h"
#include "data/frmAcceso.h"

#include "platform/ado/ConnectionString.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/TextBox.h"
#include "platform/variant/Conversions.h"

namespace {

const QString kProveedorOracle = QStringLiteral("OraOLEDB.Oracle.1");
// Indexes of the login dialog's platform list.
constexpr int kPlataformaOracle = 1;
constexpr int kPlataformaPostgreSql = 2;

// The connection string from the variables: Oracle when the server holds "#".
QString ArmarCadena(const DB_Dll& db)
{
    if (db.gServidor.contains(QLatin1Char('#')))
        return data::CadenaOracle(db.gDBName, db.gUsuario, db.gUserPassWord);
    return data::CadenaSqlServer(db.gServidor, db.gDBName, db.gUsuario, db.gUserPassWord, db.gExtended);
}

// The login dialog. False (and gOpenFlag false) when cancelled.
bool DialogoAcceso(DB_Dll& db)
{
    frmAcceso form;
    form.Load();
    form.TxtDbName->setText(db.gDBName);
    form.TxtServidor->setText(db.gServidor);
    form.TxtUserId->setText(db.gUsuario);
    form.TxtUserPassword->setText(db.gUserPassWord);
    form.CboPlataformaDB->setListIndex(0);
    form.Show(ui::vbModal);
    if (!form.Aceptar) {
        db.gOpenFlag = false;
        return false;
    }
    db.gOpenFlag = true;
    db.gDBName = form.TxtDbName->Text();
    db.gServidor = form.TxtServidor->Text();
    db.gUsuario = form.TxtUserId->Text();
    db.gUserPassWord = form.TxtUserPassword->Text();
    if (form.CboPlataformaDB->ListIndex() == kPlataformaOracle) {
        db.gProveedor = kProveedorOracle;
        if (!db.gServidor.contains(QLatin1Char('#')))
            db.gServidor = QLatin1Char('#') + db.gServidor;
    } else {
        db.gProveedor = db.pSQLOLEDB();
        // PostgreSQL is reached through the server's "pg:" form.
        if (form.CboPlataformaDB->ListIndex() == kPlataformaPostgreSql
            && !db.gServidor.trimmed().startsWith(QLatin1String("pg:"), Qt::CaseInsensitive))
            db.gServidor = QStringLiteral("pg:") + db.gServidor.trimmed();
    }
    return true;
}

QString MensajeConexion(const ado::Error& e)
{
    const QChar cr(13);
    return QStringLiteral(" Estado de Sql: ") + e.SQLState + cr + QStringLiteral("Numero de Error: ")
        + QString::number(e.Number) + cr + QStringLiteral("Descripcion: ") + e.Description + cr
        + QStringLiteral("Codigo Nativo: ") + QString::number(e.NativeError) + cr
        + QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
}

bool FlagVerdadero(const vb::Variant& v)
{
    if (v.isEmpty() || v.isNull())
        return false;
    try {
        return vb::CBool(v);
    } catch (const vb::VbError&) {
        return false;
    }
}

} // namespace

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, long lCursor, const QString& ConnString, bool ValidaAdmin)
{
    gOpenFlag = true;
    if (gProveedor.isEmpty())
        gProveedor = pSQLOLEDB();
    gConnString = ConnString.trimmed().isEmpty() ? ArmarCadena(*this) : ConnString;
    if (PideParametrosSQL) {
        if (!DialogoAcceso(*this))
            return;
        gConnString = ArmarCadena(*this);
    }

    ui::ErrorSteps proc([this](const vb::VbError& e, std::size_t) {
        ado::Errors& errores = gCnn()->errors();
        if (errores.Count() == 0) {
            ui::MsgBox(e.Description());
            // The flag tells the caller whether a connection stands.
            gOpenFlag = gCnn()->State() == ado::adStateOpen;
            return int(ui::ErrLeave);
        }
        const int respuesta = ui::MsgBox(MensajeConexion(errores.Item(0)), ui::vbYesNo | ui::vbCritical,
                                         QStringLiteral(" Error de Conexion a Base de Datos"));
        if (respuesta != ui::vbYes) {
            gOpenFlag = false;
            return int(ui::ErrLeave);
        }
        errores.Clear();
        if (!DialogoAcceso(*this))
            return int(ui::ErrLeave);
        gConnString = ArmarCadena(*this);
        return int(ui::ErrRetry);
    });
    proc.step([&] { gCnn()->setCursorLocation(static_cast<int>(lCursor)); })
        .step([&] { gCnn()->Open(gConnString, QString(), QString(), -1); })
        .step([&] {
            if (!ValidaAdmin) {
                gEsAdmin = true;
                return;
            }
            if (gDBName.trimmed().isEmpty())
                return;
            gCnn()->setDefaultDatabase(gDBName);
            if (ExisteTablaDB(QStringLiteral("TA_USUARIOS"))) {
                const vb::Variant valor
                    = DatosTabla(QStringLiteral("ta_usuarios"), gUsuario, QStringLiteral("Administrador"),
                                 QStringLiteral("nombre"), vb::Variant(8), QString(), true);
                gEsAdmin = vb::Val(vb::CStr(valor)) == 1.0;
            }
        });
    proc.run();
}

void DB_Dll::OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD)
{
    QString claveArchivo; // the clause for a password-protected file
    bool claveProbada = false;
    for (;;) {
        const QString cadena = (ConnString.isEmpty() ? data::CadenaLocal(gProveedor, gDBName, CadenaID, gUsuario,
                                                                         CadenaPWD, gUserPassWord, gExtended)
                                                     : ConnString)
            + claveArchivo;
        try {
            gCnn()->Open(cadena, QString(), QString(), -1);
            gConnString = cadena;
            return;
        } catch (const vb::VbError& e) {
            const ado::Errors& errores = gCnn()->errors();
            const QString estado = errores.Count() > 0 ? errores.Item(0).SQLState : QString();
            if (estado == QLatin1String("3024") || estado == QLatin1String("3051") || estado == QLatin1String("3044")) {
                toolkit::DialogoArchivo& dialogo = CmdDlg();
                dialogo.setDialogTitle(QStringLiteral("Buscar Base de Datos"));
                dialogo.setFilter(QStringLiteral("Base de Datos de Microsoft Access |*.MDB"));
                dialogo.ShowOpen();
                if (dialogo.Cancelado())
                    return;
                gDBName = dialogo.FileName();
                continue;
            }
            // A password the file refused once is not tried again: the
            // failure is reported instead of looping on it.
            if (estado == QLatin1String("3031") && !claveProbada) {
                claveProbada = true;
                if (FlagVerdadero(gIgnoraPassWord)) {
                    claveArchivo = QStringLiteral("Jet OLEDB:Database Password=")
                        + ado::ConnectionString::literal(gUserPassWord) + QLatin1Char(';');
                } else {
                    const QString clave
                        = ui::InputBox(QStringLiteral("ingrese el password:"), QStringLiteral("Password Access"));
                    claveArchivo = QStringLiteral(" Jet OLEDB:Database Password=")
                        + ado::ConnectionString::literal(clave) + QLatin1Char(';');
                }
                continue;
            }
            ui::MsgBox(QString::number(e.Number()) + QStringLiteral("  ") + e.Description(), ui::vbCritical);
            return;
        }
    }
}
