/*
 * Builds and parses the "@Key=value;" parameter strings that carry connection values between
 * sibling programs. Lookups search case-blind for the first occurrence of a key and cut its value
 * at the next ";". The outgoing string for a launch is joined with the program path into the
 * command line that MenuExes starts. A string of the same shape can also be built from the INI
 * file, and a failed launch is turned into a message for the user.
 */
#include "comun/ParametrosInicio.h"

#include "platform/ado/ConnectionString.h"
#include "platform/variant/Strings.h"
#include "toolkit/Globales.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

QString sinIgualesRecortado(QString texto)
{
    // Removing every "=" makes "@Server=x", "@Server = x" and "@Server x" all give "x". An "="
    // inside the value is removed as well.
    texto.remove(QLatin1Char('='));
    return vb::Trim(texto);
}

} // namespace

QString ExtraerParametro(const QString& parametros, const QString& clave)
{
    const qsizetype pos = parametros.indexOf(clave, 0, Qt::CaseInsensitive);
    if (pos < 0)
        return QString();
    // Example: for "@Server=srv1; @DbName=db" and key "@DbName", pos is 14 and inicioValor is 21.
    // No ";" follows, so largo is -1, mid takes "=db" to the end, and the result is "db".
    const qsizetype inicioValor = pos + clave.size();
    // The value runs to the next ";", or to the end of the string for the last
    // entry, which callers and people often write without a closing ";".
    const qsizetype puntoYComa = parametros.indexOf(QLatin1Char(';'), pos);
    const qsizetype largo = puntoYComa < 0 ? -1 : puntoYComa - inicioValor;
    return sinIgualesRecortado(parametros.mid(inicioValor, largo));
}

void AsignarParametro(const QString& parametros, const QString& clave, QString& destino)
{
    destino = ExtraerParametro(parametros, clave);
}

QString NombreServidor(const QString& servidor)
{
    // An engine address goes back untouched, before the cuts below would split it at its ":".
    // Example: "proto/srv1:1433" becomes "srv1:1433" and then "srv1".
    if (ado::isEngineAddress(servidor))
        return servidor;
    QString resto = servidor;
    const qsizetype barra = resto.indexOf(QLatin1Char('/'));
    if (barra >= 0)
        resto = resto.mid(barra + 1);
    const qsizetype dosPuntos = resto.indexOf(QLatin1Char(':'));
    if (dosPuntos >= 0)
        resto = resto.left(dosPuntos);
    return resto;
}

QString ParametrosHermano(const ValoresLanzamiento& v)
{
    // The leading blank lets the string follow the program path directly. "@usuario" comes before
    // "@UsuarioLogeado", so a case-blind search for "@Usuario" finds its own entry first. The
    // blanks around "=" of "@UsuarioLogeado" are trimmed on reading.
    return QStringLiteral(" ; @server=") + v.servidor + QStringLiteral("; @dbname=") + v.baseDatos
        + QStringLiteral("; @usuario=") + v.usuario + QStringLiteral("; @Password=") + v.password
        + QStringLiteral("; @ParametroAdicional=") + v.parametroAdicional
        + QStringLiteral("; orba@ ; @UsuarioLogeado = ") + v.usuarioLogeado + QStringLiteral("; @Caja=") + v.caja
        + QStringLiteral(";");
}

QString LineaComandoHermano(const QString& opcion, const QString& carpetaPrograma, const QString& parametros)
{
    // mid(6) drops the six-character "shell:" prefix: "shell:ventas.exe -x" gives "ventas.exe -x".
    // The path test looks at the whole key, arguments included.
    const QString programa = opcion.mid(6);
    const bool rutaPropia = opcion.contains(QLatin1Char('\\')) || opcion.contains(QLatin1Char('/'));
    return (rutaPropia ? programa : carpetaPrograma + programa) + parametros;
}

QString ParametrosIni()
{
    const QString ini = QStringLiteral("ZI000da.INI");
    // The section is machine, "|", user, followed directly by "BaseDeDatos" with no separator.
    const QString seccion = gEquipo().NombreEquipo().toUpper() + QStringLiteral("|")
        + gEquipo().NombreUsuario().toUpper() + QStringLiteral("BaseDeDatos");
    // Each value read has its literal "|" characters stripped.
    const auto quitar = [](const QString& v) { return gUtil().QuitarCaracteres(v, QStringLiteral("|")); };
    const QString srv = quitar(gIni().LeerIni(ini, seccion, QStringLiteral("Servidor"), QString()));
    const QString db = quitar(gIni().LeerIni(ini, seccion, QStringLiteral("DbName"), QString()));
    // The default passes through Encriptar, so Desencriptar handles a stored value and the default
    // alike.
    const QString usr = quitar(gUtil().Desencriptar(
        gIni().LeerIni(ini, seccion, QStringLiteral("Usuario"), gUtil().Encriptar(QStringLiteral("JqvWmxn")))));
    const QString pwd = quitar(gUtil().Desencriptar(
        gIni().LeerIni(ini, seccion, QStringLiteral("UserPassWord"), gUtil().Encriptar(QStringLiteral("duradid")))));
    // Unlike ParametrosHermano, this string has no leading blank, puts a blank after most "=" and
    // fixes @Caja at 1.
    return QStringLiteral("@server=") + srv + QStringLiteral("; @dbname= ") + db + QStringLiteral("; @usuario= ") + usr
        + QStringLiteral("; @Password= ") + pwd + QStringLiteral("; @ParametroAdicional=; @Caja=1;orba@");
}

} // namespace app

namespace app {

QString ProgramaNoIniciado(const QString& programa)
{
    const QFileInfo archivo(programa);
    // absolutePath resolves a relative program name against the current working folder, and that
    // folder is the one the message shows.
    const QString carpeta = QDir::toNativeSeparators(archivo.absolutePath());
    if (!archivo.exists())
        return QStringLiteral("No se encontró el programa \"%1\": se buscó en la carpeta %2")
            .arg(archivo.fileName(), carpeta);
    return QStringLiteral("El programa \"%1\" de la carpeta %2 no se pudo iniciar (no es un programa "
                          "ejecutable o no tiene permiso de ejecución)")
        .arg(archivo.fileName(), carpeta);
}

} // namespace app
