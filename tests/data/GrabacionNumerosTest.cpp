// A record-save helper hands each number to its column whole: a bigint's
// ends are saved exactly, and a value beyond its column is refused with the
// engine's own error on either engine.
#include "BaseDePrueba.h"

#include "data/GrabacionRegistros.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"

#include <gtest/gtest.h>

namespace {

class NumerosGrabados : public ::testing::Test {
protected:
    void SetUp() override
    {
        b.ejecutar(QStringLiteral("CREATE TABLE CIFRAS (codigo int NOT NULL PRIMARY KEY, grande bigint NULL, "
                                  "chico smallmoney NULL)"));
    }
    // Assigns the text to the column of a new row and saves it; the first
    // error's number and text, or "" when it was saved.
    QString grabar(int codigo, const QString& columna, const QString& texto)
    {
        ado::RecordsetPtr rs = ado::Recordset::create();
        rs->Open(QStringLiteral("SELECT * FROM CIFRAS WHERE codigo = %1").arg(codigo), b.db().gCnn(),
                 ado::adOpenDynamic, ado::adLockOptimistic);
        rs->AddNew();
        AsignarCampo(*rs, QStringLiteral("codigo"), QString::number(codigo));
        try {
            AsignarCampo(*rs, columna, texto);
            rs->Update();
        } catch (const vb::VbError& e) {
            ado::Errors& errores = b.db().gCnn()->errors();
            if (errores.Count() == 0)
                return QStringLiteral("%1 %2").arg(e.Number()).arg(e.Description());
            return QStringLiteral("%1 %2").arg(errores.Item(0).NativeError).arg(errores.Item(0).Description);
        }
        return {};
    }
    QString leido(int codigo, const QString& columna)
    {
        const vb::Variant v
            = b.db()
                  .gCnn()
                  ->Execute(QStringLiteral("SELECT %1 FROM CIFRAS WHERE codigo = %2").arg(columna).arg(codigo))
                  ->fields()[0]
                  .Value();
        return v.type() == vb::VarType::Currency ? QString::number(v.currencyValue().scaled)
                                                 : QString::number(v.intValue());
    }
    BaseDePrueba b;
};

} // namespace

TEST_F(NumerosGrabados, ABigintsEndsAreSavedExactly)
{
    EXPECT_EQ(grabar(1, QStringLiteral("grande"), QStringLiteral("9223372036854775807")), QString());
    EXPECT_EQ(leido(1, QStringLiteral("grande")), QStringLiteral("9223372036854775807"));
    EXPECT_EQ(grabar(2, QStringLiteral("grande"), QStringLiteral("-9223372036854775808")), QString());
    EXPECT_EQ(leido(2, QStringLiteral("grande")), QStringLiteral("-9223372036854775808"));
}

TEST_F(NumerosGrabados, SmallmoneyKeepsItsRange)
{
    EXPECT_EQ(grabar(1, QStringLiteral("chico"), QStringLiteral("-214748,3648")), QString());
    EXPECT_EQ(leido(1, QStringLiteral("chico")), QStringLiteral("-2147483648"));
    EXPECT_EQ(grabar(2, QStringLiteral("chico"), QStringLiteral("214748,3648")),
              QStringLiteral("8115 Arithmetic overflow error converting expression to data type smallmoney."));
    EXPECT_EQ(b.db().gCnn()->Execute(QStringLiteral("SELECT COUNT(*) FROM CIFRAS"))->fields()[0].Value().intValue(), 1);
}
