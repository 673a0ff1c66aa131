// The schema built from db/schema.sql: the columns the program reads and
// writes, their sizes and kinds, the keys it relies on, the views it reads
// and the views it writes through.

#include "db/DbQueries.h"
#include "db/SqlScript.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using dbtest::columnNames;
using dbtest::number;
using dbtest::text;

// The schema is built once from db/schema.sql batch by batch, to see each
// batch that fails; each test works on its own database of that schema.
class Schema : public ::testing::Test {
protected:
    // Runs once before any test of the suite. The schema script is sent batch by batch over the
    // connection of a TestDatabase built only for this step, and each batch that fails is kept
    // instead of stopping the run. Because of that, a broken batch shows up as a failure of
    // EveryBatchOfTheSchemaRuns, and the remaining tests still run against whatever the other
    // batches built.
    static void SetUpTestSuite()
    {
        const testsupport::TestDatabase empty{QString()};
        // The collected failures stay in the static failures_ for the whole suite. The database
        // named empty is destroyed when this function returns, after the script has run.
        failures_
            = dbtest::runScriptFile(*empty.connection(), testsupport::sourcePath(QStringLiteral("db/schema.sql")));
    }

    // Each test gets a new TestDatabase from its default constructor, so rows inserted by one test
    // never reach another.
    void SetUp() override { database_ = std::make_unique<testsupport::TestDatabase>(); }
    // Destroys the test's database before the next test's SetUp makes a new one. After this, db()
    // and connection() must not be called.
    void TearDown() override { database_.reset(); }

    // Dereferences database_, so it is only usable between SetUp and TearDown.
    ado::Connection& db() { return *database_->connection(); }
    // Returns the shared connection pointer rather than a reference, because Recordset::Open takes
    // a ConnectionPtr.
    const ado::ConnectionPtr& connection() const { return database_->connection(); }
    // Lets a vb::VbError escape. A setup statement that fails therefore ends the test instead of
    // being ignored.
    void run(const QString& sql) { db().Execute(sql); }
    // Turns the outcome of one statement into a number: 0 when it runs, otherwise the server's
    // native code for the first error on the connection. Tests compare that code against 2627 for
    // a duplicate key.
    long nativeErrorOf(const QString& sql)
    {
        try {
            // Only vb::VbError is caught here. Any other exception leaves this helper and fails
            // the test.
            db().Execute(sql);
        } catch (const vb::VbError&) {
            // The first entry of the connection's error collection holds the server's code. When
            // the collection is empty, -1 is returned so the result can never be mistaken for
            // success (0) or for a duplicate key.
            return db().errors().Count() > 0 ? db().errors().Item(0).NativeError : -1;
        }
        // Reached only when Execute threw nothing.
        return 0;
    }

    // Filled once by SetUpTestSuite and shared by every test of the fixture. Only
    // EveryBatchOfTheSchemaRuns reads it.
    static inline std::vector<dbtest::BatchFailure> failures_;
    // Owns the database of the running test. It is null outside SetUp and TearDown.
    std::unique_ptr<testsupport::TestDatabase> database_;
};

// ---------------------------------------------------------------- columns

struct TableColumns {
    // A table, view or synonym name, passed as-is to columnNames.
    const char* table;
    // Column names compared without regard to case. A name may hold a hyphen, such as DEBE-HABER,
    // because it is matched as plain text and never placed in SQL.
    std::vector<const char*> columns;
};

// The address, tax and commercial columns of an account that the companies
// window binds, less the ones kept in the chart of accounts itself.
const std::vector<const char*> kAccountData = {"CONTACTO",
                                               "CALLE",
                                               "NUMERO",
                                               "PISO",
                                               "DEPARTAMENTO",
                                               "CPOSTAL",
                                               "LOCALIDAD",
                                               "PROVINCIA",
                                               "PAIS",
                                               "TELEFONO",
                                               "FAX",
                                               "MAIL",
                                               "DOCUMENTO_TIPO",
                                               "NUMERO_DOCUMENTO",
                                               "IVA",
                                               "OBSERVACIONES",
                                               "IDCOND_Cpra_Vta",
                                               "idcategoria",
                                               "LIMITE_CREDITO",
                                               "IDVendedor",
                                               "IdMotivoVta",
                                               "Clase",
                                               "IdLista",
                                               "Descuento",
                                               "RETIVA_IdRetencion",
                                               "RETGAN_IdRetencion",
                                               "RETIBR_IdRetencion",
                                               "LugarEntrega",
                                               "CALLE_FIS",
                                               "NUMERO_FIS",
                                               "PISO_FIS",
                                               "DEPARTAMENTO_FIS",
                                               "CPOSTAL_FIS",
                                               "LOCALIDAD_FIS",
                                               "PROVINCIA_FIS",
                                               "PAIS_FIS",
                                               "TELEFONO_FIS",
                                               "FAX_FIS",
                                               "Consignacion",
                                               "Zona",
                                               "RETGAN_NROINS",
                                               "IDVendedor1",
                                               "IDVendedor2",
                                               "IDVendedor3",
                                               "IDVendedor4",
                                               "IDVendedor5",
                                               "LIMITE_CREDITO1",
                                               "LIMITE_CREDITO2",
                                               "LIMITE_CREDITO3",
                                               "LIMITE_CREDITO4",
                                               "LIMITE_CREDITO5",
                                               "DatosPago",
                                               "Web",
                                               "dto1",
                                               "Dto2",
                                               "Dto3",
                                               "IDCOND_Cpra_Vta_Vdor1",
                                               "IDCOND_Cpra_Vta_Vdor2",
                                               "IDCOND_Cpra_Vta_Vdor3",
                                               "IDCOND_Cpra_Vta_Vdor4",
                                               "IDCOND_Cpra_Vta_Vdor5",
                                               "idDepositoEntregaOC",
                                               "FhVtoExento",
                                               "ExentoIVAServicios",
                                               "ExentoIVAArticulos",
                                               "ExentoIVAOtros",
                                               "FCC_Sin_OC",
                                               "OCCambiaCosto",
                                               "EmiteSobresPorOP",
                                               "ProveedorLocal",
                                               "ProveedorCompartido",
                                               "CodigoImputacion",
                                               "fechahora_grabacion",
                                               "fechahora_modificacion"};

// Person columns shared by MA_ASISTENTES and MA_CONTACTOS. Contacts add their own five columns
// through plus.
const std::vector<const char*> kPerson
    = {"Nombre_y_Apellido", "Domicilio", "Localidad", "Provincia",     "C_Postal",  "Telefono",    "Fax",
       "Celular",           "email",     "WebSite",   "Observaciones", "emailPart", "CelularPart", "FaxPart",
       "TelefonoPart",      "CuentaRel"};

