/*
 * Checks lookup::columnasCatalogo, which takes a table or view name, reports whether it knows the
 * name, and fills a ColumnasTabla with a description column, a key column, a third column and the
 * table to read. The first test walks a fixed table of names and expected columns. The second test
 * checks the table rewrite and a set of names that are refused. Some names appear in two
 * spellings, such as P_TA_IDIOMAS and p_ta_idiomas, and expect keys that differ in letter case, so
 * those spellings are told apart rather than folded together.
 */
#include "lookup/CatalogoTablas.h"

#include "ImprimirQt.h"

#include <gtest/gtest.h>

// One expected answer: the name exactly as passed, then the three columns the call must write; an
// empty tercera means the third column must come back empty.
struct CasoCatalogo {
    const char* tabla;
    const char* descripcion;
    const char* clave;
    const char* tercera;
};

TEST(CatalogoTablas, ColumnsByNameAndPrefix)
{
    // Rows down to P_MA_Clientes expect no third column. The rows after them expect one, usually
    // the description again (TA_Cpte gives DESCRIPCION, CODIGO, DESCRIPCION), but not always:
    // MA_CHOFERES gives APELLIDO, CODIGO, NOMBRES and MA_VEHICULOS gives PATENTE, PATENTE, MODELO.
    // The bracketed name [MA_CAMPOS] is accepted with its brackets.
    const CasoCatalogo casos[] = {
        {"TA_COMPROBANTES", "Descripcion", "Codigo", ""},
        {"v_ta_cpte", "Descripcion", "Codigo", ""},
        {"V_TA_PERCEPCION", "DESCRIPCION", "IDPERCEPCION", ""},
        {"V_TA_RETENCIONES", "DESCRIPCION", "IDRETENCION", ""},
        {"V_TA_UNIDADNEGOCIO", "DESCRIPCION", "CODIGO", ""},
        {"v_ta_politicaprecios", "Descripcion", "codigo", ""},
        {"V_TA_CATEGORIAARTICULO", "DESCRIPCION", "idcategoria", ""},
        {"V_TA_Cajas", "DESCRIPCION", "IDCajas", ""},
        {"V_TA_Bancos", "DESCRIPCION", "IDBanco", ""},
        {"V_TA_Tecnicos", "NOMBRE", "IDTecnico", ""},
        {"V_TA_Tareas", "DESCRIPCION", "IDTarea", ""},
        {"V_TA_Rubros", "DESCRIPCION", "IDRubro", ""},
        {"V_TA_MotivoVta", "DESCRIPCION", "IDMotivoVta", ""},
        {"V_TA_DESTINO", "DESCRIPCION", "IDDESTINO", ""},
        {"V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", ""},
        {"V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        {"V_TA_MotivoCpra", "DESCRIPCION", "IDMotivoCpra", ""},
        {"V_TA_Deposito", "DESCRIPCION", "IDDeposito", ""},
        {"V_TA_Unidad", "DESCRIPCION", "IDUnidad", ""},
        {"V_TA_MotivoStock", "DESCRIPCION", "IDMotivoStock", ""},
        {"V_TA_CATEGORIA", "DESCRIPCION", "IDCATEGORIA", ""},
        {"V_TA_ORIGEN", "DESCRIPCION", "IDORIGEN", ""},
        {"P_TA_CONOCIMIENTOS", "Descripcion", "IDCONOCIMIENTO", ""},
        {"P_TA_IDIOMAS", "Descripcion", "IDIDIOMA", ""},
        {"p_ta_idiomas", "Descripcion", "IDidioma", ""},
        {"P_TA_TITULOs", "Descripcion", "IDTITULO", ""},
        {"P_TA_Grupos", "Descripcion", "IDGrupo", ""},
        {"P_MA_Empresas", "NombreEmpresa", "IDEmpresa", ""},
        {"P_TA_NIVELESTUDIO", "Descripcion", "IDNIVELESTUDIO", ""},
        {"P_TA_Areas", "Descripcion", "IDAreas", ""},
        {"P_TA_Categorizacion", "Descripcion", "IDCategorizacion", ""},
        {"P_TA_CentroMedico", "Descripcion", "IDCentroMedico", ""},
        {"P_TA_FormasDePago", "Descripcion", "IDFormasDePago", ""},
        {"P_TA_ZONARESIDENCIA", "Descripcion", "IDZONARESIDENCIA", ""},
        {"P_TA_ObraSocial", "Descripcion", "IDObraSocial", ""},
        {"P_TA_MotivoEgreso", "Descripcion", "IDMotivoEgreso", ""},
        {"P_TA_EstadoBusqueda", "Descripcion", "IDEstadoBusqueda", ""},
        {"P_TA_ESTADOPOSTULANTE", "Descripcion", "IDESTADOPOSTULANTE", ""},
        {"P_TA_Parentesco", "Descripcion", "IDParentesco", ""},
        {"P_TA_EstadoCivil", "Descripcion", "IDEstadoCivil", ""},
        {"P_SINDICATOS", "Descripcion", "IdSindicato", ""},
        {"P_TA_Funciones", "DESCRIPCION", "IDFunciones", ""},
        {"TA_Categoria", "DESCRIPCION", "IDCategoria", ""},
        {"TA_Deposito", "DESCRIPCION", "IDDeposito", ""},
        {"TA_MotivoStock", "DESCRIPCION", "IDMotivoStock", ""},
        {"TA_Rubros", "DESCRIPCION", "IDRubro", ""},
        {"TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        {"P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE", ""},
        {"TA_Cpte", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"V_TA_VENDEDORES", "NOMBRE", "idvendedor", "NOMBRE"},
        {"V_MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        {"V_MV_COTIZAR", "COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES"},
        {"MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        {"MA_MODELOS", "NOMBRE", "NOMBRE", "NOMBRE"},
        {"MA_CHOFERES", "APELLIDO", "CODIGO", "NOMBRES"},
        {"MA_DESTINATARIOS", "NOMBRE", "CODIGO", "NOMBRE"},
        {"MA_VEHICULOS", "PATENTE", "PATENTE", "MODELO"},
        {"MV_EJERCICIOS", "DESCRIPCION", "PERIODO", "DESCRIPCION"},
        {"TA_USUARIOS", "NOMBRE", "NOMBRE", ""},
        {"TA_PROVINCIAS", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"ma_clientes_sucursales", "Razon_Social", "Codigo", "Codigo_sucursal"},
        {"MA_PROVEEDORES", "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_CONTACTOS", "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_AGENTES", "Razon_Social", "Codigo", "Razon_Social"},
        {"Ma_Vendedores", "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_TRANSPORTES", "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_CUENTAS", "Descripcion", "Codigo", "Descripcion"},
        {"[MA_CAMPOS]", "nombre", "Codigo", "nombre"},
        {"MV_PROYECTOS", "ASUNTO", "ID", "ASUNTO"},
    };
    // Each case gets a new ColumnasTabla, so a field left unwritten by one case cannot pass for
    // the next. The assert ends the test at the first unknown name, since its column checks would
    // mean nothing, and every message carries the table name so a failure points at its row.
    for (const CasoCatalogo& c : casos) {
        lookup::ColumnasTabla col;
        ASSERT_TRUE(lookup::columnasCatalogo(QString::fromLatin1(c.tabla), col)) << c.tabla;
        EXPECT_EQ(col.descripcion, QString::fromLatin1(c.descripcion)) << c.tabla;
        EXPECT_EQ(col.clave, QString::fromLatin1(c.clave)) << c.tabla;
        EXPECT_EQ(col.tercera, QString::fromLatin1(c.tercera)) << c.tabla;
    }
}

// V_TA_Cpte is accepted, and the table to read becomes the view VT_TA_Cpte. TA_PAISES is in no row
// of the previous test, yet it is accepted and its name is kept. P_TA_OTRA is refused, and so is
// MV_EJERCICIOS_2, although MV_EJERCICIOS is known.
TEST(CatalogoTablas, VoucherTypesAreReadThroughTheirViewAndUnknownNamesAreLeftAlone)
{
    // A single ColumnasTabla is reused. Each tabla check reads what the latest accepting call
    // wrote.
    lookup::ColumnasTabla col;
    ASSERT_TRUE(lookup::columnasCatalogo("V_TA_Cpte", col));
    EXPECT_EQ(col.tabla, "VT_TA_Cpte");
    ASSERT_TRUE(lookup::columnasCatalogo("TA_PAISES", col));
    EXPECT_EQ(col.tabla, "TA_PAISES");
    // Only the return value is checked for refused names; what the call leaves in col is not
    // tested.
    for (const char* t : {"[MA_OTRA]", "MV_EJERCICIOS_2", "VT_CLIENTES", "P_TA_OTRA"})
        EXPECT_FALSE(lookup::columnasCatalogo(QString::fromLatin1(t), col)) << t;
}
