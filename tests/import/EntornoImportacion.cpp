/*
 * Builds the fixture shared by the import tests and the helpers they use. The constructor sets
 * ZELTO_HOME and points the global database object at the test database before it creates the
 * window, and the destructor undoes these steps in reverse order. The other helpers fall into
 * three groups: some write import files into the temporary folder, some query the test database
 * over its connection, and the rest read what the window's import and the dialog script recorded.
 */
#include "EntornoImportacion.h"

#include "data/DB_Dll.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/TextBox.h"
#include "platform/variant/Conversions.h"

#include <QStringEncoder>

EntornoImportacion::EntornoImportacion()
{
    // ZELTO_HOME is set before the window exists and cleared last in the destructor, so the
    // variable covers the window's whole life.
    home_.emplace("ZELTO_HOME", base.folder().path().toUtf8());
    DB_Dll& db = gBaseDatos();
    db.setgCnn(base.connection());
    db.gConnString = base.connectionString();
    db.gEsAdmin = true;
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '112')"));
    ventana = std::make_unique<frmZeltoInterface>();
    ventana->txtRuta->setText(carpeta.file(QStringLiteral("cualquiera.txt")));
}

EntornoImportacion::~EntornoImportacion()
{
    // Teardown runs in reverse of construction: the window first, then the global connection and
    // connection string, then the environment variable.
    ventana.reset();
    gBaseDatos().setgCnn(nullptr);
    gBaseDatos().gConnString.clear();
    home_.reset();
}

void EntornoImportacion::archivo(const QString& nombre, const QString& texto) const
{
    QStringEncoder ansi("windows-1252");
    // If no Windows-1252 encoder is available, the text falls back to Latin-1 bytes, which match
    // Windows-1252 outside the 0x80–0x9F range.
    carpeta.write(nombre, ansi.isValid() ? QByteArray(ansi.encode(texto)) : texto.toLatin1());
}

void EntornoImportacion::archivoUtf8(const QString& nombre, const QString& texto, bool marca) const
{
    carpeta.write(nombre, (marca ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + texto.toUtf8());
}

QStringList EntornoImportacion::rechazos() const
{
    QStringList r;
    if (const importacion::Importacion* i = ventana->Importacion())
        for (const importacion::Rechazo& x : i->Rechazos())
            r << x.Texto();
    return r;
}

QString EntornoImportacion::cuenta(const QString& archivo) const
{
    if (const importacion::Importacion* i = ventana->Importacion())
        for (const importacion::ResultadoArchivo& x : i->Resultados())
            if (x.archivo == archivo)
                return QStringLiteral("%1/%2").arg(x.guardadas).arg(x.rechazadas);
    return QString();
}

void EntornoImportacion::ejecutar(const QString& sql) const
{
    base.connection()->Execute(sql);
}

QString EntornoImportacion::valor(const QString& sql) const
{
    auto rs = ado::Recordset::create();
    rs->Open(sql, base.connection());
    QString texto;
    if (!rs->EOF_()) {
        const vb::Variant v = rs->fields().Item(0).Value();
        texto = v.isNull() ? QStringLiteral("<null>") : vb::CStr(v);
    }
    rs->Close();
    return texto;
}

long EntornoImportacion::contar(const QString& tablaYCondicion) const
{
    // For example, contar("TA_CATEGORIA WHERE X = 1") runs "SELECT COUNT(*) FROM TA_CATEGORIA
    // WHERE X = 1"; text that is not a number, such as "" when there is no row, converts to 0.
    return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tablaYCondicion).toLong();
}

QStringList EntornoImportacion::errores() const
{
    QStringList r;
    for (const ui::ShownDialog& d : guion.shown())
        if (d.prompt.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error")))
            r << d.prompt;
    return r;
}

// The result always has cuantos-1 commas; registro(4, {{1, "a"}, {3, "b"}}) gives ",a,,b".
QString registro(int cuantos, std::initializer_list<std::pair<int, const char*>> campos)
{
    QStringList r;
    for (int i = 0; i < cuantos; ++i)
        r << QString();
    for (const auto& [n, texto] : campos)
        r[n] = QString::fromUtf8(texto);
    return r.join(QLatin1Char(','));
}
