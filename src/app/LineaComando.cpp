/*
 * Command-line handling at start-up: the help text, the detection of an unrecognised option, and
 * the retrieval of the start-up parameter string from standard input or the environment.
 * OpcionDesconocida walks the arguments, stepping past Qt's own options and their values.
 * ParametrosFueraDeLinea chooses between reading one line, deferring to an argument that carries
 * "@", and taking the environment variable. Neither function changes the argument list.
 */
#include "app/LineaComando.h"

QString AyudaZelto()
{
    return QStringLiteral("Uso: zelto [PARAMETROS]\n"
                          "     zelto -\n"
                          "     zelto --importar CARPETA [PARAMETROS | -] [--sin-copia]\n"
                          "\n"
                          "Programa de gestión para organizadores de ferias y exposiciones.\n"
                          "\n"
                          "PARAMETROS es la cadena de inicio, por ejemplo\n"
                          "  \"@Server=sqlite;@DbName=/ruta/zelto.db;@Usuario=admin;@Password=\"\n"
                          "  \"@Server=pg:HOST:PUERTO;@DbName=BASE;@Usuario=U;@Password=P\"\n"
                          "Sin ella, el programa la toma de la variable de entorno ZELTO_PARAMETROS o, si\n"
                          "tampoco está, pide servidor, base, usuario y contraseña en su diálogo de acceso.\n"
                          "Con \"-\" lee la cadena de una línea de la entrada estándar; así la contraseña\n"
                          "no queda a la vista de otros usuarios en la línea de órdenes.\n"
                          "\n"
                          "  --importar CARPETA   importa los archivos de texto de la carpeta sin ventanas;\n"
                          "                       antes hace una copia de la base de datos incrustada a su\n"
                          "                       lado (se guardan las últimas 5)\n"
                          "  --sin-copia          importa sin hacer esa copia\n"
                          "  --version            muestra la versión\n"
                          "  --help               muestra esta ayuda\n"
                          "\n"
                          "Archivos: la configuración (ZI000da.INI) en ~/.config/zelto, los datos que el\n"
                          "programa escribe (consultas.vmd, CONSULTASLEN.VMD, VMERR.LOG) en\n"
                          "~/.local/share/zelto; con ZELTO_HOME, todos en esa carpeta.\n");
}

// Scans left to right and returns the first dash-led argument found in neither table, in the form
// it was typed. Example: ["--style", "fusion", "--foo"] turns "--style" into "-style", finds it
// among the options with a value and skips "fusion"; "--foo" becomes "-foo", is in neither list,
// and "--foo" is returned.
QString OpcionDesconocida(const QStringList& argumentos)
{
    // Qt's options with a value after them, and those without.
    static const QStringList conValor{QStringLiteral("-platform"),
                                      QStringLiteral("-platformpluginpath"),
                                      QStringLiteral("-platformtheme"),
                                      QStringLiteral("-plugin"),
                                      QStringLiteral("-qwindowgeometry"),
                                      QStringLiteral("-qwindowicon"),
                                      QStringLiteral("-qwindowtitle"),
                                      QStringLiteral("-style"),
                                      QStringLiteral("-stylesheet"),
                                      QStringLiteral("-session"),
                                      QStringLiteral("-display"),
                                      QStringLiteral("-geometry"),
                                      QStringLiteral("-name"),
                                      QStringLiteral("-title"),
                                      QStringLiteral("-visual"),
                                      QStringLiteral("-fn"),
                                      QStringLiteral("-font"),
                                      QStringLiteral("-bg"),
                                      QStringLiteral("-fg"),
                                      QStringLiteral("-btn"),
                                      QStringLiteral("-im")};
    static const QStringList sinValor{QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
                                      QStringLiteral("-nograb"), QStringLiteral("-dograb"), QStringLiteral("-sync")};
    // Under --importar nothing is checked here, whatever follows.
    if (!argumentos.isEmpty() && argumentos.first() == QLatin1String("--importar"))
        return {};
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-"))
            continue; // the parameter string, or "-" to read it
        // Qt takes its options with one dash or two.
        const QString qt = a.startsWith(QLatin1String("--")) ? a.mid(1) : a;
        // Only the part before any '=' is matched, so "-style=fusion" and "-style fusion" are both
        // accepted; in the second form the value is the next argument and is stepped over without
        // being checked.
        if (conValor.contains(qt.section(QLatin1Char('='), 0, 0))) {
            if (!qt.contains(QLatin1Char('=')))
                ++i;
            continue;
        }
        if (!sinValor.contains(qt))
            return a;
    }
    return {};
}

std::optional<QString> ParametrosFueraDeLinea(const QStringList& argumentos, QTextStream& entrada)
{
    // Only the exact list ["-"] reads standard input; one line is taken and trimmed, and an empty
    // line gives an empty string rather than nullopt.
    if (argumentos == QStringList{QStringLiteral("-")}) {
        QString linea;
        entrada.readLineInto(&linea);
        return linea.trimmed();
    }
    // An argument that carries the string wins, and the environment is left as it is, variable
    // included.
    for (const QString& argumento : argumentos)
        if (argumento.contains(QLatin1Char('@')))
            return std::nullopt;
    const QString entorno = qEnvironmentVariable(kVariableParametros);
    // The variable is removed whenever it was read, even when it is blank and so ignored below.
    qunsetenv(kVariableParametros);
    if (entorno.trimmed().isEmpty())
        return std::nullopt;
    // Returned untrimmed; only the blank test trims.
    return entorno;
}