// Concatenation that keeps order: the first list is taken by value and grows, and the second is
// appended after it. For example, plus({"CODIGO"}, kAccountData) yields CODIGO followed by every
// account column in the order listed above.
std::vector<const char*> plus(std::vector<const char*> a, const std::vector<const char*>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds the full table-to-columns list afresh on each call. Shared groups such as kPerson,
// kAccountData and documents keep related tables checked against the same names.
std::vector<TableColumns> namedColumns()
{
    // The six columns that identify a document in the ledger and its balance views: account, date,
    // document type, branch, number and letter. Every entry built with plus(documents, ...) starts
    // with them.
    const std::vector<const char*> documents = {"CUENTA", "FECHA", "TC", "SUCURSAL", "NUMERO", "LETRA"};
    // Entries mix tables, views and synonyms. Only the presence of each listed column is checked,
    // so extra columns in the schema are allowed.
    return {
        {"TA_CONFIGURACION", {"CLAVE", "VALOR", "ValorAux"}},
        {"TA_USUARIOS",
         {"NOMBRE", "Administrador", "VerProforma", "Unegocio", "SISTEMA", "ProvSoloCondCpra", "provblockcondcpra"}},
        {"TA_ESTADOS", {"CODIGO", "DESCRIPCION"}},
        {"TA_PAISES", {"CODIGO", "DESCRIPCION"}},
        {"TA_TIPODOCUMENTO", {"Codigo", "Descripcion"}},
        {"TA_CONDIVA", {"CODIGO", "DESCRIPCION"}},
        {"TA_MONEDAS", {"CODIGO", "Descripcion"}},
        {"v_ta_categoria", {"IdCategoria", "Descripcion"}},
        {"P_Ta_Conocimientos", {"IdConocimiento", "Descripcion"}},
        {"MA_ASISTENTES", kPerson},
        {"MA_CONTACTOS", plus(kPerson, {"IdEspecialidad", "IdEspecialidad1", "AsistenteRel", "Cargo", "Tel_Interno"})},
        {"MV_EVENTOS",
         {"ID", "Nombre", "Lugar", "FhDesde", "FhHasta", "Confirmado", "Convocante", "Organizador", "FhArmado",
          "FhDesarme", "HoraArmado", "HoraDesarme", "Planos", "Reglamento", "Productos", "AlturaMax", "InstElectrica"}},
        {"MV_EVENTOSEP", {"IdEvento", "IdEmpresa", "Contacto"}},
        {"MV_PEDIDOS",
         {"IdComprobante", "Empresa", "IdEmpresa", "Fecha", "Contacto", "IdEvento", "EventoLibre", "Medidas_Stand",
          "Produccion", "Observaciones", "Responsable", "Producto", "Presupuesto_Inicial", "Presupuesto_Fecha",
          "Presupuesto_Final", "PresupuestoF_Fecha", "Estado", "Seguimiento"}},
        {"MV_PEDIDOS_ARCH", {"IdComprobante", "NroArchivo", "Fecha", "Ruta", "TipoArchivo"}},
        {"VT_MV_PEDIDOS", {"IdComprobante", "Fecha", "IdEmpresa", "Estado"}},
        {"MA_CUENTAS",
         {"Codigo", "Descripcion", "Titulo", "PideVencimiento", "TipoVista", "Manual", "CuentaPrincipal",
          "Libro_IVA_Quindel", "Libro_IVA_Compras", "Moneda", "CodigoOpcional", "MedioDePago", "BLOQUEO",
          "Dada_De_Baja"}},
        {"MA_CUENTASADIC", plus({"CODIGO"}, kAccountData)},
        {"MA_CUENTASSUC",
         plus({"CODIGO", "SUCURSAL", "Razon_Social", "CuentaPrincipal", "Dada_De_Baja", "TipoVista"}, kAccountData)},
        {"VT_CLIENTES",
         plus({"CODIGO", "RAZON_SOCIAL", "CuentaPrincipal", "MANUAL", "CodigoOpcional", "Moneda", "BLOQUEO",
               "Dada_De_Baja"},
              kAccountData)},
        {"VT_PROVEEDORES", plus({"CODIGO", "RAZON_SOCIAL", "Dada_De_Baja", "BLOQUEO"}, kAccountData)},
        {"MA_CUENTAS_USUARIOS", {"GRUPOUSER", "CUENTA"}},
        {"C_PROVEEDORES_CCOMPRA",
         {"IdProveedor", "IdCond_Cpra_Vta", "PorDto1", "PorDto2", "PorDto3", "PorDto4", "PorDto5"}},
        {"MV_ALERTA", {"ID", "FECHAHORA", "USUARIO", "MENSAJE", "ACTIVO", "CUENTA"}},
        {"TA_RANGOS_DATOS_ADIC", {"CUENTA-Desde", "CUENTA-HASTA", "Descripcion", "Vista", "PideVencimiento"}},
        {"TA_VISTAS", {"NOMBRE", "TipoVista"}},
        {"Ta_CuentasIVA",
         {"CFI_IVARI", "CFI_IVARI1", "CFI_IVARI2", "CFI_IVARI3", "CFI_IVARI4", "CFI_IVARI5", "CFI_RETPERC",
          "CFI_RETIGAN", "CFI_RETIBTOS", "DFI_IVARI", "DFI_IVARNI", "DFI_IVAREC", "DFI_RETPERC", "DFI_RETIBTOS",
          "DFI_IVARM", "DFI_IVACF"}},
        {"V_MV_CPTEACCIONES",
         {"TC", "IdComprobante", "IdComplemento", "Tipo_accion", "FECHAHORA", "Usuario", "PC", "SYSTEMUSER"}},
        {"V_TA_CPRA_VTA", {"IDCond_Cpra_Vta", "Descripcion", "CantidadDias", "HABILITADOPARA"}},
        {"V_TA_VENDEDORES", {"idvendedor", "NOMBRE"}},
        {"V_TA_MotivoVta", {"IDMotivoVta", "DESCRIPCION"}},
        {"V_TA_PERCEPCION", {"IDPERCEPCION", "DESCRIPCION"}},
        {"V_TA_RETENCIONES", {"IDRETENCION", "DESCRIPCION"}},
        {"v_ta_deposito", {"IDDeposito", "DESCRIPCION"}},
        {"V_TA_Cajas", {"IDCajas", "DESCRIPCION"}},
        {"V_TA_Tecnicos", {"IDTecnico", "NOMBRE"}},
        {"V_TA_TipoArticulo", {"IDTIPO", "DESCRIPCION"}},
        {"V_TA_UNIDADNEGOCIO", {"CODIGO", "DESCRIPCION"}},
        {"V_ta_PoliticaPrecios", {"codigo", "Descripcion"}},
        {"V_TA_CATEGORIAARTICULO", {"idcategoria", "DESCRIPCION"}},
        {"TA_COMPROBANTES", {"Codigo", "Descripcion"}},
        {"VT_TA_Cpte", {"Codigo", "Descripcion"}},
        {"MA_CHOFERES", {"CODIGO", "APELLIDO", "NOMBRES"}},
        {"MA_VEHICULOS", {"PATENTE", "MODELO"}},
        {"MV_EJERCICIOS", {"PERIODO", "DESCRIPCION"}},
        {"P_TA_IDIOMAS", {"IDIDIOMA", "Descripcion"}},
        {"P_TA_Areas", {"IDAreas", "Descripcion"}},
        {"P_MA_Empresas", {"IDEmpresa", "NombreEmpresa"}},
        {"MA_POSICIONES", {"IDPOSICION", "DESCRIPCION"}},
        {"MAPINFO_LOCALIDADES", {"LOCALIDAD", "PARTIDO", "Cod_postal"}},
        {"VT_MAPINFO_CALLES", {"STREET"}},
        {"MV_ASIENTOS",
         plus(documents,
              {"IMPORTE", "DEBE-HABER", "IdVendedor", "VENCIMIENTO", "DETALLE", "ESRESUMEN", "ES_SALDO_APERTURA",
               "EsCierre", "LIVA_TIPO", "LIVA_ImpNetoGrav", "LIVA_ImpIVA", "LIVA_ImpIVAREC", "LIVA_ImpIVA2",
               "LIVA_ImpIVA3", "LIVA_ImpIVA4", "LIVA_TOTAL"})},
        {"MV_APLICACION",
         {"CUENTA", "TC", "SUCURSAL", "NUMERO", "Letra", "IMPORTE", "TCO_ORIGEN", "SUCURSAL_ORIGEN", "NUMERO_ORIGEN",
          "LETRA_ORIGEN", "IdComprobante_origen"}},
        {"AUX_MAYORES",
         plus({"USUARIO"},
              plus(documents,
                   {"IMPORTE-DEBE", "IMPORTE-HABER", "SALDO_PARCIAL", "SALDO_ACTUAL", "SALDO_ANTERIOR", "IdVendedor",
                    "VENCIMIENTO", "DETALLE", "Adicional1"}))},
        {"AUX_TMP", {"USUARIO", "Cuenta"}},
        {"VE_SALDOSCTA", {"CUENTA", "SALDO"}},
        {"VE_CPTES_SALDOS", plus(documents, {"IMPORTE", "PAGO", "SALDO", "Vencimiento", "IDVENDEDOR"})},
        {"CO_CPTES_SALDOS", plus(documents, {"IMPORTE", "PAGO", "SALDO", "Vencimiento", "IDVENDEDOR"})},
        {"VE_CPTES_SALDOS_HABER", plus(documents, {"IMPORTE_HABER", "IMPORTE_DEBE", "IdVendedor"})},
        {"VE_CPTES_CREDITOS_PENDIENTES", plus(documents, {"SALDO", "APLICADO"})},
        {"VE_CPTES_CREDITOS_PENDIENTES_SINREMITOS", plus(documents, {"SALDO", "IDVENDEDOR"})},
        {"CO_CPTES_CREDITOS_PENDIENTES", plus(documents, {"SALDO", "IDVENDEDOR"})},
        {"VE_CPTES_IMPAGOS", {"CUENTA"}},
        {"V_ChequesRecibidos", {"CuentaOrigen", "Importe", "Vencimiento"}},
        {"V_ChequesEntregados", {"CuentaOrigen", "Importe", "Vencimiento"}},
        {"V_REMITOSPENDIENTES2",
         {"CUENTA", "Fecha", "TC", "IdComprobante", "Importe", "IdVendedor", "NetoGravado", "ImporteIVA",
          "ImporteIVAREC", "Liva_ImpIva2", "Liva_ImpIva3", "LIVA_ImpIVA4", "Usuario"}},
        {"C_RemitosPendientes", {"CUENTA", "Fecha", "TC", "IdComprobante", "Importe", "NetoGravado", "ImporteIVA"}},
        {"V_MA_ARTICULOS",
         {"CUENTAPROVEEDOR",
          "IdArticulo",
          "IdUnidad",
          "DESCRIPCION",
          "SUSPENDIDO",
          "FhDtoDesde",
          "FhDtoHasta",
          "COSTO",
          "dto1",
          "dto2",
          "dto3",
          "Dto4",
          "Dto5",
          "Dto6",
          "Dto7",
          "Dto8",
          "Dto9",
          "Rec1",
          "Rec2",
          "Rec3",
          "precio1",
          "Precio2",
          "Precio3",
          "precio4",
          "precio5",
          "precio6",
          "precio7",
          "precio8",
          "PorcSeguro",
          "Impuestos"}},
        {"VT_MA_ARTICULOS", {"DESCRIPCION", "IDARTICULO", "SUSPENDIDO"}},
        {"STK_MA_ARTICULOS", {"IDARTICULO", "DESCRIPCION", "Deposito", "Stock", "PuntoPedido"}},
        {"V_MA_PRECIOS",
         {"IdLista", "Nombre", "TIPOLISTA", "CUENTAPROVEEDOR", "IdArticulo", "FhDtoDesde", "FhDtoHasta", "COSTO",
          "PRECIO1", "PRECIO8", "dto1", "Dto9", "Rec1", "Rec3"}},
        {"V_MV_PRECIOSHIS", {"FECHAHORA", "IDARTICULO", "IDUNIDAD", "COSTO", "USUARIO", "OBSERVACIONES"}},
        {"V_MV_FALTANTES", {"FechaHora", "IdArticulo", "Descripcion", "Usuario"}},
        {"V_MV_COTIZAR", {"IDARTICULO", "COT_OBSERVACIONES"}},
        {"SS_MA_CUENTAS", {"Codigo", "Descripcion", "Titulo", "Dada_De_Baja", "CodigoOpcional", "Manual"}},
        {"SS_MV_ASIENTOS", plus(documents, {"IMPORTE", "DEBE-HABER", "ESRESUMEN"})},
        {"SS_V_TA_DEPOSITO", {"IDDeposito", "DESCRIPCION"}},
        {"SS_V_TA_FAMILIAS", {"IDFamilia", "DESCRIPCION"}},
        {"SS_V_TA_CAJAS", {"IDCajas", "DESCRIPCION"}},
        {"SS_AC_CUENTASDIARIO", {"CODIGO"}},
        {"SS_AC_CUENTAS_DIARIO_CCOSTO", {"CODIGO"}},
    };
}

TEST_F(Schema, EveryBatchOfTheSchemaRuns)
{
    // On failure, describe turns the kept batch failures into text, so the report shows each
    // failing batch rather than only a count.
    EXPECT_TRUE(failures_.empty()) << dbtest::describe(failures_).toStdString();
}

// Walks every entry of namedColumns and checks that each listed column is present, by name and
// without regard to case, in the object's column list.
TEST_F(Schema, TablesAndViewsHoldTheColumnsTheProgramNames)
{
    for (const auto& entry : namedColumns()) {
        // Tags every expectation inside this iteration with the table name, so a missing column
        // reports where it was missing.
        SCOPED_TRACE(entry.table);
        QStringList present;
        try {
            // Throws vb::VbError when the object cannot be read, for instance when the script
            // never created it.
            present = columnNames(db(), QString::fromUtf8(entry.table));
        } catch (const vb::VbError& e) {
            // Records the failure and moves on to the next entry, so one missing object does not
            // hide problems in the rest of the list.
            ADD_FAILURE() << entry.table << ": " << e.Description().toStdString();
            continue;
        }
        for (const char* column : entry.columns) {
            // Case-insensitive because the program and the schema spell the same column
            // differently, for instance IDCOND_Cpra_Vta against IdCond_Cpra_Vta.
            EXPECT_TRUE(present.contains(QString::fromUtf8(column), Qt::CaseInsensitive))
                << entry.table << " lacks " << column;
        }
    }
}

// The look-up catalogue's tables: the key and the description column it
// reads from each one.
TEST_F(Schema, CatalogueTablesHoldTheirKeyAndDescription)
{
    // One look-up source: the object to read, the column used as its key and the column shown as
    // its text.
    struct Catalogue {
        const char* table;
        const char* key;
        const char* description;
    };
    // Some sources use one column for both roles, as in MA_MODELOS and TA_USUARIOS with NOMBRE.
    // The same object may appear under two spellings, such as V_TA_Deposito here and v_ta_deposito
    // elsewhere, since names are matched without regard to case.
    const Catalogue catalogues[] = {
        {"TA_COMPROBANTES", "Codigo", "Descripcion"},
        {"V_TA_Cpte", "Codigo", "Descripcion"},
        {"VT_TA_Cpte", "Codigo", "Descripcion"},
        {"V_TA_PERCEPCION", "IDPERCEPCION", "DESCRIPCION"},
        {"V_TA_RETENCIONES", "IDRETENCION", "DESCRIPCION"},
        {"V_TA_UNIDADNEGOCIO", "CODIGO", "DESCRIPCION"},
        {"V_ta_PoliticaPrecios", "codigo", "Descripcion"},
        {"V_TA_CATEGORIAARTICULO", "idcategoria", "DESCRIPCION"},
        {"V_TA_Cajas", "IDCajas", "DESCRIPCION"},
        {"V_TA_Bancos", "IDBanco", "DESCRIPCION"},
        {"V_TA_MotivoVta", "IDMotivoVta", "DESCRIPCION"},
        {"V_TA_MotivoCpra", "IDMotivoCpra", "DESCRIPCION"},
        {"V_TA_Deposito", "IDDeposito", "DESCRIPCION"},
        {"V_TA_Tecnicos", "IDTecnico", "NOMBRE"},
        {"V_TA_Tareas", "IDTarea", "DESCRIPCION"},
        {"V_TA_Unidad", "IDUnidad", "DESCRIPCION"},
        {"V_TA_TipoArticulo", "IDTIPO", "DESCRIPCION"},
        {"V_TA_Rubros", "IDRubro", "DESCRIPCION"},
        {"V_TA_MotivoStock", "IDMotivoStock", "DESCRIPCION"},
        {"V_TA_CPRA_VTA", "IDCOND_CPRA_VTA", "DESCRIPCION"},
        {"V_TA_CATEGORIA", "IDCategoria", "DESCRIPCION"},
        {"V_TA_DESTINO", "IDDESTINO", "DESCRIPCION"},
        {"V_TA_ORIGEN", "IDORIGEN", "DESCRIPCION"},
        {"P_TA_NIVELESTUDIO", "IDNIVELESTUDIO", "Descripcion"},
        {"P_TA_CONOCIMIENTOS", "IDCONOCIMIENTO", "Descripcion"},
        {"P_TA_Categorizacion", "IDCategorizacion", "Descripcion"},
        {"P_TA_CentroMedico", "IDCentroMedico", "Descripcion"},
        {"P_TA_FormasDePago", "IDFormasDePago", "Descripcion"},
        {"P_MA_Empresas", "IDEmpresa", "NombreEmpresa"},
        {"P_TA_ZONARESIDENCIA", "IDZONARESIDENCIA", "Descripcion"},
        {"P_TA_ObraSocial", "IDObraSocial", "Descripcion"},
        {"P_TA_MotivoEgreso", "IDMotivoEgreso", "Descripcion"},
        {"P_TA_Grupos", "IDGrupo", "Descripcion"},
        {"P_TA_EstadoBusqueda", "IDEstadoBusqueda", "Descripcion"},
        {"P_TA_Areas", "IDAreas", "Descripcion"},
        {"P_TA_IDIOMAS", "IDIDIOMA", "Descripcion"},
        {"P_TA_TITULOs", "IDTITULO", "Descripcion"},
        {"P_TA_ESTADOPOSTULANTE", "IDESTADOPOSTULANTE", "Descripcion"},
        {"P_TA_Parentesco", "IDParentesco", "Descripcion"},
        {"P_TA_EstadoCivil", "IDEstadoCivil", "Descripcion"},
        {"P_SINDICATOS", "IdSindicato", "Descripcion"},
        {"P_TA_Funciones", "IDFunciones", "DESCRIPCION"},
        {"TA_Categoria", "IDCategoria", "DESCRIPCION"},
        {"TA_Deposito", "IDDeposito", "DESCRIPCION"},
        {"TA_MotivoStock", "IDMotivoStock", "DESCRIPCION"},
        {"TA_TipoArticulo", "IDTIPO", "DESCRIPCION"},
        {"TA_Rubros", "IDRubro", "DESCRIPCION"},
        {"P_MA_Clientes", "IDCLIENTE", "RAZON_SOCIAL"},
        {"TA_Cpte", "CODIGO", "DESCRIPCION"},
        {"V_TA_VENDEDORES", "idvendedor", "NOMBRE"},
        {"V_MA_ARTICULOS", "IDARTICULO", "DESCRIPCION"},
        {"V_MV_COTIZAR", "IDARTICULO", "COT_OBSERVACIONES"},
        {"MA_ARTICULOS", "IDARTICULO", "DESCRIPCION"},
        {"MA_MODELOS", "NOMBRE", "NOMBRE"},
        {"MA_CHOFERES", "CODIGO", "APELLIDO"},
        {"MA_DESTINATARIOS", "CODIGO", "NOMBRE"},
        {"MA_VEHICULOS", "PATENTE", "MODELO"},
        {"MV_EJERCICIOS", "PERIODO", "DESCRIPCION"},
        {"TA_USUARIOS", "NOMBRE", "NOMBRE"},
    };
    // Same pattern as the column test, without SCOPED_TRACE: each message names the table itself,
    // and a source that cannot be read is reported and skipped.
    for (const auto& c : catalogues) {
        QStringList present;
        try {
            present = columnNames(db(), QString::fromUtf8(c.table));
        } catch (const vb::VbError& e) {
            ADD_FAILURE() << c.table << ": " << e.Description().toStdString();
            continue;
        }
        // Key and description are checked separately, so a source missing both produces two
        // failures.
        EXPECT_TRUE(present.contains(QString::fromUtf8(c.key), Qt::CaseInsensitive)) << c.table << " lacks " << c.key;
        EXPECT_TRUE(present.contains(QString::fromUtf8(c.description), Qt::CaseInsensitive))
            << c.table << " lacks " << c.description;
    }
}

// Text sizes the program relies on: codes fitted to 4 characters, 30-character
// descriptions and boxes, the 15-character account codes, the document parts
// cut from a 13-character identifier, the 25-character article code.
TEST_F(Schema, TextColumnsHaveTheSizesTheProgramFitsTo)
{
    // The exact defined size a text column must report, in characters.
    struct Size {
        const char* table;
        const char* column;
        long size;
    };
    // Each size must match exactly, so a wider column fails as surely as a narrower one. The
    // document parts in AUX_MAYORES are 4 for the branch, 8 for the number and 1 for the letter,
    // which together make the 13 characters of a document identifier.
    const Size sizes[] = {
        {"TA_ESTADOS", "CODIGO", 4},
        {"TA_CONDIVA", "CODIGO", 4},
        {"MA_CUENTASADIC", "PROVINCIA", 4},
        {"MA_CUENTASADIC", "IDCOND_Cpra_Vta", 4},
        {"MA_CUENTASADIC", "IDVendedor", 4},
        {"MA_CUENTAS", "Moneda", 4},
        {"C_PROVEEDORES_CCOMPRA", "IdCond_Cpra_Vta", 4},
        {"MV_CPTEACCIONES", "TC", 4},
        {"MA_ASISTENTES", "Provincia", 4},
        {"TA_CATEGORIA", "Descripcion", 30},
        {"P_TA_CONOCIMIENTOS", "Descripcion", 30},
        {"MV_EVENTOS", "Nombre", 30},
        {"MV_EVENTOS", "Lugar", 30},
        {"MV_EVENTOS", "HoraArmado", 8},
        {"MV_EVENTOS", "AlturaMax", 8},
        {"MV_EVENTOS", "InstElectrica", 30},
        {"MV_EVENTOSEP", "IdEmpresa", 15},
        {"MV_EVENTOSEP", "Contacto", 100},
        {"MV_PEDIDOS", "EventoLibre", 500},
        {"MV_PEDIDOS", "Medidas_Stand", 30},
        {"MV_PEDIDOS_ARCH", "NroArchivo", 15},
        {"MV_PEDIDOS_ARCH", "Fecha", 10},
        {"MV_PEDIDOS_ARCH", "TipoArchivo", 3},
        {"MA_CUENTAS", "Codigo", 15},
        {"AUX_MAYORES", "USUARIO", 50},
        {"AUX_MAYORES", "SUCURSAL", 4},
        {"AUX_MAYORES", "NUMERO", 8},
        {"AUX_MAYORES", "LETRA", 1},
        {"MV_FALTANTES", "IdArticulo", 25},
    };
    for (const auto& s : sizes) {
        // definedSize reads the declared size of one column. Equality is required, not a lower
        // bound.
        EXPECT_EQ(dbtest::definedSize(db(), QString::fromUtf8(s.table), QString::fromUtf8(s.column)), s.size)
            << s.table << "." << s.column;
    }
    // Long notes are saved trimmed, never fitted: their size is beyond 29.
    for (const auto& [table, column] : {std::pair{"MA_ASISTENTES", "Observaciones"},
                                        {"MA_CONTACTOS", "Observaciones"},
                                        {"MV_PEDIDOS", "Observaciones"},
                                        {"MV_PEDIDOS", "Seguimiento"},
                                        {"MA_CUENTAS", "Manual"},
                                        {"MA_CUENTASADIC", "OBSERVACIONES"}}) {
        // Requires a defined size above 4000. A bounded text column of 4000 characters or fewer
        // fails this check, whatever the comment above says about 29.
        EXPECT_GT(dbtest::definedSize(db(), QString::fromUtf8(table), QString::fromUtf8(column)), 4000)
            << table << "." << column;
    }
}

TEST_F(Schema, ColumnsHaveTheKindsTheProgramReads)
{
    // The ADO type a column must report when read through a recordset.
    struct Kind {
        const char* table;
        const char* column;
        ado::DataTypeEnum type;
    };
    // ACTIVO and Administrador are read as the number 1, not as a Boolean.
    const Kind kinds[] = {
        {"MV_ALERTA", "ACTIVO", ado::adSmallInt},
        {"TA_USUARIOS", "Administrador", ado::adSmallInt},
        {"MA_CUENTAS", "Dada_De_Baja", ado::adBoolean},
        {"MV_EVENTOS", "Confirmado", ado::adBoolean},
        {"MV_ASIENTOS", "IMPORTE", ado::adCurrency},
        {"MA_CUENTASADIC", "LIMITE_CREDITO", ado::adCurrency},
        {"MV_EVENTOS", "ID", ado::adInteger},
        {"MV_PEDIDOS", "IdComprobante", ado::adInteger},
        {"TA_CATEGORIA", "IdCategoria", ado::adInteger},
    };
    // Asks for one row only to get the field's metadata. The fresh database has no rows in these
    // tables, and the type is still read from the field description.
    for (const auto& k : kinds) {
        auto rs = db().Execute(
            QStringLiteral("SELECT TOP 1 %1 FROM %2").arg(QString::fromUtf8(k.column), QString::fromUtf8(k.table)));
        EXPECT_EQ(rs->fields().Item(0).Type(), k.type) << k.table << "." << k.column;
    }
    // Date columns pass with either ADO date type, so the check holds whichever of the two the
    // provider reports.
    for (const auto& [table, column] : {std::pair{"MV_PEDIDOS", "Fecha"},
                                        {"MV_EVENTOS", "FhDesde"},
                                        {"MV_ASIENTOS", "FECHA"},
                                        {"MV_ALERTA", "FECHAHORA"},
                                        {"MA_CUENTASADIC", "fechahora_grabacion"}}) {
        auto rs = db().Execute(
            QStringLiteral("SELECT TOP 1 %1 FROM %2").arg(QString::fromUtf8(column), QString::fromUtf8(table)));
        const auto type = rs->fields().Item(0).Type();
        EXPECT_TRUE(type == ado::adDBTimeStamp || type == ado::adDate) << table << "." << column << " is " << type;
    }
}

// ---------------------------------------------------------------- keys

// Tables saved through a recordset or keyed by the program refuse a second
// row with the same key (SQL Server's 2627).
TEST_F(Schema, KeyedTablesRefuseADuplicateKey)
{
    // Each insert gives only the key and any column needed to be accepted, so a second copy can
    // fail only on the key. The order matters: the MA_CUENTAS row for K1 comes before the rows
    // that share its code.
    const char* inserts[] = {
        "INSERT INTO MA_CUENTAS (Codigo) VALUES ('K1')",
        "INSERT INTO MA_CUENTASADIC (CODIGO) VALUES ('K1')",
        "INSERT INTO MA_CUENTASSUC (CODIGO, SUCURSAL) VALUES ('K1', 2)",
        "INSERT INTO MA_ASISTENTES (Nombre_y_Apellido) VALUES ('Clave Repetida')",
        "INSERT INTO MA_CONTACTOS (Nombre_y_Apellido) VALUES ('Clave Repetida')",
        "INSERT INTO MV_EVENTOS (ID, Nombre) VALUES (901, 'Repetido')",
        "INSERT INTO MV_PEDIDOS (IdComprobante) VALUES (901)",
        "INSERT INTO TA_CATEGORIA (IdCategoria, Descripcion) VALUES (901, 'x')",
        "INSERT INTO P_TA_CONOCIMIENTOS (IdConocimiento, Descripcion) VALUES (901, 'x')",
        "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('CLAVE_REPETIDA', 'x')",
        "INSERT INTO TA_USUARIOS (NOMBRE) VALUES ('repetido')",
        "INSERT INTO C_PROVEEDORES_CCOMPRA (IdProveedor, IdCond_Cpra_Vta) VALUES ('K1', '1')",
    };
    for (const char* sql : inserts) {
        // Names the statement in any failure, since the same two expectations run for every
        // insert.
        SCOPED_TRACE(sql);
        // ASSERT stops the whole test if a first insert fails. Otherwise a later 2627 could come
        // from a row left over from earlier, and the trailing-blank check below depends on the
        // MA_ASISTENTES row inserted in this loop.
        ASSERT_EQ(nativeErrorOf(QString::fromUtf8(sql)), 0);
        // Running the identical statement a second time must fail with the duplicate-key code. A 0
        // here means the table has no key on those columns.
        EXPECT_EQ(nativeErrorOf(QString::fromUtf8(sql)), 2627);
    }
    // Keys compare blind to case and trailing blanks, as SQL Server's do.
    EXPECT_EQ(
        nativeErrorOf(QStringLiteral("INSERT INTO MA_ASISTENTES (Nombre_y_Apellido) VALUES ('CLAVE REPETIDA  ')")),
        2627);
}

// Inserts two alerts without an ID and checks that the database numbers them itself, in insertion
// order.
TEST_F(Schema, TheDatabaseNumbersAlertsAndLogRows)
{
    // ID is left out of the column list. The test depends on the database supplying it.
    run(QStringLiteral("INSERT INTO MV_ALERTA (FECHAHORA, USUARIO, MENSAJE, ACTIVO, CUENTA) VALUES ('20261201 "
                       "10:00:00', 'admin', 'primera', 1, 'N1')"));
    run(QStringLiteral("INSERT INTO MV_ALERTA (FECHAHORA, USUARIO, MENSAJE, ACTIVO, CUENTA) VALUES ('20261201 "
                       "11:00:00', 'admin', 'segunda', 0, 'N1')"));
    // number reads the single value of the query as a double. Each message identifies one row.
    const double first = number(db(), QStringLiteral("SELECT ID FROM MV_ALERTA WHERE MENSAJE = 'primera'"));
    const double second = number(db(), QStringLiteral("SELECT ID FROM MV_ALERTA WHERE MENSAJE = 'segunda'"));
    EXPECT_GT(first, 0);
    // The second alert, inserted later, must get the larger number. The check allows gaps between
    // the two.
    EXPECT_GT(second, first);
    // An inserted alert is active with a value that reads as the text "1".
    EXPECT_EQ(text(db(), QStringLiteral("SELECT ACTIVO FROM MV_ALERTA WHERE MENSAJE = 'primera'")),
              QStringLiteral("1"));
}

TEST_F(Schema, AnImportedCompanyKeepsTheDefaultsOfItsFlags)
{
    // Leaves out Dada_De_Baja and BLOQUEO, as an import does, so their defaults apply.
    run(QStringLiteral(
        "INSERT INTO MA_CUENTAS (Codigo,Descripcion,Titulo,TipoVista) VALUES ('112019001','Importada S.A.',0,'CL')"));
    // A count of 1 proves both defaults are 0 and not Null, because a comparison with Null never
    // matches and would give 0.
    EXPECT_EQ(
        number(db(),
               QStringLiteral(
                   "SELECT COUNT(*) FROM MA_CUENTAS WHERE Codigo = '112019001' AND Dada_De_Baja = 0 AND BLOQUEO = 0")),
        1);
}

// An ordinary user's statements read the synonym in place of the table, so a
// synonym shows every column of what it stands for.
TEST_F(Schema, RestrictedSynonymsShowEveryColumnOfTheirTable)
{
    // Each pair is a synonym followed by the object it stands for.
    const std::pair<const char*, const char*> synonyms[] = {
        {"SS_MA_CUENTAS", "MA_CUENTAS"},
        {"SS_MV_ASIENTOS", "MV_ASIENTOS"},
        {"SS_V_TA_DEPOSITO", "V_TA_DEPOSITO"},
        {"SS_V_TA_FAMILIAS", "V_TA_FAMILIAS"},
        {"SS_V_TA_CAJAS", "V_TA_CAJAS"},
        {"SS_AC_CUENTASDIARIO", "AC_CUENTASDIARIO"},
        {"SS_AC_CUENTAS_DIARIO_CCOSTO", "AC_CUENTASDIARIO_CCOSTO"},
    };
    // No try or catch here: if columnNames throws for either name, the exception ends the test.
    for (const auto& [synonym, table] : synonyms) {
        QStringList expected = columnNames(db(), QString::fromUtf8(table));
        QStringList shown = columnNames(db(), QString::fromUtf8(synonym));
        // Upper-cases and sorts both lists, so only the set of names counts and not their order or
        // case. Repeated names are kept and must repeat equally in both.
        for (QStringList* list : {&expected, &shown}) {
            for (QString& name : *list)
                name = name.toUpper();
            list->sort();
        }
        // Exact equality, so the synonym must show neither fewer nor more columns than its object.
        EXPECT_EQ(shown, expected) << synonym;
    }
}

// An order note is saved with every value as a text literal: the budgets and
// their dates come back exactly as typed, an empty budget date stays empty.
TEST_F(Schema, AnOrderNoteKeepsItsBudgetsAsTyped)
{
    // The numeric key and event are also given as text ('902' and '-1'), which the database must
    // convert. The budget '1.500,50' uses a dot for thousands and a comma for decimals, so it can
    // only come back as typed if the column stores text.
    run(QStringLiteral("INSERT INTO MV_PEDIDOS (IdComprobante,Empresa,IdEmpresa,Fecha,Contacto,IdEvento,EventoLibre,"
                       "Presupuesto_Inicial,Presupuesto_Fecha,Presupuesto_Final,PresupuestoF_Fecha,Estado) "
                       "VALUES ('902','Textil Andina S.A.','112010003','12/03/2026','Ana Díaz','-1','Feria libre',"
                       "'1.500,50','15/03/2026','','','Probable')"));
    // text reads the single value of the query as a string.
    EXPECT_EQ(text(db(), QStringLiteral("SELECT Presupuesto_Inicial FROM MV_PEDIDOS WHERE IDCOMPROBANTE='902'")),
              QStringLiteral("1.500,50"));
    EXPECT_EQ(text(db(), QStringLiteral("SELECT Presupuesto_Fecha FROM MV_PEDIDOS WHERE IDCOMPROBANTE='902'")),
              QStringLiteral("15/03/2026"));
    // PresupuestoF_Fecha was inserted as '' and must come back equal to QString() through the text
    // helper.
    EXPECT_EQ(text(db(), QStringLiteral("SELECT PresupuestoF_Fecha FROM MV_PEDIDOS WHERE IDCOMPROBANTE='902'")),
              QString());
    // The note's own date is a date: 12/03/2026 is the twelfth of March.
    EXPECT_EQ(number(db(), QStringLiteral("SELECT MONTH(Fecha) FROM MV_PEDIDOS WHERE IDCOMPROBANTE='902'")), 3);
    // A sketch row carries no number; its date is kept as typed in the grid.
    run(QStringLiteral("INSERT INTO MV_PEDIDOS_ARCH (IdComprobante,NroArchivo,Fecha,Ruta,TipoArchivo) "
                       "VALUES ('902','','1503/2026','/srv/bocetos/902.png','BOC')"));
    // Filters on the number 902 though the row was inserted with the text '902', so the key holds
    // a number.
    EXPECT_EQ(text(db(), QStringLiteral("SELECT Fecha FROM MV_PEDIDOS_ARCH WHERE IdComprobante = 902")),
              QStringLiteral("1503/2026"));
}

// ---------------------------------------------------------------- views

TEST_F(Schema, EveryViewAnswersASelect)
{
    // viewNames lists every view in the database, so this test also covers views the program never
    // names.
    const QStringList views = dbtest::viewNames(db());
    // A lower bound only. It catches a script that stopped early and created few views, not one
    // that dropped a single view.
    EXPECT_GE(views.size(), 50);
    // Every view is tried. A view that fails is reported and the loop goes on with the rest.
    for (const QString& view : views) {
        try {
            // Taking one row is enough to make the server resolve every table and column the view
            // refers to.
            db().Execute(QStringLiteral("SELECT TOP 1 * FROM ") + view);
        } catch (const vb::VbError& e) {
            ADD_FAILURE() << view.toStdString() << ": " << e.Description().toStdString();
        }
    }
}

// The views the program writes through take an insert, an update and a delete,
// and the change lands in the table beneath. The inserts name every column that
// allows no Null.
TEST_F(Schema, ViewsWrittenThroughTakeInsertUpdateAndDelete)
{
    // One view that the program writes through, with the statements for a full round trip and a
    // query against the table underneath.
    struct Through {
        const char* view;
        const char* table;
        // Names every column of the table that refuses Null, since the view passes the insert
        // straight to that table.
        const char* insert;
        const char* update;
        // The same query runs after the update, where it must count 1, and after the delete, where
        // it must count 0.
        const char* check; // counts the updated row in the table
        const char* remove;
    };
    // The article rows are created and removed inside their own cases, so each case starts with no
    // row of its key. The V_MV_FALTANTES insert pads 'PANEL-01' with trailing blanks, and its
    // update and delete still find it by 'PANEL-01', relying on blank-blind comparison.
    const Through cases[] = {
        {"v_ta_categoria", "TA_CATEGORIA",
         "INSERT INTO v_ta_categoria (IdCategoria, Descripcion) VALUES (77, 'Ferreteria')",
         "UPDATE v_ta_categoria SET Descripcion = 'Ferretería Industrial' WHERE IdCategoria = 77",
         "SELECT COUNT(*) FROM TA_CATEGORIA WHERE IdCategoria = 77 AND Descripcion = 'Ferretería Industrial'",
         "DELETE FROM v_ta_categoria WHERE IdCategoria = 77"},
        {"V_MV_CPTEACCIONES", "MV_CPTEACCIONES",
         " INSERT INTO V_MV_CPTEACCIONES (TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,Usuario,PC,SYSTEMUSER) "
         "VALUES ('','',0,'A','12/12/26 09:30','admin','PUESTO1','112010001 Acme S.A.')",
         "UPDATE V_MV_CPTEACCIONES SET Tipo_accion = 'M' WHERE SYSTEMUSER = '112010001 Acme S.A.'",
         "SELECT COUNT(*) FROM MV_CPTEACCIONES WHERE Tipo_accion = 'M' AND PC = 'PUESTO1'",
         "DELETE FROM V_MV_CPTEACCIONES WHERE PC = 'PUESTO1'"},
        {"V_MA_ARTICULOS", "MA_ARTICULOS",
         "INSERT INTO V_MA_ARTICULOS (IdArticulo, DESCRIPCION, CUENTAPROVEEDOR, PRECIO1, SUSPENDIDO) VALUES "
         "('PANEL-01', 'Panel melamina', '211010001', 100, 0)",
         "UPDATE V_MA_ARTICULOS SET COSTO =95.5, PRECIO1 = 100 ,dto1 = 5, dto2 = 0, dto3 = 0 WHERE IDARTICULO = "
         "'PANEL-01'",
         "SELECT COUNT(*) FROM MA_ARTICULOS WHERE IdArticulo = 'PANEL-01' AND COSTO = 95.5 AND Dto1 = 5",
         "DELETE FROM V_MA_ARTICULOS WHERE IdArticulo = 'PANEL-01'"},
        {"V_MA_PRECIOS", "MA_PRECIOS",
         "INSERT INTO V_MA_PRECIOS (IdLista, IdArticulo, Nombre, TIPOLISTA, CUENTAPROVEEDOR) VALUES ('C1', 'PANEL-01', "
         "'Lista Carpinteria', 'C', '211010001')",
         "UPDATE V_MA_PRECIOS SET COSTO =80, PRECIO1 = 90 ,dto1 = 5, dto2 = 0, dto3 = 0 WHERE IDARTICULO = 'PANEL-01' "
         "AND CUENTAPROVEEDOR = '211010001' AND TIPOLISTA = 'C'",
         "SELECT COUNT(*) FROM MA_PRECIOS WHERE IdLista = 'C1' AND COSTO = 80",
         "DELETE FROM V_MA_PRECIOS WHERE IdLista = 'C1'"},
        {"V_MV_PRECIOSHIS", "MV_PRECIOSHIS",
         "INSERT INTO V_MV_PRECIOSHIS (FECHAHORA,IDARTICULO,IDUNIDAD,COSTO,USUARIO,OBSERVACIONES)  VALUES ('12/12/2026 "
         "10:15:00','PANEL-01','UN',95.5,'admin','Modificacion Dto.proveedor 5 0 0' )",
         "UPDATE V_MV_PRECIOSHIS SET COSTO = 96 WHERE IDARTICULO = 'PANEL-01'",
         "SELECT COUNT(*) FROM MV_PRECIOSHIS WHERE IDARTICULO = 'PANEL-01' AND COSTO = 96",
         "DELETE FROM V_MV_PRECIOSHIS WHERE IDARTICULO = 'PANEL-01'"},
        {"V_MV_FALTANTES", "MV_FALTANTES",
         "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('12/12/2026 10:20:00','PANEL-01 "
         "                ','Panel melamina','admin')",
         "UPDATE V_MV_FALTANTES SET Usuario = 'operador' WHERE IdArticulo = 'PANEL-01'",
         "SELECT COUNT(*) FROM MV_FALTANTES WHERE Usuario = 'operador'",
         "DELETE FROM V_MV_FALTANTES WHERE IdArticulo = 'PANEL-01'"},
        {"SS_MA_CUENTAS", "MA_CUENTAS",
         "INSERT INTO SS_MA_CUENTAS (Codigo, Descripcion, Titulo, PideVencimiento, Libro_IVA_Quindel, "
         "Libro_IVA_Compras, BLOQUEO, Dada_De_Baja) "
         "VALUES ('112019002', 'Sinonimo S.A.', 0, 1, 1, 0, 0, 0)",
         "UPDATE SS_MA_CUENTAS SET Dada_De_Baja = 1 WHERE Codigo = '112019002'",
         "SELECT COUNT(*) FROM MA_CUENTAS WHERE Codigo = '112019002' AND Dada_De_Baja = 1",
         "DELETE FROM SS_MA_CUENTAS WHERE Codigo = '112019002'"},
        {"SS_MV_ASIENTOS", "MV_ASIENTOS",
         "INSERT INTO SS_MV_ASIENTOS (CUENTA, FECHA, TC, IMPORTE, [DEBE-HABER], ESRESUMEN, ES_SALDO_APERTURA, "
         "LIVA_ImpNetoGrav, "
         "LIVA_ImpIVA, LIVA_ImpIVAREC, LIVA_ImpIVA2, LIVA_ImpIVA3, LIVA_ImpIVA4, LIVA_TOTAL) "
         "VALUES ('112019003', '20261201', 'FA', 100, 'D', 0, 0, 0, 0, 0, 0, 0, 0, 0)",
         "UPDATE SS_MV_ASIENTOS SET IMPORTE = 150 WHERE CUENTA = '112019003'",
         "SELECT COUNT(*) FROM MV_ASIENTOS WHERE CUENTA = '112019003' AND IMPORTE = 150",
         "DELETE FROM SS_MV_ASIENTOS WHERE CUENTA = '112019003'"},
    };
    // Runs the cases in order, so the V_MA_PRECIOS case starts after the article case has already
    // deleted PANEL-01.
    for (const auto& c : cases) {
        // Names the view in every failure from this iteration.
        SCOPED_TRACE(c.view);
        try {
            run(QString::fromUtf8(c.insert));
            run(QString::fromUtf8(c.update));
            // Reading the table rather than the view shows the update reached the underlying row.
            EXPECT_EQ(number(db(), QString::fromUtf8(c.check)), 1);
            run(QString::fromUtf8(c.remove));
            // Zero after the delete shows the view removed the row from the table.
            EXPECT_EQ(number(db(), QString::fromUtf8(c.check)), 0);
        } catch (const vb::VbError& e) {
            // A statement that throws skips the rest of its own case only. The loop then moves on
            // to the next view.
            ADD_FAILURE() << c.view << ": " << e.Description().toStdString();
        }
    }
}

TEST_F(Schema, ARecordsetOnTheActivityViewAddsUpdatesAndDeletes)
{
    // Opens an updatable recordset the way the program does: a dynamic cursor with optimistic
    // locking.
    auto rs = ado::Recordset::create();
    // TOP 1 opens the recordset even when the view has no rows. AddNew needs only the open
    // recordset, not a current row.
    rs->Open(QStringLiteral("SELECT top 1 * FROM v_ta_categoria"), connection(), ado::adOpenDynamic,
             ado::adLockOptimistic);
    rs->AddNew();
    // The key is set by the program, so the view must accept an explicit IdCategoria.
    rs->fields().Item(QStringLiteral("IdCategoria")).setValue(vb::Variant(88));
    rs->fields().Item(QStringLiteral("Descripcion")).setValue(vb::Variant(QStringLiteral("Vitivinicultura")));
    // Update sends the new row through the view. The query that follows reads it back from
    // TA_CATEGORIA.
    rs->Update();
    EXPECT_EQ(text(db(), QStringLiteral("SELECT Descripcion FROM TA_CATEGORIA WHERE IdCategoria = 88")),
              QStringLiteral("Vitivinicultura"));

    // A second recordset is opened on the new row, so its current row is the one to change and
    // then delete.
    rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT * FROM v_ta_categoria WHERE IdCategoria = 88"), connection(), ado::adOpenDynamic,
             ado::adLockOptimistic);
    rs->fields().Item(QStringLiteral("Descripcion")).setValue(vb::Variant(QStringLiteral("Bodegas")));
    // Update with no AddNew before it changes the current row in place.
    rs->Update();
    EXPECT_EQ(text(db(), QStringLiteral("SELECT Descripcion FROM TA_CATEGORIA WHERE IdCategoria = 88")),
              QStringLiteral("Bodegas"));
    // Delete removes the current row right away. The count then confirms the row is gone from the
    // table underneath.
    rs->Delete();
    EXPECT_EQ(number(db(), QStringLiteral("SELECT COUNT(*) FROM TA_CATEGORIA WHERE IdCategoria = 88")), 0);
}

