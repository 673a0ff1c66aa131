#include "EntornoCuentas.h"

#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "forms/companies/RecalculoPrecios.h"
#include "platform/ui/Dialogs.h"
#include "toolkit/Globales.h"

#include <QDate>

namespace {

const QString kProveedor = QStringLiteral("2101000001");

// A supplier with three articles and price-list rows, its discounts 0 when
// it was shown and 10, 5 and 0 in the window now.
class RecalculoPrecios : public EntornoCuentas {
protected:
    RecalculoPrecios()
    {
        config(QStringLiteral("ClasePrecioListaProv"), QStringLiteral("1"));
        config(QStringLiteral("CantidadDecimalesArticulos"), QStringLiteral("2"));
        gBaseDatos().gUsuario = QStringLiteral("ana");
        const QString manana = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyyMMdd"));
        const QString semana = QDate::currentDate().addDays(7).toString(QStringLiteral("yyyyMMdd"));
        ejecutar(
            "INSERT INTO MA_ARTICULOS (IdArticulo, IdUnidad, CUENTAPROVEEDOR, COSTO, PRECIO1, PRECIO2, PRECIO3, Dto4, "
            "Rec1, PorcSeguro, Impuestos) VALUES ('A1', 'UN', '2101000001', 1, 100, 5, 40, 10, 2, 1, 3)");
        ejecutar("INSERT INTO MA_ARTICULOS (IdArticulo, IdUnidad, CUENTAPROVEEDOR, PRECIO1, PRECIO2, Impuestos) "
                 "VALUES ('O''NEIL', 'KG', '2101000001', 0, 5, 2)");
        ejecutar(QStringLiteral(
                     "INSERT INTO MA_ARTICULOS (IdArticulo, IdUnidad, CUENTAPROVEEDOR, PRECIO1, Dto4, FhDtoDesde, "
                     "FhDtoHasta, PorcSeguro) VALUES ('A3', 'UN', '2101000001', 200, 50, '%1', '%2', -5)")
                     .arg(manana, semana));
        ejecutar("INSERT INTO MA_ARTICULOS (IdArticulo, CUENTAPROVEEDOR, COSTO, PRECIO1) VALUES ('B1', '2101000002', "
                 "7, 70)");
        ejecutar("INSERT INTO MA_PRECIOS (IdLista, IdArticulo, TIPOLISTA, CUENTAPROVEEDOR, PRECIO1) "
                 "VALUES ('L1', 'A1', 'C', '2101000001', 120)");
        ejecutar("INSERT INTO MA_PRECIOS (IdLista, IdArticulo, TIPOLISTA, CUENTAPROVEEDOR, PRECIO1) "
                 "VALUES ('L1', 'ZZ', 'C', '2101000001', 10)");
        ejecutar("INSERT INTO MA_PRECIOS (IdLista, IdArticulo, TIPOLISTA, CUENTAPROVEEDOR, COSTO, PRECIO1) "
                 "VALUES ('L2', 'A1', 'V', '2101000001', 9, 99)");
        datos.Codigo = kProveedor;
        datos.Dto1 = QStringLiteral("10");
        datos.Dto2 = QStringLiteral("5");
        datos.Dto3 = QStringLiteral("0");
    }

    QString articulo(const QString& columnas, const QString& id)
    {
        QStringList valores;
        for (const QString& c : columnas.split(QLatin1Char(',')))
            valores << valor(
                QStringLiteral("SELECT %1 FROM MA_ARTICULOS WHERE IdArticulo = %2").arg(c, data::TextoSQL(id)));
        return valores.join(QLatin1Char('|'));
    }

    QString precio(const QString& lista, const QString& id)
    {
        QStringList valores;
        for (const char* c : {"COSTO", "PRECIO1", "Dto1", "Dto2", "Dto3"})
            valores << valor(QStringLiteral("SELECT %1 FROM MA_PRECIOS WHERE IdLista = '%2' AND IdArticulo = '%3'")
                                 .arg(QLatin1String(c), lista, id));
        return valores.join(QLatin1Char('|'));
    }

