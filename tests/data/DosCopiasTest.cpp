#include "data/DB_Dll.h"
#include "data/ListaCampos.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/DialogScript.h"
#include "support/db/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <thread>

// Two copies of the program on one file save at the same time: order notes
// with their files (one batch, as the order-note window builds and runs it)
// and accounts with their action log. Each copy reads before it writes, as a
// window that shows a record does. Every save is stored or reported to the
// copy that made it; none is lost.
namespace {

constexpr int kGuardados = 40; // saves of each kind by each copy

// The order-note batch of the window: the note and its two files.
QString lotePedido(int numero)
{
    const QString n = QString::number(numero);
    std::vector<QString> lote(1);
    AgregarCampo(QStringLiteral("IdComprobante"), n, QStringLiteral("@"), true);
    AgregarCampo(QStringLiteral("Empresa"), QStringLiteral("Stands ") + n, QStringLiteral("'"), false);
    ArmarSentencia(gListaCampos, lote, QStringLiteral("MV_PEDIDOS"), false, QString(), false);
    for (const char* tipo : {"PRE", "BOC"}) {
        AgregarCampo(QStringLiteral("IdComprobante"), n, QStringLiteral("@"), true);
        AgregarCampo(QStringLiteral("Ruta"), QStringLiteral("c:\\planos\\") + n, QStringLiteral("'"), false);
        AgregarCampo(QStringLiteral("TipoArchivo"), QString::fromLatin1(tipo), QStringLiteral("'"), false);
        ArmarSentencia(gListaCampos, lote, QStringLiteral("MV_PEDIDOS_ARCH"), false, QString(), false);
    }
    QString texto;
    for (const QString& s : lote)
        texto += s + QStringLiteral("\r\n");
    return texto;
}

QString altaCuenta(const QString& codigo)
{
    return QStringLiteral(
               "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) VALUES ('%1', 'Cuenta %1', 0, 0)")
        .arg(codigo);
}

QString accion(const QString& codigo)
{
    return QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (TC, IdComprobante, IdComplemento, Tipo_accion, Usuario, "
                          "SYSTEMUSER) VALUES ('', '', 0, 'A', 'otra', '%1')")
        .arg(codigo);
}

// What one copy saw of its saves.
struct Resultado {
    QStringList pedidos; // stored order notes
    QStringList cuentas; // stored accounts (with their action)
    QStringList avisos;  // saves reported as failed
};

long contar(const ado::ConnectionPtr& c, const QString& sql)
{
    return c->Execute(QStringLiteral("SELECT count(*) FROM ") + sql)->fields()[0].Value().intValue();
}

} // namespace

TEST(DosCopias, CadaGrabacionSeGuardaOSeAvisaYNingunaSePierde)
{
    testsupport::TestDatabase base;
    const ado::ConnectionPtr otra = base.openAnother();
    // The other copy's statements, built before it starts (the builders
    // share one list per program).
    std::vector<QString> lotesOtra;
    for (int i = 0; i < kGuardados; ++i)
        lotesOtra.push_back(lotePedido(1001 + i));

    Resultado deOtra;
    std::thread copia([&] {
        for (int i = 0; i < kGuardados; ++i) {
            const QString codigo = QStringLiteral("1102B%1").arg(i, 3, 10, QLatin1Char('0'));
            try {
                auto leido
                    = otra->Execute(QStringLiteral("SELECT IdComprobante FROM MV_PEDIDOS ORDER BY IdComprobante"));
                otra->Execute(lotesOtra[static_cast<std::size_t>(i)]);
                deOtra.pedidos << QString::number(1001 + i);
                leido = otra->Execute(QStringLiteral("SELECT Codigo FROM MA_CUENTAS ORDER BY Codigo"));
                otra->Execute(altaCuenta(codigo));
                otra->Execute(accion(codigo));
                deOtra.cuentas << codigo;
            } catch (const vb::VbError& e) {
                deOtra.avisos << e.Description();
            }
        }
    });

    DB_Dll db;
    db.setgCnn(base.connection());
    ui::DialogScript sinAvisos; // a notice of the data layer would be a report: none is expected
    Resultado deEsta;
    for (int i = 0; i < kGuardados; ++i) {
        const QString codigo = QStringLiteral("1102A%1").arg(i, 3, 10, QLatin1Char('0'));
        ado::RecordsetPtr mostrado = ado::Recordset::create();
        db.AbrirRecordset(QStringLiteral("SELECT * FROM MV_PEDIDOS ORDER BY IdComprobante"), mostrado);
        db.gCnn()->errors().Clear();
        db.EjecutaConsultaSQL(lotePedido(1 + i));
        if (db.gCnn()->errors().Count() > 0)
            deEsta.avisos << db.gCnn()->errors().Item(0).Description;
        else
            deEsta.pedidos << QString::number(1 + i);
        try {
            db.gCnn()->errors().Clear();
            db.EjecutaConsultaSQL(altaCuenta(codigo));
            if (db.gCnn()->errors().Count() > 0)
                throw vb::VbError(db.gCnn()->errors().Item(0).Number, db.gCnn()->errors().Item(0).Description);
            RegistrarAccion(QString(), QString(), QStringLiteral("0"), true, false, false, codigo, db);
            deEsta.cuentas << codigo;
        } catch (const vb::VbError& e) {
            deEsta.avisos << e.Description();
        }
    }
    copia.join();

    EXPECT_TRUE(sinAvisos.shown().empty());
    EXPECT_EQ(deEsta.avisos, QStringList());
    EXPECT_EQ(deOtra.avisos, QStringList());
    const ado::ConnectionPtr c = base.connection();
    const long pedidos = deEsta.pedidos.size() + deOtra.pedidos.size();
    const long cuentas = deEsta.cuentas.size() + deOtra.cuentas.size();
    EXPECT_EQ(pedidos, 2 * kGuardados);
    EXPECT_EQ(contar(c, QStringLiteral("MV_PEDIDOS")), pedidos);
    EXPECT_EQ(contar(c, QStringLiteral("MV_PEDIDOS_ARCH")), 2 * pedidos) << "every note with its files";
    EXPECT_EQ(contar(c,
                     QStringLiteral("MV_PEDIDOS p WHERE (SELECT count(*) FROM MV_PEDIDOS_ARCH a "
                                    "WHERE a.IdComprobante = p.IdComprobante) <> 2")),
              0);
    EXPECT_EQ(cuentas, 2 * kGuardados);
    EXPECT_EQ(contar(c, QStringLiteral("MA_CUENTAS WHERE Codigo LIKE '1102[AB]%'")), cuentas);
    EXPECT_EQ(contar(c, QStringLiteral("MV_CPTEACCIONES WHERE SYSTEMUSER LIKE '1102[AB]%'")), cuentas)
        << "every account with its action";
}