// The companies window opens its updatable recordset on the customers' view
// and finds an account through it; its writes go to the tables.
TEST_F(Schema, TheCompaniesWindowOpensItsRecordsetOnTheCustomersView)
{
    // The customers' title is 11201, so the account 112010077 below it, a posting account (Titulo
    // 0), is a customer.
    run(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '11201')"));
    run(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, BLOQUEO) VALUES ('112010077', 'Química "
                       "Pampeana S.A.', 0, 1)"));
    // The additional data lives in a separate table keyed by the same code. The view joins it so
    // the window sees one row.
    run(QStringLiteral(
        "INSERT INTO MA_CUENTASADIC (CODIGO, OBSERVACIONES, Clase) VALUES ('112010077', '*Pide factura A', 3)"));

    auto rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT TOP 1 * FROM vt_Clientes"), connection(), ado::adOpenDynamic,
             ado::adLockOptimistic);
    // With this the only customer, TOP 1 on the view must return it, so the view has rows the
    // program can open on.
    EXPECT_FALSE(rs->EOF_());
    rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT * FROM vt_Clientes WHERE CODIGO = '112010077'"), connection(), ado::adOpenDynamic,
             ado::adLockOptimistic);
    ASSERT_FALSE(rs->EOF_());
    // Razon_Social returns the account's Descripcion from MA_CUENTAS.
    EXPECT_EQ(vb::CStr(rs->fields().Item(QStringLiteral("Razon_Social")).Value()),
              QStringLiteral("Química Pampeana S.A."));
    // BLOQUEO was inserted as 1 and must read as true.
    EXPECT_TRUE(vb::CBool(rs->fields().Item(QStringLiteral("BLOQUEO")).Value()));
    // Field names are found without regard to case: the schema spells it OBSERVACIONES and the
    // program asks for observaciones.
    EXPECT_EQ(vb::CStr(rs->fields().Item(QStringLiteral("observaciones")).Value()), QStringLiteral("*Pide factura A"));
    // Clase comes from MA_CUENTASADIC through the view, as a whole number.
    EXPECT_EQ(vb::CLng(rs->fields().Item(QStringLiteral("Clase")).Value()), 3);
}