    DescuentosProveedor datos;
};

TEST_F(RecalculoPrecios, RecalculaArticulosListasDeCompraEHistorial)
{
    ActualizaCostosProveedor(datos);

    // 100 less 10 %, 5 % and 10 % (discount 4, no dates), plus 2 %: 78,489;
    // cost = 78,489 + class-2 price 5 + insurance 1 % of 100 + taxes 3,
    // rounded to two places. The class-3 price is not part of the cost.
    EXPECT_EQ(articulo(QStringLiteral("COSTO,PRECIO1,PRECIO3,Dto1,Dto2,Dto3"), QStringLiteral("A1")),
              "87,49|100|40|10|5|0");
    // A zero list price: the cost is the class-2 price and the taxes.
    EXPECT_EQ(articulo(QStringLiteral("COSTO,PRECIO1,Dto1"), QStringLiteral("O'NEIL")), "7|0|10");
    // Discount 4 counts only from tomorrow; a negative insurance is none.
    EXPECT_EQ(articulo(QStringLiteral("COSTO,PRECIO1,Dto1"), QStringLiteral("A3")), "171|200|10");
    // Another supplier's article is left alone.
    EXPECT_EQ(articulo(QStringLiteral("COSTO,PRECIO1,Dto1"), QStringLiteral("B1")), "7|70|");

    // Purchase lists: 120 less 10 % and 5 %, plus the article's insurance
    // (1,2) and taxes (3); a row whose article is missing has neither.
    EXPECT_EQ(precio(QStringLiteral("L1"), QStringLiteral("A1")), "106,8|120|10|5|0");
    EXPECT_EQ(precio(QStringLiteral("L1"), QStringLiteral("ZZ")), "8,55|10|10|5|0");
    EXPECT_EQ(precio(QStringLiteral("L2"), QStringLiteral("A1")), "9|99|||");

    // One history row per article, none for the price lists.
    EXPECT_EQ(contar(QStringLiteral("MV_PRECIOSHIS")), 3);
    EXPECT_EQ(valor("SELECT IDARTICULO + '|' + IDUNIDAD + '|' + CAST(COSTO AS varchar(20)) + '|' + USUARIO + '|' + "
                    "OBSERVACIONES FROM MV_PRECIOSHIS ORDER BY ID"),
              "A1|UN|87.49|ana|Modificacion Dto.proveedor 10 5 0");
    EXPECT_EQ(valor("SELECT IDUNIDAD + '|' + USUARIO FROM MV_PRECIOSHIS WHERE IDARTICULO = 'O''NEIL'"), "KG|ana");
    EXPECT_EQ(contar(QStringLiteral("MV_PRECIOSHIS WHERE CONVERT(date, FECHAHORA) = CONVERT(date, GETDATE())")), 3);

    EXPECT_TRUE(sinDialogos.shown().empty());
    EXPECT_FALSE(gProgreso().Abierto());
}

TEST_F(RecalculoPrecios, DescuentosFraccionariosEnLaObservacionYEnLasColumnas)
{
    datos.Dto1 = QStringLiteral("12,5");
    ActualizaCostosProveedor(datos);
    EXPECT_EQ(articulo(QStringLiteral("Dto1,Dto2"), QStringLiteral("A1")), "12,5|5");
    EXPECT_EQ(valor("SELECT OBSERVACIONES FROM MV_PRECIOSHIS WHERE IDARTICULO = 'A1'"),
              "Modificacion Dto.proveedor 12,5 5 0");
}

TEST_F(RecalculoPrecios, SinCambiosOClaseInvalidaNoEscribeNada)
{
    // The discounts as they were shown: nothing is read or written.
    DescuentosProveedor iguales = datos;
    iguales.Dto1Anterior = gUtil().TextoANumero(QStringLiteral("10"));
    iguales.Dto2Anterior = gUtil().TextoANumero(QStringLiteral("5"));
    ActualizaCostosProveedor(iguales);
    EXPECT_EQ(articulo(QStringLiteral("COSTO,Dto1"), QStringLiteral("A1")), "1|");
    EXPECT_EQ(contar(QStringLiteral("MV_PRECIOSHIS")), 0);

    // A list-price class that names no price column is refused before any row.
    for (const char* clase : {"", "0", "9", "x", "1,5"}) {
        SCOPED_TRACE(clase);
        config(QStringLiteral("ClasePrecioListaProv"), QString::fromLatin1(clase));
        ui::DialogScript s;
        s.answer(ui::vbOK);
        ActualizaCostosProveedor(datos);
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.shown()[0].prompt,
                  "La clase de precio de lista de proveedores (ClasePrecioListaProv) debe ser un "
                  "número de 1 a 8: no se actualizaron los costos de los artículos.");
        EXPECT_EQ(s.shown()[0].title, "Aviso al operador");
    }
    EXPECT_EQ(articulo(QStringLiteral("COSTO,Dto1"), QStringLiteral("A1")), "1|");
    EXPECT_EQ(contar(QStringLiteral("MV_PRECIOSHIS")), 0);
}

TEST_F(RecalculoPrecios, LaClaseDosNoSumaDosVecesElPrecioDeLista)
{
    // With class 2 the list price is the class-2 price: the cost is its net
    // value plus insurance and taxes, not the list price added once more.
    config(QStringLiteral("ClasePrecioListaProv"), QStringLiteral("2"));
    ActualizaCostosProveedor(datos);
    // 5 less 10 %, 5 %, 10 %, plus 2 %: 3,92445; insurance 1 % of 5 = 0,05; taxes 3.
    EXPECT_EQ(articulo(QStringLiteral("COSTO,PRECIO2"), QStringLiteral("A1")), "6,97|5");
}

} // namespace
