// The customers' and suppliers' views keep the accounts whose code starts
// with the title account named by the setting (TituloClientes,
// TituloProveedores), whatever characters code and title hold: the start is
// compared as text, never as a pattern, blind to case and to the setting's
// surrounding blanks. Run on the embedded file and on the test server.

#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct Caso {
    const char* nombre;
    const char* titulo;    // VALOR of TituloClientes
    const char* esperados; // codes VT_CLIENTES gives, in order, "," between them
};

// Accounts whose codes hold the pattern characters of LIKE and a lower-case letter.
const char* const kCodigos[] = {"112001", "112002", "1120",   "113001", "1_2001", "1%2001",
                                "1x2001", "11_001", "A12001", "a12002", "[12001", "1[2001"};

const Caso kCasos[] = {
    {"PrefijoComun", "112", "1120,112001,112002"},
    {"GuionBajoEsLetra", "1_2", "1_2001"},
    {"PorcientoEsLetra", "1%", "1%2001"},
    {"CorcheteEsLetra", "[1", "[12001"},
    {"CorcheteEnMedio", "1[", "1[2001"},
    {"SinDistinguirMayusculas", "a1", "A12001,a12002"},
    {"BlancosDelValorNoCuentan", "  113 ", "113001"},
    {"CodigoCompletoSeEncuentraASiMismo", "112001", "112001"},
    {"MasLargoQueLosCodigos", "1120010", ""},
    {"SoloBlancosNoEncuentraNada", "   ", ""},
    {"NingunoEmpiezaAsi", "9", ""},
};

class ClientesPorTitulo : public ::testing::TestWithParam<Caso> {
protected:
    static void SetUpTestSuite()
    {
        base_ = std::make_unique<testsupport::TestDatabase>();
        QStringList filas;
        for (const char* codigo : kCodigos)
            filas << QStringLiteral("('%1', 'Cuenta %1', 0, 0)").arg(QString::fromLatin1(codigo));
        base_->connection()->Execute(
            QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) VALUES ")
            + filas.join(QLatin1Char(',')));
        // A title account under the same start is no customer.
        base_->connection()->Execute(QStringLiteral(
            "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) VALUES ('112', 'Clientes', 1, 0)"));
        base_->connection()->Execute(QStringLiteral(
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', ''), ('TituloProveedores', '')"));
    }
    static void TearDownTestSuite() { base_.reset(); }

    static QString codigos(const QString& vista)
    {
        auto rs = ado::Recordset::create();
        rs->Open(QStringLiteral("SELECT CODIGO FROM %1 ORDER BY CODIGO").arg(vista), base_->connection(),
                 ado::adOpenForwardOnly, ado::adLockReadOnly);
        QStringList leidos;
        for (; !rs->EOF_(); rs->MoveNext())
            leidos << vb::CStr(rs->fields().Item(0).Value());
        rs->Close();
        return leidos.join(QLatin1Char(','));
    }

    static inline std::unique_ptr<testsupport::TestDatabase> base_;
};

// Both engines sort the codes by their own collation: compared as sets.
QStringList ordenados(const QString& lista)
{
    QStringList l = lista.split(QLatin1Char(','), Qt::SkipEmptyParts);
    l.sort(Qt::CaseInsensitive);
    return l;
}

TEST_P(ClientesPorTitulo, CuentasQueEmpiezanPorElTitulo)
{
    const Caso& c = GetParam();
    const QString titulo = QString::fromLatin1(c.titulo).replace(QLatin1Char('\''), QLatin1String("''"));
    base_->connection()->Execute(
        QStringLiteral(
            "UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE IN ('TituloClientes', 'TituloProveedores')")
            .arg(titulo));
    const QStringList esperados = ordenados(QString::fromLatin1(c.esperados));
    EXPECT_EQ(ordenados(codigos(QStringLiteral("VT_CLIENTES"))), esperados);
    EXPECT_EQ(ordenados(codigos(QStringLiteral("VT_PROVEEDORES"))), esperados);
}

INSTANTIATE_TEST_SUITE_P(Casos, ClientesPorTitulo, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& p) { return std::string(p.param.nombre); });

} // namespace
