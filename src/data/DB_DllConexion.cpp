// Opening the connection: to a database server (or the embedded engine),
// through the login dialog when asked, and to a local database file.

#include "data/DB_Dll.h"

#include "data/BaseLocal.h"
#include "data/CadenasConexion.h"
#include "data/DB_DllPrivado.h"
#include "data/frmAcceso.h"

#include "platform/ado/ConnectionString.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/TextBox.h"
#include "platform/variant/Conversions.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kProveedorOracle = QStringLiteral("OraOLEDB.Oracle.1");
// Indexes of the login dialog's platform list.
constexpr int kPlataformaOracle = frmAcceso::kOracle;
constexpr int kPlataformaPostgreSql = frmAcceso::kPostgreSql;
constexpr int kPlataformaArchivo = frmAcceso::kArchivoLocal;

// The connection string from the variables: Oracle when the server holds "#".
QString ArmarCadena(const DB_Dll& db)
{
    if (db.gServidor.contains(QLatin1Char('#')))
        return data::CadenaOracle(db.gDBName, db.gUsuario, db.gUserPassWord);
    return data::CadenaSqlServer(db.gServidor, db.gDBName, db.gUsuario, db.gUserPassWord, db.gExtended);
}

// What the dialog opens with. Values the caller holds are shown as they are
// (on "SQL Server", or on the local file when the server names it); with no
// values at all, the last login that opened a database, and at a first
// start the file "zelto.db" in the user's data folder with the demo's user.
void LlenarDialogo(frmAcceso& form, const DB_Dll& db)
{
    data::UltimoAcceso valores{db.gServidor, db.gDBName, db.gUsuario, 0};
    if (data::EsServidorLocal(db.gServidor))
        valores.plataforma = kPlataformaArchivo;
    const bool sinValores
        = db.gServidor.trimmed().isEmpty() && db.gDBName.trimmed().isEmpty() && db.gUsuario.trimmed().isEmpty();
    if (sinValores && !data::LeerUltimoAcceso(valores))
        valores = {QLatin1String(data::kServidorLocal), data::BaseLocalPropuesta(), QStringLiteral("admin"),
                   kPlataformaArchivo};
    form.CboPlataformaDB->setListIndex(
        valores.plataforma >= 0 && valores.plataforma < form.CboPlataformaDB->ListCount() ? valores.plataforma : 0);
    form.TxtDbName->setText(valores.base);
    form.TxtDbName->setSelStart(int(valores.base.size())); // a long path shows its file's name
    form.TxtServidor->setText(valores.servidor);
    form.TxtUserId->setText(valores.usuario);
    form.TxtUserPassword->setText(db.gUserPassWord);
}

// A database file that does not exist is offered to be made: with the
// demonstration data (Yes), empty (No), or not at all (Cancel: back to the
// dialog). False when it was not made.
bool OfrecerCrearBase(const QString& archivo)
{
    const int respuesta = ui::MsgBox(
        QStringLiteral("No existe la base de datos\n%1\n\n¿Crearla ahora con los datos de demostración?\n\n"
                       "Sí: con los datos de demostración.\nNo: vacía, solo con las tablas.\n"
                       "En las dos el usuario es admin, sin contraseña.")
            .arg(QDir::toNativeSeparators(archivo)),
        ui::vbYesNoCancel | ui::vbQuestion, QStringLiteral("Nueva base de datos"));
    if (respuesta == ui::vbCancel)
        return false;
    const QString error = data::CrearBaseLocal(archivo, respuesta == ui::vbYes);
    if (!error.isEmpty()) {
        ui::MsgBox(error, ui::vbCritical, QStringLiteral("Nueva base de datos"));
        return false;
    }
    return true;
}

// The login dialog. False (and gOpenFlag false) when cancelled. `plataforma`
// is what the dialog's list held when accepted.
bool DialogoAcceso(DB_Dll& db, int* plataforma = nullptr)
{
    frmAcceso form;
    form.Load();
    LlenarDialogo(form, db);
    for (;;) {
        form.Show(ui::vbModal);
        if (!form.Aceptar) {
            db.gOpenFlag = false;
            return false;
        }
        if (form.CboPlataformaDB->ListIndex() != kPlataformaArchivo)
            break;
        // The file on this machine: it must be named, and one that is not
        // there is offered to be made before the connection opens it.
        const QString archivo = data::RutaBaseLocal(form.TxtDbName->Text());
        if (archivo.isEmpty()) {
            ui::MsgBox(QStringLiteral("Elija el archivo de la base de datos."), ui::vbExclamation);
            continue;
        }
        form.TxtDbName->setText(archivo);
        if (QFileInfo::exists(archivo) || OfrecerCrearBase(archivo))
            break;
    }
    if (plataforma)
        *plataforma = form.CboPlataformaDB->ListIndex();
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
    // The platform of the last dialog accepted (-1: none was shown).
    int plataforma = -1;
    if (PideParametrosSQL) {
        if (!DialogoAcceso(*this, &plataforma))
            return;
        gConnString = ArmarCadena(*this);
    }

    ui::ErrorSteps proc([this, &plataforma](const vb::VbError& e, std::size_t) {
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
        if (!DialogoAcceso(*this, &plataforma))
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
    // What was chosen in the dialog and opened a database is proposed at
    // the next start (the password never is).
    if (plataforma >= 0 && gCnn()->State() == ado::adStateOpen)
        data::GuardarUltimoAcceso({gServidor, gDBName, gUsuario, plataforma});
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
