#include "app/IniciarSistema.h"

#include "comun/Configuracion.h"
#include "comun/EstadoEjecucion.h"
#include "comun/ParametrosInicio.h"
#include "data/DB_Dll.h"
#include "data/ListaCampos.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ado/Connection.h"
#include "platform/files/ProgramFiles.h"
#include "platform/ui/App.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/Strings.h"
#include "toolkit/Globales.h"

#include <QFileInfo>

namespace {

const QString kIni = QStringLiteral("ZI000da.INI");

// The lower layers read the run state through these hooks: the action log
// the logged user, the look-up library the settings.
void conectarCapas()
{
    FijarUsuarioLogeado([] { return gUsuarioLogeado; });
    lookup::setLectorCfg([](const QString& clave) { return Cfg(clave); });
}

void copiarEstadoConsultas()
{
    lookup::EstadoConsultas& e = lookup::estadoConsultas();
    e.MostrarStockenConsultas = MostrarStockenConsultas;
    e.EXIGECLAVECONSULTALIKEARTICULOS = EXIGECLAVECONSULTALIKEARTICULOS;
    e.TituloClientes = TituloClientes;
    e.TituloProveedores = TituloProveedores;
}

} // namespace

void IniciarSistema(bool UsarIni, const QString& Parametros, QString& ConexionOracle, long lCursor)
{
    QString carpeta;
    QString carpetaDatos;
    QString parametros;
    QString servidor, baseDatos, usuario, password;
    bool terminar = false;

    // One trap for the whole routine: error 5 (a key without its closing ";")
    // is passed over, any other error ends the routine quietly.
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) {
        return e.Number() == vb::err::InvalidProcedureCall ? int(ui::ErrNext) : int(ui::ErrLeave);
    });
    conectarCapas();
    proc.step([&] { carpeta = gUtil().CarpetaConBarra(toolkit::Aplicacion::CarpetaPorDefecto()); });
    proc.step([&] { carpetaDatos = gUtil().CarpetaConBarra(files::folder(files::Kind::Data)); });
    proc.step([&] {
        CFondo = kBlanco;
        CLetra = 0;
    });
    proc.step([&] { parametros = Parametros.isEmpty() ? ui::Command() : Parametros; });
    proc.step([&] {
        if (!(UsarIni && vb::Trim(parametros).isEmpty()))
            return;
        parametros = app::ParametrosIni();
    });
    proc.step([&] {
        gPuesto = gEquipo().NombreEquipo().toUpper() + QStringLiteral("|") + gEquipo().NombreUsuario().toUpper();
    });
    proc.step([&] {
        if (vb::Trim(gPuesto).size() > 50)
            gPuesto = gPuesto.left(50);
    });
    proc.step([&] {
        gFlatToolbars
            = vb::Variant(vb::Val(gIni().LeerIni(kIni, gPuesto, QStringLiteral("FlatToolbars"), QStringLiteral("1"))));
    });
    proc.step([&] {
        if (gBaseDatos().gOpenFlag && gBaseDatos().gCnn() && gBaseDatos().gCnn()->State() == ado::adStateOpen)
            return; // already connected: on to the look-up set-up
        app::AsignarParametro(parametros, QStringLiteral("@ParametroAdicional"), gParametroAdicional);
        app::AsignarParametro(parametros, QStringLiteral("@Menu"), gMenu);
        app::AsignarParametro(parametros, QStringLiteral("@Server"), servidor);
        app::AsignarParametro(parametros, QStringLiteral("@DbName"), baseDatos);
        app::AsignarParametro(parametros, QStringLiteral("@Usuario"), usuario);
        app::AsignarParametro(parametros, QStringLiteral("@Password"), password);
        app::AsignarParametro(parametros, QStringLiteral("@UsuarioLogeado"), gUsuarioLogeado);
        if (parametros.indexOf(QStringLiteral("@Caja"), 0, Qt::CaseInsensitive) < 0)
            gCaja = QStringLiteral("1");
        else
            app::AsignarParametro(parametros, QStringLiteral("@Caja"), gCaja);

        if (vb::Trim(servidor).startsWith(QLatin1Char('#'))) {
            servidor.remove(QLatin1Char('#'));
            if (ConexionOracle.isEmpty())
                ConexionOracle = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + baseDatos
                    + QStringLiteral(";User Id=") + usuario + QStringLiteral(";Password=") + password
                    + QStringLiteral(";");
        }
        DB_Dll& db = gBaseDatos();
        db.gUsuario = usuario;
        db.gDBName = baseDatos;
        db.gUserPassWord = password;
        db.gServidor = app::NombreServidor(servidor);
        db.OpenServerADODB(vb::Trim(servidor).isEmpty(), lCursor, ConexionOracle, true);
        if (!db.gOpenFlag) {
            terminar = true;
            return;
        }
        gUsuarioLogeado = db.gUsuario;
        db.gCnn()->setCommandTimeout(360);
        db.gCnn()->setIsolationLevel(ado::adXactReadUncommitted);
    });
    proc.step([&] {
        if (terminar)
            ui::ExitProcedure();
        if (gBaseDatos().gDBName.isEmpty())
            ui::ExitProcedure();
    });
    proc.step([&] { gAplicacion().setCarpetaAplicacion(carpeta); });
    proc.step([&] { gBaseDatos().gCnn()->setDefaultDatabase(gBaseDatos().gDBName); });
    proc.step([&] { gConsulta().gConnString = gBaseDatos().gConnString; });
    proc.step([&] { gConsulta().gUsarMascarasConsultas = true; });
    proc.step([&] { gConsulta().gRutaMascaraConsultas = carpetaDatos + QStringLiteral("consultas.vmd"); });
    proc.step([&] {
        // A mask file that cannot be written is said once; the start-up goes
        // on to the configuration and the look-ups work without masks.
        if (QFileInfo(gConsulta().gRutaMascaraConsultas).isFile())
            return;
        try {
            lookup::CrearMascarasConsultas(gConsulta().gRutaMascaraConsultas);
        } catch (const vb::VbError& e) {
            files::reportUnwritable(gConsulta().gRutaMascaraConsultas, e.Description());
        }
    });
    proc.step([&] { gBaseDatos().gCnn()->setDefaultDatabase(gBaseDatos().gDBName); });
    proc.step([&] {
        if (!gBaseDatos().gDBName.isEmpty()) {
            CargarConfiguracion(carpetaDatos);
            copiarEstadoConsultas();
        }
    });
    proc.run();
    if (terminar)
        throw FinPrograma();
}
