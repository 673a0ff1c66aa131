/*
 * Sets up each form test on a fresh database and undoes that setup afterwards. The constructor
 * makes the test database the global connection, points ZELTO_HOME at its folder and resets
 * look-up state. It loads the look-up masks and stores the customers' title account "112" both in
 * look-up state and as a TA_CONFIGURACION row. The destructor first destroys windows waiting for
 * deletion, then drops the connection and the environment variable. The helpers run SQL, drive
 * text boxes through simulated keys and clicks, answer a queued look-up window, and check the
 * dialogs a DialogScript recorded.
 */
#include "EntornoFormularios.h"

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TextBox.h"
#include "platform/variant/Conversions.h"
#include "support/RealInput.h"

#include <QCoreApplication>
#include <QEvent>

EntornoFormularios::EntornoFormularios()
{
    // Held in an optional so the destructor can reset it last, after the connection is dropped.
    home_.emplace("ZELTO_HOME", base.folder().path().toUtf8());
    DB_Dll& db = gBaseDatos();
    db.setgCnn(base.connection());
    db.gConnString = base.connectionString();
    db.gEsAdmin = true;
    lookup::setLectorCfg(nullptr);
    // Assigning a default-built state clears whatever an earlier test left in the shared look-up
    // state.
    lookup::estadoConsultas() = lookup::EstadoConsultas{};
    lookup::estadoConsultas().TituloClientes = QStringLiteral("112");
    lookup::CrearMascarasConsultas(base.folder().file(QStringLiteral("consultas.vmd")));
    gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '112')"));
}

EntornoFormularios::~EntornoFormularios()
{
    // Windows waiting for deletion are destroyed while the connection is still set, before it is
    // cleared below.
    liberar();
    gBaseDatos().setgCnn(nullptr);
    gBaseDatos().gConnString.clear();
    home_.reset();
}

void EntornoFormularios::liberar()
{
    // Delivers pending DeferredDelete events for every object, so objects released with
    // deleteLater are gone now rather than at the next event-loop turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void EntornoFormularios::ejecutar(const QString& sql)
{
    base.connection()->Execute(sql);
}

QString EntornoFormularios::valor(const QString& sql)
{
    auto rs = ado::Recordset::create();
    rs->Open(sql, base.connection());
    QString texto;
    // An empty result leaves texto as "".
    if (!rs->EOF_()) {
        const vb::Variant v = rs->fields().Item(0).Value();
        // Null and Empty both give "", so a caller cannot tell a NULL column from an empty string.
        texto = v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
    }
    rs->Close();
    return texto;
}

long EntornoFormularios::contar(const QString& tablaYCondicion)
{
    // For example contar("MA_X WHERE ID > 3") runs "SELECT COUNT(*) FROM MA_X WHERE ID > 3"; an
    // empty result converts to 0.
    return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tablaYCondicion).toLong();
}

void EntornoFormularios::cliente(const QString& codigo, const QString& nombre, const QString& calle,
                                 const QString& numero, const QString& localidad, const QString& cpostal,
                                 const QString& provincia, const QString& telefono, const QString& fax)
{
    // The account row goes in first, then the address row keyed by the same code; every text value
    // passes through TextoSQL.
    ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) VALUES (%1, %2, 0, 0)")
                 .arg(data::TextoSQL(codigo), data::TextoSQL(nombre)));
    ejecutar(QStringLiteral(
                 "INSERT INTO MA_CUENTASADIC (CODIGO, CALLE, NUMERO, LOCALIDAD, CPOSTAL, PROVINCIA, TELEFONO, FAX) "
                 "VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                 .arg(data::TextoSQL(codigo), data::TextoSQL(calle), data::TextoSQL(numero), data::TextoSQL(localidad),
                      data::TextoSQL(cpostal), data::TextoSQL(provincia), data::TextoSQL(telefono),
                      data::TextoSQL(fax)));
}

void EntornoFormularios::teclear(ui::TextBox& caja, const QString& texto)
{
    // The window is activated first so that the focus and the keys reach the box; the text is
    // cleared so typing replaces it.
    testsupport::activate(caja);
    caja.SetFocus();
    caja.setText(QString());
    testsupport::typeText(caja, texto);
    enter(caja);
}

void EntornoFormularios::enter(ui::TextBox& caja)
{
    testsupport::pressKey(caja, Qt::Key_Return);
}

void EntornoFormularios::clicDerecho(ui::TextBox& caja)
{
    testsupport::click(caja, Qt::RightButton);
}

void EntornoFormularios::vaciar(ui::TextBox& caja)
{
    testsupport::click(caja);
    testsupport::pressKey(caja, Qt::Key_A, Qt::ControlModifier);
    testsupport::pressKey(caja, Qt::Key_Backspace);
    // An ASSERT in a void helper only leaves this helper; the calling test keeps running after the
    // failure.
    ASSERT_EQ(caja.Text(), "");
}

void EntornoFormularios::elegirEnConsulta(ui::DialogScript& s, const QString& elegida)
{
    s.windowOf<Lib_FrmCons3>([this, elegida](Lib_FrmCons3& d) {
        sqlConsulta = d.SQL;
        QTreeWidget* lista = d.ListView1();
        // An empty choice skips the search. Cells are compared trimmed in every column, and when
        // several rows match, the last one stays current.
        for (int i = 0; i < lista->topLevelItemCount() && !elegida.isEmpty(); ++i)
            for (int c = 0; c < lista->columnCount(); ++c)
                if (lista->topLevelItem(i)->text(c).trimmed() == elegida)
                    lista->setCurrentItem(lista->topLevelItem(i));
        // With no row selected the window is cancelled, so an unknown value behaves like an empty
        // choice.
        if (elegida.isEmpty() || lista->currentItem() == nullptr)
            d.CmdCancelar()->click();
        else
            d.CmdAceptar()->click();
    });
}

void EntornoFormularios::esperarAviso(const ui::DialogScript& s, const QString& texto)
{
    ASSERT_FALSE(s.shown().empty());
    EXPECT_EQ(s.shown().back().prompt, texto);
    EXPECT_EQ(s.shown().back().title, "Aviso al operador...");
    EXPECT_EQ(s.shown().back().buttons, ui::vbInformation);
}

void EntornoFormularios::esperarPreguntaBaja(const ui::DialogScript& s)
{
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].prompt, "Confirma la baja de este registro?");
    EXPECT_EQ(s.shown()[0].title, QString::fromUtf8("Atención!"));
    // The expected buttons are the sum of the three flags: Yes/No, exclamation, and the second
    // button as default.
    EXPECT_EQ(s.shown()[0].buttons, ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2);
}
