#include "ControlesEmpresa.h"
#include "EntornoCuentas.h"

#include "data/SqlLiteral.h"
#include "forms/companies/DescripcionesEmpresa.h"
#include "platform/ui/Dialogs.h"

namespace {

// The coded boxes of the companies window with a description label each,
// and the code tables they are checked against.
class DescripcionesEmpresa : public EntornoCuentas {
protected:
    DescripcionesEmpresa()
    {
        struct Codificada {
            int indice;
            const char* campo;
            const char* tag;
        } const cajas[] = {
            {0, "CODIGO", "VT_CLIENTES"},
            {9, "PROVINCIA", "TA_ESTADOS"},
            {10, "PAIS", "TA_PAISES"},
            {18, "IDCOND_Cpra_Vta", "V_TA_Cpra_Vta"},
            {19, "idcategoria", "V_TA_CATEGORIA"},
            {21, "IDVendedor", "V_TA_Vendedores"},
            {24, "IdLista", "V_MA_PRECIOS"},
            {37, "PAIS_FIS", "FIS_TA_PAISES"},
            {41, "Zona", "TA_ZONAS_INEXISTENTE"},
            {43, "CuentaPrincipal", "vt_proveedores"},
            {45, "IDVendedor1", "V_TA_Vendedores"},
            {46, "IDVendedor2", "V_TA_Vendedores"},
            {47, "IDVendedor3", "V_TA_Vendedores"},
            {48, "IDVendedor4", "V_TA_Vendedores"},
            {49, "IDVendedor5", "V_TA_Vendedores"},
            {61, "IDCOND_Cpra_Vta_Vdor1", "V_TA_Cpra_Vta"},
            {62, "IDCOND_Cpra_Vta_Vdor2", "V_TA_Cpra_Vta"},
            {70, "SUCURSAL", "TA_SUCURSALES"},
            {71, "CodigoImputacion", "TA_IMPUTACIONES"},
            {72, "RETIVA_IdRetencion", "TA_SINDESCRIPCION"},
        };
        int etiqueta = 0;
        for (const Codificada& c : cajas) {
            const QString campo = QString::fromLatin1(c.campo);
            const QString tag = QString::fromLatin1(c.tag);
            w.caja(c.indice, campo, tag);
            // The labels name their table in a letter case of their own.
            if (c.indice != 0)
                w.etiqueta(etiqueta++, campo, c.indice % 2 ? tag.toUpper() : tag);
        }

        ejecutar("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('AR', 'SAN LUIS DEL SUR')");
        ejecutar("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('UY', NULL)");
        ejecutar("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('O''H', 'ISLA DE O''HARA')");
        ejecutar("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('BA', 'buenos aires')");
        ejecutar("INSERT INTO TA_CATEGORIA (IdCategoria, Descripcion) VALUES (7, 'GRANDES cuentas')");
        ejecutar("INSERT INTO TA_VENDEDORES (IdVendedor, NOMBRE) VALUES ('V1', 'JUAN PEREZ')");
        ejecutar("INSERT INTO TA_VENDEDORES (IdVendedor, NOMBRE) VALUES ('V2', 'ana MARIA lopez')");
        ejecutar("INSERT INTO TA_CPRA_VTA (IDCOND_CPRA_VTA, Descripcion) VALUES ('C30', 'CONTADO 30 DIAS')");
        ejecutar("INSERT INTO MA_PRECIOS (IdLista, IdArticulo, Nombre, TIPOLISTA) VALUES ('L1', 'A1', 'LISTA MAYORISTA', 'V')");
        ejecutar("INSERT INTO MA_PRECIOS (IdLista, IdArticulo, Nombre, TIPOLISTA) VALUES ('L2', 'A1', 'LISTA COMPRAS', 'C')");
        ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) "
                 "VALUES ('2101000001', '  Proveedora del NORTE sa ', 0, 0)");
        ejecutar("CREATE TABLE TA_SINDESCRIPCION (CODIGO varchar(4) NOT NULL, NOMBRE varchar(30) NULL)");
        ejecutar("INSERT INTO TA_SINDESCRIPCION (CODIGO, NOMBRE) VALUES ('R1', 'RETENCION')");
    }

    // The box of the column takes the code and the labels are filled, as
    // the window's field validation does.
    void mostrar(const QString& campo, const QString& codigo, const QString& tipoLista = QStringLiteral("V"))
    {
        w.txt(campo).setText(codigo);
        MuestraDescripciones(campo, mensaje, w.lblDetalle, w.txtFields, tipoLista, hayError);
    }

    void marcarEtiquetas(const QString& texto)
    {
        for (int i : w.lblDetalle.indices()) {
            w.lblDetalle(i).setCaption(texto);
            w.lblDetalle(i).setToolTipText(texto);
        }
    }

    QString caption(const char* campo) const { return w.lbl(QString::fromLatin1(campo)).Caption(); }
    QString tooltip(const char* campo) const { return w.lbl(QString::fromLatin1(campo)).ToolTipText(); }

    static void esAvisoDeCodigo(const ui::ShownDialog& d, const QString& tabla)
    {
        EXPECT_EQ(d.prompt, QStringLiteral("CODIGO INCORRECTO Tabla:") + tabla);
        EXPECT_EQ(d.title, QStringLiteral("aviso al operador"));
        EXPECT_EQ(d.buttons, ui::vbInformation | ui::vbOKOnly);
    }

    ControlesEmpresa w;
    QString mensaje;
    bool hayError = false;
};