// Customers are the posting accounts under the title the settings name;
// title accounts and accounts under other titles are not customers.
TEST_F(Schema, CustomersAndSuppliersFollowTheirTitleAccounts)
{
    // The customers' setting carries a trailing blank. The count of 2 below shows the blank does
    // not keep accounts from matching.
    run(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '11201 ')"));
    run(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloProveedores', '21101')"));
    // 11201 is the title account itself (Titulo 1). It shares the prefix but must not be listed as
    // a customer.
    run(QStringLiteral(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('11201', 'DEUDORES POR VENTAS', 1)"));
    run(QStringLiteral(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('112010001', 'Metalúrgica del Sur S.A.', 0)"));
    run(QStringLiteral(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('112010002', 'Bodegas Andina S.R.L.', 0)"));
    run(QStringLiteral(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('211010001', 'Carpintería Ferial S.R.L.', 0)"));
    // Only 112010001 gets additional data. 112010002 has none, which exercises the case of a
    // missing row.
    run(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CALLE, NUMERO, LOCALIDAD, CPOSTAL, PROVINCIA) VALUES "
                       "('112010001', 'Av. Corrientes', '1234', 'Rosario', '2000', 'SF')"));

    // Two customers: 112010001 and 112010002. The title 11201 and the supplier 211010001 are
    // excluded.
    EXPECT_EQ(number(db(), QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES")), 2);
    EXPECT_EQ(text(db(), QStringLiteral("SELECT RAZON_SOCIAL FROM VT_CLIENTES WHERE CODIGO = '112010001'")),
              QStringLiteral("Metalúrgica del Sur S.A."));
    EXPECT_EQ(text(db(), QStringLiteral("SELECT CALLE FROM VT_CLIENTES WHERE CODIGO = '112010001'")),
              QStringLiteral("Av. Corrientes"));
    EXPECT_EQ(number(db(), QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE CODIGO = '11201'")), 0);
    // A customer without additional data is still a customer, with empty data.
    EXPECT_TRUE(
        dbtest::scalar(db(), QStringLiteral("SELECT CALLE FROM VT_CLIENTES WHERE CODIGO = '112010002'")).isNull());
    // 211010001 is below the suppliers' title 21101, so it appears only among the suppliers.
    EXPECT_EQ(number(db(), QStringLiteral("SELECT COUNT(*) FROM VT_PROVEEDORES WHERE CODIGO = '211010001'")), 1);
    EXPECT_EQ(number(db(), QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE CODIGO = '211010001'")), 0);

    // An empty title makes nobody a customer.
    run(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '' WHERE CLAVE = 'TituloClientes'"));
    // With an empty setting, no account matches at all, not even the title account.
    EXPECT_EQ(number(db(), QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES")), 0);
    // Puts the setting back. Nothing after this line reads it, and the database is discarded when
    // the test ends.
    run(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '11201' WHERE CLAVE = 'TituloClientes'"));
}

// Balances and open documents come from the ledger and its applications.
TEST_F(Schema, LedgerViewsGiveBalancesAndOpenDocuments)
{
    // Template for one ledger line: %1 date, %2 document type, %3 number, %4 letter, %5 amount, %6
    // D for debit or H for credit, %7 summary flag. The branch is always '0001'.
    const QString entry = QStringLiteral(
        "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], ESRESUMEN) "
        "VALUES ('112018888', '%1', '%2', '0001', '%3', '%4', %5, '%6', %7)");
    // The account the entries post to, with its code and description only.
    run(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('112018888', 'Textil Andina S.A.')"));
    // Invoice 1 for 1000 and invoice 2 for 500 are debits. Collection 1 for 700 is a credit.
    run(entry.arg("20260301", "FA", "00000001", "A", "1000", "D", "0"));
    run(entry.arg("20260401", "FA", "00000002", "A", "500", "D", "0"));
    run(entry.arg("20260410", "CB", "00000001", "X", "700", "H", "0"));
    run(entry.arg("20260430", "FA", "00000099", "A", "999", "D", "1")); // a summary entry: never counted
    // Applies all of collection 1 (700) to invoice 1. Invoice 2 has no application.
    run(QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, Letra, IMPORTE, TCO_ORIGEN, "
                       "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN) "
                       "VALUES ('112018888', 'CB', '0001', '00000001', 'X', 700, 'FA', '0001', '00000001', 'A')"));

    // Debits 1000 + 500 = 1500, less the credit of 700, gives 800. The summary entry of 999 is
    // left out, otherwise the balance would be 1799.
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT SALDO FROM VE_SALDOSCTA WHERE CUENTA = '112018888'")), 800.0);
    // Invoice 1 shows 700 paid, the amount applied to it.
    EXPECT_DOUBLE_EQ(
        number(db(),
               QStringLiteral("SELECT PAGO FROM VE_CPTES_SALDOS WHERE CUENTA = '112018888' AND NUMERO = '00000001'")),
        700.0);
    // Invoice 1 keeps 1000 - 700 = 300 open.
    EXPECT_DOUBLE_EQ(
        number(db(),
               QStringLiteral("SELECT SALDO FROM VE_CPTES_SALDOS WHERE CUENTA = '112018888' AND NUMERO = '00000001'")),
        300.0);
    // Invoice 2 has no application, so its whole 500 remains.
    EXPECT_DOUBLE_EQ(
        number(db(),
               QStringLiteral("SELECT SALDO FROM VE_CPTES_SALDOS WHERE CUENTA = '112018888' AND NUMERO = '00000002'")),
        500.0);
    // Both invoices are still open. The summary entry would make three.
    EXPECT_EQ(number(db(), QStringLiteral("SELECT COUNT(*) FROM VE_CPTES_IMPAGOS WHERE CUENTA = '112018888'")), 2);
    // The collection's credit amount, 700, by document type CB.
    EXPECT_DOUBLE_EQ(
        number(
            db(),
            QStringLiteral("SELECT IMPORTE_HABER FROM VE_CPTES_SALDOS_HABER WHERE CUENTA = '112018888' AND TC = 'CB'")),
        700.0);
    // The collection is applied in full: no pending credit is left.
    EXPECT_EQ(
        number(db(), QStringLiteral("SELECT COUNT(*) FROM VE_CPTES_CREDITOS_PENDIENTES WHERE CUENTA = '112018888'")),
        0);

    // Paying the rest of the first invoice closes it.
    run(entry.arg("20260415", "CB", "00000002", "X", "300", "H", "0"));
    // Applies the new collection's 300 to invoice 1, making its total applied 700 + 300 = 1000.
    run(QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, Letra, IMPORTE, TCO_ORIGEN, "
                       "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN) "
                       "VALUES ('112018888', 'CB', '0001', '00000002', 'X', 300, 'FA', '0001', '00000001', 'A')"));
    // A fully paid document leaves the view. This count also covers collection 00000001, which
    // shares the number, so neither appears.
    EXPECT_EQ(number(db(),
                     QStringLiteral(
                         "SELECT COUNT(*) FROM VE_CPTES_SALDOS WHERE CUENTA = '112018888' AND NUMERO = '00000001'")),
              0);
    // 800 less the new credit of 300 gives 500, which is invoice 2's unpaid amount.
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT SALDO FROM VE_SALDOSCTA WHERE CUENTA = '112018888'")), 500.0);
}

} // namespace
