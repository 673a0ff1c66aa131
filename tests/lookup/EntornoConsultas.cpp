/*
 * Builds the shared look-up test environment: the constructor points ZELTO_HOME and the data layer
 * at the test database, sends the look-up settings reader to the fixture's cfg map and clears the
 * look-up state, and the destructor undoes those hooks; the helpers run SQL, add accounts and read
 * or type into a list dialog.
 */
#include "EntornoConsultas.h"

#include "support/RealInput.h"

#include "data/DB_Dll.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ListView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

EntornoConsultas::EntornoConsultas()
{
    home_.emplace("ZELTO_HOME", base.folder().path().toUtf8());
    DB_Dll& db = gBaseDatos();
    db.setgCnn(base.connection());
    db.gEsAdmin = true;
    db.gUsuario = QStringLiteral("ana");
    // Keys are looked up in capitals, so cfg must hold them upper-cased; a missing key reads as a
    // single blank, not as empty.
    lookup::setLectorCfg([this](const QString& clave) {
        const auto it = cfg.find(clave.toUpper());
        return it == cfg.end() ? QStringLiteral(" ") : it->second;
    });
    lookup::estadoConsultas() = lookup::EstadoConsultas{};
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '112')"));
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloProveedores', '211')"));
}

EntornoConsultas::~EntornoConsultas()
{
    // The reader captures this and reads cfg, so it is unhooked before the fixture's members are
    // destroyed.
    lookup::setLectorCfg(nullptr);
    gBaseDatos().setgCnn(nullptr);
    home_.reset();
}

void EntornoConsultas::ejecutar(const QString& sql)
{
    base.connection()->Execute(sql);
}

void EntornoConsultas::cuenta(const QString& codigo, const QString& nombre, const QString& contacto, bool baja)
{
    QString n = nombre;
    // Quotes in the name are doubled for the SQL literal; codigo and contacto go in as given.
    n.replace(QLatin1Char('\''), QStringLiteral("''"));
    ejecutar(
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) VALUES ('%1', '%2', 0, %3)")
            .arg(codigo, n, baja ? QStringLiteral("1") : QStringLiteral("0")));
    ejecutar(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO) VALUES ('%1', '%2')").arg(codigo, contacto));
}

QStringList EntornoConsultas::columna(const Lib_FrmCons3& dlg, int c)
{
    QStringList r;
    for (int i = 0; i < dlg.ListView1()->topLevelItemCount(); ++i)
        r << dlg.ListView1()->topLevelItem(i)->text(c);
    return r;
}

void EntornoConsultas::teclear(QWidget* w, int tecla, Qt::KeyboardModifiers mod)
{
    // ASSERT_NE returns from this function on a null control, so no key is sent.
    ASSERT_NE(w, nullptr);
    testsupport::pressKey(*w, static_cast<Qt::Key>(tecla), mod);
}