TEST_F(DescripcionesEmpresa, UnCodigoConocidoMuestraSuDescripcionConMayusculaInicial)
{
    struct Caso {
        const char* campo;
        const char* codigo;
        const char* descripcion;
    } const casos[] = {
        {"PAIS", "AR", "San Luis Del Sur"},
        {"PAIS", "  ar ", "San Luis Del Sur"},          // blanks around the code, another letter case
        {"PAIS", "UY", ""},                             // a Null description
        {"PAIS", "O'H", "Isla De O'hara"},              // a quote inside the code stays in its literal
        {"PROVINCIA", "BA", "Buenos Aires"},
        {"idcategoria", "7", "Grandes Cuentas"},        // a V_TA_ view keyed by the box's column
        {"PAIS_FIS", "AR", "San Luis Del Sur"},         // FIS_: the table after the prefix, by CODIGO
        {"IDCOND_Cpra_Vta", "C30", "Contado 30 Dias"},
        {"IDCOND_Cpra_Vta_Vdor2", "C30", "Contado 30 Dias"},  // a numbered condition keyed as IDCOND_Cpra_Vta
        {"IDVendedor", "V1", "Juan Perez"},
        {"IdLista", "L1", "Lista Mayorista"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        marcarEtiquetas(QStringLiteral("..."));
        mostrar(QString::fromLatin1(c.campo), QString::fromLatin1(c.codigo));
        EXPECT_EQ(caption(c.campo), QString::fromUtf8(c.descripcion));
        EXPECT_EQ(tooltip(c.campo), QString::fromUtf8(c.descripcion));
        EXPECT_TRUE(mensaje.isEmpty());
        EXPECT_FALSE(hayError);
    }
    // Only the labels of the edited box's table were written.
    EXPECT_EQ(caption("PROVINCIA"), QStringLiteral("..."));
    EXPECT_EQ(caption("IDVendedor1"), QStringLiteral("..."));
}

TEST_F(DescripcionesEmpresa, UnVendedorOUnaCondicionEscribeSoloLaEtiquetaDeSuCaja)
{
    marcarEtiquetas(QStringLiteral("antes"));
    mostrar(QStringLiteral("IDVendedor2"), QStringLiteral("V2"));
    EXPECT_EQ(caption("IDVendedor2"), QStringLiteral("Ana Maria Lopez"));
    EXPECT_EQ(tooltip("IDVendedor2"), QStringLiteral("Ana Maria Lopez"));
    for (const char* otro : {"IDVendedor", "IDVendedor1", "IDVendedor3", "IDVendedor4", "IDVendedor5"}) {
        SCOPED_TRACE(otro);
        EXPECT_EQ(caption(otro), QStringLiteral("antes"));
        EXPECT_EQ(tooltip(otro), QStringLiteral("antes"));
    }

    // A cleared seller box resets its own label only.
    mostrar(QStringLiteral("IDVendedor3"), QStringLiteral("   "));
    EXPECT_EQ(caption("IDVendedor3"), QStringLiteral("..."));
    EXPECT_EQ(tooltip("IDVendedor3"), QString());
    EXPECT_EQ(caption("IDVendedor2"), QStringLiteral("Ana Maria Lopez"));
    EXPECT_EQ(caption("IDVendedor4"), QStringLiteral("antes"));

    mostrar(QStringLiteral("IDCOND_Cpra_Vta_Vdor1"), QStringLiteral("C30"));
    EXPECT_EQ(caption("IDCOND_Cpra_Vta_Vdor1"), QStringLiteral("Contado 30 Dias"));
    EXPECT_EQ(caption("IDCOND_Cpra_Vta"), QStringLiteral("antes"));
    EXPECT_EQ(caption("IDCOND_Cpra_Vta_Vdor2"), QStringLiteral("antes"));
    EXPECT_FALSE(hayError);
}

TEST_F(DescripcionesEmpresa, UnCodigoEnBlancoVuelveATresPuntosSinLeerLaTabla)
{
    mostrar(QStringLiteral("PAIS"), QStringLiteral("AR"));
    ASSERT_EQ(caption("PAIS"), QStringLiteral("San Luis Del Sur"));
    mostrar(QStringLiteral("PAIS"), QString());
    EXPECT_EQ(caption("PAIS"), QStringLiteral("..."));
    EXPECT_EQ(tooltip("PAIS"), QString());

    // The zone's table does not exist: reading it would tell the operator.
    w.lbl(QStringLiteral("Zona")).setCaption(QStringLiteral("vieja"));
    mostrar(QStringLiteral("Zona"), QStringLiteral("    "));
    EXPECT_EQ(caption("Zona"), QStringLiteral("..."));
    EXPECT_FALSE(hayError);
    EXPECT_TRUE(mensaje.isEmpty());
}

TEST_F(DescripcionesEmpresa, UnCodigoQueLaTablaNoTieneSeRechazaConUnSoloAviso)
{
    struct Caso {
        const char* campo;
        const char* codigo;
        const char* tabla;
    } const casos[] = {
        {"IDVendedor4", "ZZ", "V_TA_VENDEDORES"},   // six labels share the table: one message, with
                                                    // the table of the first of them (IDVendedor's)
        {"PAIS", "A'B", "TA_PAISES"},               // a quote is a wrong code, not a broken statement
        {"PAIS_FIS", "XX", "TA_PAISES"},            // FIS_ names the table it reads
        {"IDCOND_Cpra_Vta_Vdor2", "C99", "V_TA_Cpra_Vta"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        marcarEtiquetas(QStringLiteral("antes"));
        mensaje.clear();
        hayError = false;
        ui::DialogScript script;
        script.answer(ui::vbOK);
        mostrar(QString::fromLatin1(c.campo), QString::fromLatin1(c.codigo));
        EXPECT_EQ(mensaje, QStringLiteral("CODIGO INCORRECTO"));
        EXPECT_TRUE(hayError);
        ASSERT_EQ(script.shown().size(), 1u);
        esAvisoDeCodigo(script.shown()[0], QString::fromLatin1(c.tabla));
        for (int i : w.lblDetalle.indices())
            EXPECT_EQ(w.lblDetalle(i).Caption(), QStringLiteral("antes")) << w.lblDetalle(i).DataField().toStdString();
    }
}

TEST_F(DescripcionesEmpresa, LaListaDePreciosDebeSerDelTipoDeLaVentana)
{
    mostrar(QStringLiteral("IdLista"), QStringLiteral("L2"), QStringLiteral("C"));
    EXPECT_EQ(caption("IdLista"), QStringLiteral("Lista Compras"));
    EXPECT_FALSE(hayError);

    for (const char* tipo : {"V", "C'"}) {
        SCOPED_TRACE(tipo);
        ui::DialogScript script;
        script.answer(ui::vbOK);
        mostrar(QStringLiteral("IdLista"), QStringLiteral("L2"), QString::fromLatin1(tipo));
        EXPECT_TRUE(hayError);
        EXPECT_EQ(caption("IdLista"), QStringLiteral("Lista Compras"));
        ASSERT_EQ(script.shown().size(), 1u);
        esAvisoDeCodigo(script.shown()[0], QStringLiteral("V_MA_PRECIOS"));
    }
}

TEST_F(DescripcionesEmpresa, UnaCajaOcultaNoTocaSuEtiqueta)
{
    w.txt(QStringLiteral("PROVINCIA")).setVisible(false);
    mostrar(QStringLiteral("PROVINCIA"), QStringLiteral("BA"));
    EXPECT_EQ(caption("PROVINCIA"), QStringLiteral("..."));
    mostrar(QStringLiteral("PROVINCIA"), QStringLiteral("ZZ"));   // not even refused
    EXPECT_EQ(caption("PROVINCIA"), QStringLiteral("..."));
    EXPECT_FALSE(hayError);
}

TEST_F(DescripcionesEmpresa, LaSucursalYLaImputacionNoCambianNada)
{
    marcarEtiquetas(QStringLiteral("antes"));
    for (const char* campo : {"Sucursal", "SUCURSAL", "codigoimputacion"}) {
        SCOPED_TRACE(campo);
        w.txt(QString::fromLatin1(campo)).setText(QStringLiteral("99"));
        MuestraDescripciones(QString::fromLatin1(campo), mensaje, w.lblDetalle, w.txtFields, QStringLiteral("V"),
                             hayError);
    }
    for (int i : w.lblDetalle.indices())
        EXPECT_EQ(w.lblDetalle(i).Caption(), QStringLiteral("antes"));
    EXPECT_FALSE(hayError);
    EXPECT_TRUE(mensaje.isEmpty());
}

TEST_F(DescripcionesEmpresa, LaCuentaPrincipalMuestraLaRazonSocialDelProveedor)
{
    mostrar(QStringLiteral("CuentaPrincipal"), QStringLiteral(" 2101000001 "));
    EXPECT_EQ(caption("CuentaPrincipal"), QStringLiteral("Proveedora del NORTE sa"));
    EXPECT_EQ(tooltip("CuentaPrincipal"), QStringLiteral("Proveedora del NORTE sa"));

    // An unknown supplier (a customer code, a quote) leaves the label empty
    // without refusing the code.
    for (const char* codigo : {"2101999999", "1102000001", "21'01"}) {
        SCOPED_TRACE(codigo);
        mostrar(QStringLiteral("CuentaPrincipal"), QString::fromLatin1(codigo));
        EXPECT_EQ(caption("CuentaPrincipal"), QString());
        EXPECT_EQ(tooltip("CuentaPrincipal"), QString());
    }
    EXPECT_FALSE(hayError);
    EXPECT_TRUE(mensaje.isEmpty());
}

TEST_F(DescripcionesEmpresa, UnErrorAlLeerLaDescripcionSeAvisaYMarcaElCampo)
{
    // The table holds the code but has no DESCRIPCION column.
    mensaje = QStringLiteral("previo");
    ui::DialogScript script;
    script.answer(ui::vbOK).answer(ui::vbOK);
    mostrar(QStringLiteral("RETIVA_IdRetencion"), QStringLiteral("R1"));
    EXPECT_TRUE(hayError);
    EXPECT_EQ(mensaje, QStringLiteral("previo"));
    EXPECT_EQ(caption("RETIVA_IdRetencion"), QStringLiteral("..."));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].prompt,
              QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    EXPECT_EQ(script.shown()[0].buttons, ui::vbOKOnly);
    EXPECT_EQ(script.shown()[1].prompt, QStringLiteral("previo Tabla:TA_SINDESCRIPCION"));
    EXPECT_EQ(script.shown()[1].title, QStringLiteral("aviso al operador"));
    EXPECT_EQ(script.shown()[1].buttons, ui::vbInformation | ui::vbOKOnly);
}

} // namespace
