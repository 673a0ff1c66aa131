-- Zelto database schema, SQL Server dialect.
--
-- One source for every database the program works on: run as it stands on a
-- SQL Server database, or through the program's own engine, which translates it
-- for the embedded SQLite file (zelto-sql --create FILE < db/schema.sql).
--
-- Conventions
--   account codes            varchar(15)   (a chart of accounts coded by level)
--   catalogue codes          varchar(4)    (codes are fitted to 4 characters)
--   descriptions             varchar(30)
--   company names            varchar(60)
--   person names             varchar(100)
--   long notes               varchar(8000)
--   amounts                  money,  percentages decimal(18,4)
--   flags                    bit,    dates datetime
--   numbers the program proposes itself (largest plus one) are int keys;
--   numbers the database assigns are int IDENTITY.
-- Every table that the program changes through a recordset has a primary key.
-- Statements are separated by GO lines.

-- ===================================================== settings and users

CREATE TABLE TA_CONFIGURACION (
    CLAVE varchar(50) NOT NULL,
    VALOR varchar(255) NULL,
    ValorAux varchar(255) NULL,
    CONSTRAINT PK_TA_CONFIGURACION PRIMARY KEY (CLAVE)
)
GO

CREATE TABLE TA_USUARIOS (
    NOMBRE varchar(30) NOT NULL,
    Administrador smallint NOT NULL DEFAULT 0,
    SISTEMA varchar(30) NULL,
    Unegocio varchar(4) NULL,
    VerProforma bit NULL,
    ProvSoloCondCpra bit NULL,
    provblockcondcpra bit NULL,
    CONSTRAINT PK_TA_USUARIOS PRIMARY KEY (NOMBRE)
)
GO

-- ===================================================== code and description catalogues

-- provinces
CREATE TABLE TA_ESTADOS (
    CODIGO varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_ESTADOS PRIMARY KEY (CODIGO)
)
GO

-- countries
CREATE TABLE TA_PAISES (
    CODIGO varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_PAISES PRIMARY KEY (CODIGO)
)
GO

-- document types (CUIT, CUIL, DNI...)
CREATE TABLE TA_TIPODOCUMENTO (
    CODIGO varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_TIPODOCUMENTO PRIMARY KEY (CODIGO)
)
GO

-- VAT conditions
CREATE TABLE TA_CONDIVA (
    CODIGO varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_CONDIVA PRIMARY KEY (CODIGO)
)
GO

-- currencies, listed by code
CREATE TABLE TA_MONEDAS (
    CODIGO varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_MONEDAS PRIMARY KEY (CODIGO)
)
GO

-- venues
CREATE TABLE TA_LUGARES (
    CODIGO varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_LUGARES PRIMARY KEY (CODIGO)
)
GO

-- document types of the ledger
CREATE TABLE TA_COMPROBANTES (
    Codigo varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_TA_COMPROBANTES PRIMARY KEY (Codigo)
)
GO

-- cost centres
CREATE TABLE TA_CCOSTO (
    CODIGO varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_CCOSTO PRIMARY KEY (CODIGO)
)
GO

-- business units
CREATE TABLE TA_UNIDADNEGOCIO (
    CODIGO varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_UNIDADNEGOCIO PRIMARY KEY (CODIGO)
)
GO

-- price policies
CREATE TABLE TA_POLITICAPRECIOS (
    codigo varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_TA_POLITICAPRECIOS PRIMARY KEY (codigo)
)
GO

-- cash boxes
CREATE TABLE TA_CAJAS (
    IDCajas varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_CAJAS PRIMARY KEY (IDCajas)
)
GO

-- banks
CREATE TABLE TA_BANCOS (
    IDBanco varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_BANCOS PRIMARY KEY (IDBanco)
)
GO

-- reasons of sale
CREATE TABLE TA_MOTIVOVTA (
    IDMotivoVta varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_MOTIVOVTA PRIMARY KEY (IDMotivoVta)
)
GO

-- reasons of purchase
CREATE TABLE TA_MOTIVOCPRA (
    IDMotivoCpra varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_MOTIVOCPRA PRIMARY KEY (IDMotivoCpra)
)
GO

-- warehouses
CREATE TABLE TA_DEPOSITO (
    IDDeposito varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_DEPOSITO PRIMARY KEY (IDDeposito)
)
GO

-- tasks
CREATE TABLE TA_TAREAS (
    IDTarea varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_TAREAS PRIMARY KEY (IDTarea)
)
GO

-- units of measure
CREATE TABLE TA_UNIDAD (
    IDUnidad varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_UNIDAD PRIMARY KEY (IDUnidad)
)
GO

-- article types
CREATE TABLE TA_TIPOARTICULO (
    IDTIPO varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_TIPOARTICULO PRIMARY KEY (IDTIPO)
)
GO

-- article headings
CREATE TABLE TA_RUBROS (
    IDRubro varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_RUBROS PRIMARY KEY (IDRubro)
)
GO

-- stock movement reasons
CREATE TABLE TA_MOTIVOSTOCK (
    IDMotivoStock varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_MOTIVOSTOCK PRIMARY KEY (IDMotivoStock)
)
GO

-- destinations
CREATE TABLE TA_DESTINO (
    IDDESTINO varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_DESTINO PRIMARY KEY (IDDESTINO)
)
GO

-- origins
CREATE TABLE TA_ORIGEN (
    IDORIGEN varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_ORIGEN PRIMARY KEY (IDORIGEN)
)
GO

-- tax perceptions (customers)
CREATE TABLE TA_PERCEPCION (
    IDPERCEPCION varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_PERCEPCION PRIMARY KEY (IDPERCEPCION)
)
GO

-- tax retentions (suppliers)
CREATE TABLE TA_RETENCIONES (
    IDRETENCION varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_RETENCIONES PRIMARY KEY (IDRETENCION)
)
GO

-- article categories
CREATE TABLE TA_CATEGORIAARTICULO (
    idcategoria varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_CATEGORIAARTICULO PRIMARY KEY (idcategoria)
)
GO

-- article families
CREATE TABLE TA_FAMILIAS (
    IDFamilia varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_TA_FAMILIAS PRIMARY KEY (IDFamilia)
)
GO

-- positions
CREATE TABLE MA_POSICIONES (
    IDPOSICION varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_MA_POSICIONES PRIMARY KEY (IDPOSICION)
)
GO

-- maintenance jobs
CREATE TABLE MA_MANTENIMIENTOS (
    CODIGO varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_MA_MANTENIMIENTOS PRIMARY KEY (CODIGO)
)
GO

-- accounting periods
CREATE TABLE MV_EJERCICIOS (
    PERIODO int NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_MV_EJERCICIOS PRIMARY KEY (PERIODO)
)
GO

-- Personnel catalogues (P_...) serve the personnel module of the product line;
-- this program only looks them up.

CREATE TABLE P_TA_NIVELESTUDIO (
    IDNIVELESTUDIO varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_NIVELESTUDIO PRIMARY KEY (IDNIVELESTUDIO)
)
GO

CREATE TABLE P_TA_Categorizacion (
    IDCategorizacion varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_Categorizacion PRIMARY KEY (IDCategorizacion)
)
GO

CREATE TABLE P_TA_CentroMedico (
    IDCentroMedico varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_CentroMedico PRIMARY KEY (IDCentroMedico)
)
GO

CREATE TABLE P_TA_FormasDePago (
    IDFormasDePago varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_FormasDePago PRIMARY KEY (IDFormasDePago)
)
GO

CREATE TABLE P_TA_ZONARESIDENCIA (
    IDZONARESIDENCIA varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_ZONARESIDENCIA PRIMARY KEY (IDZONARESIDENCIA)
)
GO

CREATE TABLE P_TA_ObraSocial (
    IDObraSocial varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_ObraSocial PRIMARY KEY (IDObraSocial)
)
GO

CREATE TABLE P_TA_MotivoEgreso (
    IDMotivoEgreso varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_MotivoEgreso PRIMARY KEY (IDMotivoEgreso)
)
GO

CREATE TABLE P_TA_Grupos (
    IDGrupo varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_Grupos PRIMARY KEY (IDGrupo)
)
GO

CREATE TABLE P_TA_EstadoBusqueda (
    IDEstadoBusqueda varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_EstadoBusqueda PRIMARY KEY (IDEstadoBusqueda)
)
GO

CREATE TABLE P_TA_Areas (
    IDAreas varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_Areas PRIMARY KEY (IDAreas)
)
GO

CREATE TABLE P_TA_IDIOMAS (
    IDIDIOMA varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_IDIOMAS PRIMARY KEY (IDIDIOMA)
)
GO

CREATE TABLE P_TA_TITULOs (
    IDTITULO varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_TITULOs PRIMARY KEY (IDTITULO)
)
GO

CREATE TABLE P_TA_ESTADOPOSTULANTE (
    IDESTADOPOSTULANTE varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_ESTADOPOSTULANTE PRIMARY KEY (IDESTADOPOSTULANTE)
)
GO

CREATE TABLE P_TA_Parentesco (
    IDParentesco varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_Parentesco PRIMARY KEY (IDParentesco)
)
GO

CREATE TABLE P_TA_EstadoCivil (
    IDEstadoCivil varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_EstadoCivil PRIMARY KEY (IDEstadoCivil)
)
GO

CREATE TABLE P_TA_Funciones (
    IDFunciones varchar(4) NOT NULL,
    DESCRIPCION varchar(30) NULL,
    CONSTRAINT PK_P_TA_Funciones PRIMARY KEY (IDFunciones)
)
GO

CREATE TABLE P_SINDICATOS (
    IdSindicato varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_SINDICATOS PRIMARY KEY (IdSindicato)
)
GO

-- activities: the category catalogue of the companies
CREATE TABLE TA_CATEGORIA (
    IdCategoria int NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_TA_CATEGORIA PRIMARY KEY (IdCategoria)
)
GO

-- specialties of the contacts
CREATE TABLE P_TA_CONOCIMIENTOS (
    IdConocimiento int NOT NULL,
    Descripcion varchar(30) NULL,
    CONSTRAINT PK_P_TA_CONOCIMIENTOS PRIMARY KEY (IdConocimiento)
)
GO

-- sale and purchase conditions; HABILITADOPARA holds V (sales), C (purchases) or both
CREATE TABLE TA_CPRA_VTA (
    IDCOND_CPRA_VTA varchar(4) NOT NULL,
    Descripcion varchar(30) NULL,
    CantidadDias int NULL,
    HABILITADOPARA varchar(10) NULL,
    CONSTRAINT PK_TA_CPRA_VTA PRIMARY KEY (IDCOND_CPRA_VTA)
)
GO

CREATE TABLE TA_VENDEDORES (
    IdVendedor varchar(4) NOT NULL,
    NOMBRE varchar(30) NULL,
    CONSTRAINT PK_TA_VENDEDORES PRIMARY KEY (IdVendedor)
)
GO

CREATE TABLE TA_TECNICOS (
    IDTecnico varchar(4) NOT NULL,
    NOMBRE varchar(30) NULL,
    CONSTRAINT PK_TA_TECNICOS PRIMARY KEY (IDTecnico)
)
GO

CREATE TABLE MA_MODELOS (
    NOMBRE varchar(30) NOT NULL,
    CONSTRAINT PK_MA_MODELOS PRIMARY KEY (NOMBRE)
)
GO

CREATE TABLE MA_CHOFERES (
    CODIGO varchar(4) NOT NULL,
    APELLIDO varchar(30) NULL,
    NOMBRES varchar(30) NULL,
    CONSTRAINT PK_MA_CHOFERES PRIMARY KEY (CODIGO)
)
GO

CREATE TABLE MA_DESTINATARIOS (
    CODIGO varchar(4) NOT NULL,
    NOMBRE varchar(60) NULL,
    CONSTRAINT PK_MA_DESTINATARIOS PRIMARY KEY (CODIGO)
)
GO

CREATE TABLE MA_VEHICULOS (
    PATENTE varchar(10) NOT NULL,
    MODELO varchar(30) NULL,
    CONSTRAINT PK_MA_VEHICULOS PRIMARY KEY (PATENTE)
)
GO

CREATE TABLE P_MA_Empresas (
    IDEmpresa varchar(4) NOT NULL,
    NombreEmpresa varchar(60) NULL,
    CONSTRAINT PK_P_MA_Empresas PRIMARY KEY (IDEmpresa)
)
GO

CREATE TABLE P_MA_Clientes (
    IDCLIENTE varchar(15) NOT NULL,
    RAZON_SOCIAL varchar(60) NULL,
    CONSTRAINT PK_P_MA_Clientes PRIMARY KEY (IDCLIENTE)
)
GO

-- streets and localities for address look-ups
CREATE TABLE MAPINFO_CALLES (
    STREET varchar(60) NOT NULL,
    CONSTRAINT PK_MAPINFO_CALLES PRIMARY KEY (STREET)
)
GO

CREATE TABLE MAPINFO_LOCALIDADES (
    LOCALIDAD varchar(50) NOT NULL,
    PARTIDO varchar(50) NULL,
    COD_POSTAL varchar(10) NOT NULL,
    PROVINCIA varchar(4) NULL,
    CONSTRAINT PK_MAPINFO_LOCALIDADES PRIMARY KEY (COD_POSTAL, LOCALIDAD)
)
GO

-- ===================================================== chart of accounts

-- The chart of accounts: a parent's code is a left prefix of its children's.
-- Accounts are never deleted: Dada_De_Baja marks them removed. MedioDePago
-- marks the accounts of cash and banks (means of payment).
CREATE TABLE MA_CUENTAS (
    Codigo varchar(15) NOT NULL,
    Descripcion varchar(60) NULL,
    Titulo bit NOT NULL DEFAULT 0,
    PideVencimiento bit NOT NULL DEFAULT 0,
    TipoVista varchar(2) NULL,
    Manual varchar(8000) NULL,
    CuentaPrincipal varchar(15) NULL,
    Libro_IVA_Quindel bit NOT NULL DEFAULT 0,
    Libro_IVA_Compras bit NOT NULL DEFAULT 0,
    Moneda varchar(4) NULL,
    CodigoOpcional varchar(15) NULL,
    MedioDePago varchar(4) NULL,
    BLOQUEO bit NOT NULL DEFAULT 0,
    Dada_De_Baja bit NOT NULL DEFAULT 0,
    CONSTRAINT PK_MA_CUENTAS PRIMARY KEY (Codigo)
)
GO

CREATE INDEX IX_MA_CUENTAS_CodigoOpcional ON MA_CUENTAS (CodigoOpcional)
GO

-- Look-ups list accounts by name.
CREATE INDEX IX_MA_CUENTAS_Descripcion ON MA_CUENTAS (Descripcion)
GO

-- Additional data of an account (address, tax and commercial data). Columns
-- whose name begins with P_ are the installation's custom fields.
CREATE TABLE MA_CUENTASADIC (
    CODIGO varchar(15) NOT NULL,
    CONTACTO varchar(50) NULL,
    CALLE varchar(50) NULL,
    NUMERO varchar(10) NULL,
    PISO varchar(5) NULL,
    DEPARTAMENTO varchar(5) NULL,
    CPOSTAL varchar(10) NULL,
    LOCALIDAD varchar(50) NULL,
    PROVINCIA varchar(4) NULL,
    PAIS varchar(4) NULL,
    TELEFONO varchar(50) NULL,
    FAX varchar(50) NULL,
    MAIL varchar(100) NULL,
    DOCUMENTO_TIPO varchar(4) NULL,
    NUMERO_DOCUMENTO varchar(20) NULL,
    IVA varchar(4) NULL,
    OBSERVACIONES varchar(8000) NULL,
    IDCOND_Cpra_Vta varchar(4) NULL,
    idcategoria int NULL,
    LIMITE_CREDITO money NULL,
    IDVendedor varchar(4) NULL,
    IdMotivoVta varchar(4) NULL,
    Clase int NULL,
    IdLista varchar(4) NULL,
    Descuento decimal(18,4) NULL,
    RETIVA_IdRetencion varchar(4) NULL,
    RETGAN_IdRetencion varchar(4) NULL,
    RETIBR_IdRetencion varchar(4) NULL,
    LugarEntrega varchar(100) NULL,
    CALLE_FIS varchar(50) NULL,
    NUMERO_FIS varchar(10) NULL,
    PISO_FIS varchar(5) NULL,
    DEPARTAMENTO_FIS varchar(5) NULL,
    CPOSTAL_FIS varchar(10) NULL,
    LOCALIDAD_FIS varchar(50) NULL,
    PROVINCIA_FIS varchar(4) NULL,
    PAIS_FIS varchar(4) NULL,
    TELEFONO_FIS varchar(50) NULL,
    FAX_FIS varchar(50) NULL,
    Consignacion varchar(15) NULL,
    Zona varchar(4) NULL,
    RETGAN_NROINS varchar(20) NULL,
    IDVendedor1 varchar(4) NULL,
    IDVendedor2 varchar(4) NULL,
    IDVendedor3 varchar(4) NULL,
    IDVendedor4 varchar(4) NULL,
    IDVendedor5 varchar(4) NULL,
    LIMITE_CREDITO1 money NULL,
    LIMITE_CREDITO2 money NULL,
    LIMITE_CREDITO3 money NULL,
    LIMITE_CREDITO4 money NULL,
    LIMITE_CREDITO5 money NULL,
    DatosPago varchar(100) NULL,
    Web varchar(100) NULL,
    Dto1 decimal(18,4) NULL,
    Dto2 decimal(18,4) NULL,
    Dto3 decimal(18,4) NULL,
    IDCOND_Cpra_Vta_Vdor1 varchar(4) NULL,
    IDCOND_Cpra_Vta_Vdor2 varchar(4) NULL,
    IDCOND_Cpra_Vta_Vdor3 varchar(4) NULL,
    IDCOND_Cpra_Vta_Vdor4 varchar(4) NULL,
    IDCOND_Cpra_Vta_Vdor5 varchar(4) NULL,
    idDepositoEntregaOC varchar(4) NULL,
    FhVtoExento datetime NULL,
    ExentoIVAServicios bit NULL,
    ExentoIVAArticulos bit NULL,
    ExentoIVAOtros bit NULL,
    FCC_Sin_OC bit NULL,
    OCCambiaCosto bit NULL,
    EmiteSobresPorOP bit NULL,
    ProveedorLocal bit NULL,
    ProveedorCompartido bit NULL,
    CodigoImputacion varchar(15) NULL,
    fechahora_grabacion datetime NULL,
    fechahora_modificacion datetime NULL,
    P_Rubro varchar(30) NULL,
    P_CantidadEmpleados int NULL,
    P_Socio bit NULL,
    CONSTRAINT PK_MA_CUENTASADIC PRIMARY KEY (CODIGO)
)
GO

-- Branches of an account: the same data as MA_CUENTASADIC, one row per branch.
CREATE TABLE MA_CUENTASSUC (
    CODIGO varchar(15) NOT NULL,
    SUCURSAL int NOT NULL,
    Razon_Social varchar(60) NULL,
    CuentaPrincipal varchar(15) NULL,
    TipoVista varchar(2) NULL,
    Dada_De_Baja bit NOT NULL DEFAULT 0,
    CONTACTO varchar(50) NULL,
    CALLE varchar(50) NULL,
    NUMERO varchar(10) NULL,
    PISO varchar(5) NULL,
    DEPARTAMENTO varchar(5) NULL,
    CPOSTAL varchar(10) NULL,
    LOCALIDAD varchar(50) NULL,
    PROVINCIA varchar(4) NULL,
    PAIS varchar(4) NULL,
    TELEFONO varchar(50) NULL,
    FAX varchar(50) NULL,
    MAIL varchar(100) NULL,
    DOCUMENTO_TIPO varchar(4) NULL,
    NUMERO_DOCUMENTO varchar(20) NULL,
    IVA varchar(4) NULL,
    OBSERVACIONES varchar(8000) NULL,
    IDCOND_Cpra_Vta varchar(4) NULL,
    idcategoria int NULL,
    LIMITE_CREDITO money NULL,
    IDVendedor varchar(4) NULL,
    IdMotivoVta varchar(4) NULL,
    Clase int NULL,
    IdLista varchar(4) NULL,
    Descuento decimal(18,4) NULL,
    RETIVA_IdRetencion varchar(4) NULL,
    RETGAN_IdRetencion varchar(4) NULL,
    RETIBR_IdRetencion varchar(4) NULL,
    LugarEntrega varchar(100) NULL,
    CALLE_FIS varchar(50) NULL,
    NUMERO_FIS varchar(10) NULL,
    PISO_FIS varchar(5) NULL,
    DEPARTAMENTO_FIS varchar(5) NULL,
    CPOSTAL_FIS varchar(10) NULL,
    LOCALIDAD_FIS varchar(50) NULL,
    PROVINCIA_FIS varchar(4) NULL,
    PAIS_FIS varchar(4) NULL,
    TELEFONO_FIS varchar(50) NULL,
    FAX_FIS varchar(50) NULL,
    Consignacion varchar(15) NULL,
    Zona varchar(4) NULL,
    RETGAN_NROINS varchar(20) NULL,
    IDVendedor1 varchar(4) NULL,
    IDVendedor2 varchar(4) NULL,
    IDVendedor3 varchar(4) NULL,
    IDVendedor4 varchar(4) NULL,
    IDVendedor5 varchar(4) NULL,
    LIMITE_CREDITO1 money NULL,
    LIMITE_CREDITO2 money NULL,
    LIMITE_CREDITO3 money NULL,
    LIMITE_CREDITO4 money NULL,
    LIMITE_CREDITO5 money NULL,
    DatosPago varchar(100) NULL,
    Web varchar(100) NULL,
    Dto1 decimal(18,4) NULL,
    Dto2 decimal(18,4) NULL,
    Dto3 decimal(18,4) NULL,
    IDCOND_Cpra_Vta_Vdor1 varchar(4) NULL,
    IDCOND_Cpra_Vta_Vdor2 varchar(4) NULL,
    IDCOND_Cpra_Vta_Vdor3 varchar(4) NULL,
    IDCOND_Cpra_Vta_Vdor4 varchar(4) NULL,
    IDCOND_Cpra_Vta_Vdor5 varchar(4) NULL,
    idDepositoEntregaOC varchar(4) NULL,
    FhVtoExento datetime NULL,
    ExentoIVAServicios bit NULL,
    ExentoIVAArticulos bit NULL,
    ExentoIVAOtros bit NULL,
    FCC_Sin_OC bit NULL,
    OCCambiaCosto bit NULL,
    EmiteSobresPorOP bit NULL,
    ProveedorLocal bit NULL,
    ProveedorCompartido bit NULL,
    CodigoImputacion varchar(15) NULL,
    fechahora_grabacion datetime NULL,
    fechahora_modificacion datetime NULL,
    P_Rubro varchar(30) NULL,
    P_CantidadEmpleados int NULL,
    P_Socio bit NULL,
    CONSTRAINT PK_MA_CUENTASSUC PRIMARY KEY (CODIGO, SUCURSAL)
)
GO

-- User groups with rights on an account and, by code prefix, on its children.
CREATE TABLE MA_CUENTAS_USUARIOS (
    GRUPOUSER varchar(30) NOT NULL,
    CUENTA varchar(15) NOT NULL,
    CONSTRAINT PK_MA_CUENTAS_USUARIOS PRIMARY KEY (GRUPOUSER, CUENTA)
)
GO

-- Discounts of a supplier per purchase condition.
CREATE TABLE C_PROVEEDORES_CCOMPRA (
    IdProveedor varchar(15) NOT NULL,
    IdCond_Cpra_Vta varchar(4) NOT NULL,
    PorDto1 decimal(18,4) NULL,
    PorDto2 decimal(18,4) NULL,
    PorDto3 decimal(18,4) NULL,
    PorDto4 decimal(18,4) NULL,
    PorDto5 decimal(18,4) NULL,
    CONSTRAINT PK_C_PROVEEDORES_CCOMPRA PRIMARY KEY (IdProveedor, IdCond_Cpra_Vta)
)
GO

-- Alerts of an account; ACTIVO is 1 for the one active alert.
CREATE TABLE MV_ALERTA (
    ID int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    FECHAHORA datetime NULL,
    USUARIO varchar(50) NULL,
    MENSAJE varchar(255) NULL,
    ACTIVO smallint NOT NULL DEFAULT 0,
    CUENTA varchar(15) NULL
)
GO

CREATE INDEX IX_MV_ALERTA_CUENTA ON MV_ALERTA (CUENTA)
GO

-- Account-code ranges of the additional data, with the view their accounts use.
CREATE TABLE TA_RANGOS_DATOS_ADIC (
    [CUENTA-Desde] varchar(15) NOT NULL,
    [CUENTA-HASTA] varchar(15) NOT NULL,
    Descripcion varchar(30) NULL,
    Vista varchar(30) NULL,
    PideVencimiento bit NOT NULL DEFAULT 0,
    CONSTRAINT PK_TA_RANGOS_DATOS_ADIC PRIMARY KEY ([CUENTA-Desde])
)
GO

CREATE TABLE TA_VISTAS (
    NOMBRE varchar(30) NOT NULL,
    TipoVista varchar(2) NULL,
    CONSTRAINT PK_TA_VISTAS PRIMARY KEY (NOMBRE)
)
GO

-- Tax accounts of the installation (one row).
CREATE TABLE TA_CUENTASIVA (
    ID int NOT NULL,
    CFI_IVARI varchar(15) NULL,
    CFI_IVARI1 varchar(15) NULL,
    CFI_IVARI2 varchar(15) NULL,
    CFI_IVARI3 varchar(15) NULL,
    CFI_IVARI4 varchar(15) NULL,
    CFI_IVARI5 varchar(15) NULL,
    CFI_RETPERC varchar(15) NULL,
    CFI_RETIGAN varchar(15) NULL,
    CFI_RETIBTOS varchar(15) NULL,
    DFI_IVARI varchar(15) NULL,
    DFI_IVARNI varchar(15) NULL,
    DFI_IVAREC varchar(15) NULL,
    DFI_RETPERC varchar(15) NULL,
    DFI_RETIBTOS varchar(15) NULL,
    DFI_IVARM varchar(15) NULL,
    DFI_IVACF varchar(15) NULL,
    CONSTRAINT PK_TA_CUENTASIVA PRIMARY KEY (ID)
)
GO

-- Action log: one row per saved account.
CREATE TABLE MV_CPTEACCIONES (
    ID int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    TC varchar(4) NULL,
    IdComprobante varchar(20) NULL,
    IdComplemento int NULL,
    Tipo_accion varchar(1) NULL,
    FECHAHORA datetime NULL,
    Usuario varchar(50) NULL,
    PC varchar(50) NULL,
    SYSTEMUSER varchar(100) NULL
)
GO

CREATE TABLE AC_CUENTASDIARIO (
    CODIGO varchar(15) NOT NULL,
    DESCRIPCION varchar(60) NULL,
    CONSTRAINT PK_AC_CUENTASDIARIO PRIMARY KEY (CODIGO)
)
GO

CREATE TABLE AC_CUENTASDIARIO_CCOSTO (
    CODIGO varchar(15) NOT NULL,
    IdCCosto varchar(4) NOT NULL,
    DESCRIPCION varchar(60) NULL,
    CONSTRAINT PK_AC_CUENTASDIARIO_CCOSTO PRIMARY KEY (CODIGO, IdCCosto)
)
GO

-- ===================================================== contacts and attendees

-- Attendees of the fairs, keyed by full name; the address block is a copy of
-- the related company's (CuentaRel).
CREATE TABLE MA_ASISTENTES (
    Nombre_y_Apellido varchar(100) NOT NULL,
    Domicilio varchar(100) NULL,
    Localidad varchar(50) NULL,
    Provincia varchar(4) NULL,
    C_Postal varchar(10) NULL,
    Telefono varchar(50) NULL,
    Fax varchar(50) NULL,
    Celular varchar(50) NULL,
    email varchar(100) NULL,
    WebSite varchar(100) NULL,
    Observaciones varchar(8000) NULL,
    emailPart varchar(100) NULL,
    CelularPart varchar(50) NULL,
    FaxPart varchar(50) NULL,
    TelefonoPart varchar(50) NULL,
    CuentaRel varchar(15) NULL,
    CONSTRAINT PK_MA_ASISTENTES PRIMARY KEY (Nombre_y_Apellido)
)
GO

CREATE INDEX IX_MA_ASISTENTES_CuentaRel ON MA_ASISTENTES (CuentaRel)
GO

-- Contacts at the customer companies, keyed by full name.
CREATE TABLE MA_CONTACTOS (
    Nombre_y_Apellido varchar(100) NOT NULL,
    Domicilio varchar(100) NULL,
    Localidad varchar(50) NULL,
    Provincia varchar(4) NULL,
    C_Postal varchar(10) NULL,
    Telefono varchar(50) NULL,
    Fax varchar(50) NULL,
    Celular varchar(50) NULL,
    email varchar(100) NULL,
    WebSite varchar(100) NULL,
    Observaciones varchar(8000) NULL,
    emailPart varchar(100) NULL,
    CelularPart varchar(50) NULL,
    FaxPart varchar(50) NULL,
    TelefonoPart varchar(50) NULL,
    CuentaRel varchar(15) NULL,
    IdEspecialidad int NULL,
    IdEspecialidad1 int NULL,
    AsistenteRel varchar(100) NULL,
    Cargo varchar(50) NULL,
    Tel_Interno varchar(10) NULL,
    CONSTRAINT PK_MA_CONTACTOS PRIMARY KEY (Nombre_y_Apellido)
)
GO

CREATE INDEX IX_MA_CONTACTOS_CuentaRel ON MA_CONTACTOS (CuentaRel)
GO

-- ===================================================== events and order notes

-- Events; the program numbers them (largest ID plus one).
CREATE TABLE MV_EVENTOS (
    ID int NOT NULL,
    Nombre varchar(30) NULL,
    Lugar varchar(30) NULL,
    FhDesde datetime NULL,
    FhHasta datetime NULL,
    Confirmado bit NULL,
    Convocante varchar(30) NULL,
    Organizador varchar(30) NULL,
    FhArmado datetime NULL,
    FhDesarme datetime NULL,
    HoraArmado varchar(8) NULL,
    HoraDesarme varchar(8) NULL,
    Planos bit NULL,
    Reglamento bit NULL,
    Productos varchar(100) NULL,
    AlturaMax varchar(8) NULL,
    InstElectrica varchar(30) NULL,
    CONSTRAINT PK_MV_EVENTOS PRIMARY KEY (ID)
)
GO

CREATE INDEX IX_MV_EVENTOS_Nombre ON MV_EVENTOS (Nombre)
GO

-- Companies taking part in an event.
CREATE TABLE MV_EVENTOSEP (
    IdEvento int NULL,
    IdEmpresa varchar(15) NULL,
    Contacto varchar(100) NULL
)
GO

CREATE INDEX IX_MV_EVENTOSEP_IdEvento ON MV_EVENTOSEP (IdEvento)
GO

-- Order notes for stands. The budgets and their dates are kept as typed: the
-- notes are saved with every value as a text literal, a budget typed with a
-- decimal comma must not be read as a different amount, and a budget date left
-- empty must stay empty rather than read back as 01/01/1900.
CREATE TABLE MV_PEDIDOS (
    IdComprobante int NOT NULL,
    Empresa varchar(60) NULL,
    IdEmpresa varchar(15) NULL,
    Fecha datetime NULL,
    Contacto varchar(100) NULL,
    IdEvento int NULL,
    EventoLibre varchar(500) NULL,
    Medidas_Stand varchar(30) NULL,
    Produccion varchar(30) NULL,
    Observaciones varchar(8000) NULL,
    Responsable varchar(30) NULL,
    Producto varchar(30) NULL,
    Presupuesto_Inicial varchar(30) NULL,
    Presupuesto_Fecha varchar(10) NULL,
    Presupuesto_Final varchar(30) NULL,
    PresupuestoF_Fecha varchar(10) NULL,
    Estado varchar(15) NULL,
    Seguimiento varchar(8000) NULL,
    CONSTRAINT PK_MV_PEDIDOS PRIMARY KEY (IdComprobante)
)
GO

-- Files attached to an order note: PRE budgets, BOC sketches. Number and date
-- are kept as typed in the grids (the sketches carry no number), so that
-- rewriting a note's files never fails on a value typed in a cell.
CREATE TABLE MV_PEDIDOS_ARCH (
    IdComprobante int NOT NULL,
    NroArchivo varchar(15) NULL,
    Fecha varchar(10) NULL,
    Ruta varchar(255) NULL,
    TipoArchivo varchar(3) NULL
)
GO

CREATE INDEX IX_MV_PEDIDOS_ARCH_IdComprobante ON MV_PEDIDOS_ARCH (IdComprobante)
GO

-- ===================================================== ledger, applications and report work tables

-- Journal entries. [DEBE-HABER] is D (debit) or H (credit). A document is
-- identified by TC, SUCURSAL (4), NUMERO (8) and LETRA (1).
CREATE TABLE MV_ASIENTOS (
    ID int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    NroAsiento int NULL,
    CUENTA varchar(15) NOT NULL,
    FECHA datetime NOT NULL,
    TC varchar(4) NULL,
    SUCURSAL varchar(4) NULL,
    NUMERO varchar(8) NULL,
    LETRA varchar(1) NULL,
    IMPORTE money NOT NULL DEFAULT 0,
    [DEBE-HABER] varchar(1) NOT NULL,
    IdVendedor varchar(4) NULL,
    VENCIMIENTO datetime NULL,
    DETALLE varchar(100) NULL,
    ESRESUMEN bit NOT NULL DEFAULT 0,
    ES_SALDO_APERTURA bit NOT NULL DEFAULT 0,
    EsCierre bit NULL,
    LIVA_TIPO varchar(10) NULL,
    LIVA_ImpNetoGrav money NOT NULL DEFAULT 0,
    LIVA_ImpIVA money NOT NULL DEFAULT 0,
    LIVA_ImpIVAREC money NOT NULL DEFAULT 0,
    LIVA_ImpIVA2 money NOT NULL DEFAULT 0,
    LIVA_ImpIVA3 money NOT NULL DEFAULT 0,
    LIVA_ImpIVA4 money NOT NULL DEFAULT 0,
    LIVA_TOTAL money NOT NULL DEFAULT 0
)
GO

CREATE INDEX IX_MV_ASIENTOS_CUENTA_FECHA ON MV_ASIENTOS (CUENTA, FECHA)
GO

CREATE INDEX IX_MV_ASIENTOS_DOCUMENTO ON MV_ASIENTOS (CUENTA, TC, SUCURSAL, NUMERO, LETRA)
GO

-- Applications: the document (TC, SUCURSAL, NUMERO, LETRA) settles or comes from
-- the origin document (TCO_ORIGEN ...); RM is a delivery note.
CREATE TABLE MV_APLICACION (
    ID int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    CUENTA varchar(15) NOT NULL,
    TC varchar(4) NULL,
    SUCURSAL varchar(4) NULL,
    NUMERO varchar(8) NULL,
    Letra varchar(1) NULL,
    IMPORTE money NOT NULL DEFAULT 0,
    TCO_ORIGEN varchar(4) NULL,
    SUCURSAL_ORIGEN varchar(4) NULL,
    NUMERO_ORIGEN varchar(8) NULL,
    LETRA_ORIGEN varchar(1) NULL,
    IdComprobante_origen varchar(13) NULL
)
GO

CREATE INDEX IX_MV_APLICACION_DOCUMENTO ON MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, Letra)
GO

CREATE INDEX IX_MV_APLICACION_ORIGEN ON MV_APLICACION (CUENTA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN)
GO

-- The balances report looks up a ledger line's applications by the document
-- alone (type, branch, number, letter), without the account.
CREATE INDEX IX_MV_APLICACION_COMPROBANTE ON MV_APLICACION (TC, SUCURSAL, NUMERO, Letra)
GO

-- Cheques received (R) from customers and issued (E) to suppliers.
CREATE TABLE MV_CHEQUES (
    ID int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    Tipo varchar(1) NOT NULL,
    CuentaOrigen varchar(15) NULL,
    Banco varchar(4) NULL,
    Numero varchar(20) NULL,
    Importe money NOT NULL DEFAULT 0,
    Fecha datetime NULL,
    Vencimiento datetime NULL
)
GO

CREATE INDEX IX_MV_CHEQUES_CuentaOrigen ON MV_CHEQUES (CuentaOrigen)
GO

-- Delivery notes of the sales (V) and purchases (C) circuits; IdComprobante is
-- branch (4), number (8) and letter (1).
CREATE TABLE MV_REMITOS (
    Circuito varchar(1) NOT NULL,
    TC varchar(4) NOT NULL,
    IdComprobante varchar(13) NOT NULL,
    CUENTA varchar(15) NULL,
    Fecha datetime NULL,
    Importe money NOT NULL DEFAULT 0,
    NetoGravado money NOT NULL DEFAULT 0,
    ImporteIVA money NOT NULL DEFAULT 0,
    ImporteIVAREC money NOT NULL DEFAULT 0,
    Liva_ImpIva2 money NOT NULL DEFAULT 0,
    Liva_ImpIva3 money NOT NULL DEFAULT 0,
    LIVA_ImpIVA4 money NOT NULL DEFAULT 0,
    IdVendedor varchar(4) NULL,
    Usuario varchar(50) NULL,
    Facturado bit NOT NULL DEFAULT 0,
    CONSTRAINT PK_MV_REMITOS PRIMARY KEY (Circuito, TC, IdComprobante)
)
GO

-- Report lines of each workstation and user (USUARIO); rewritten by every run.
CREATE TABLE AUX_MAYORES (
    ID int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    USUARIO varchar(50) NULL,
    CUENTA varchar(15) NULL,
    FECHA datetime NULL,
    TC varchar(4) NULL,
    SUCURSAL varchar(4) NULL,
    NUMERO varchar(8) NULL,
    LETRA varchar(1) NULL,
    [IMPORTE-DEBE] money NULL,
    [IMPORTE-HABER] money NULL,
    SALDO_PARCIAL money NULL,
    SALDO_ACTUAL money NULL,
    SALDO_ANTERIOR money NULL,
    IdVendedor varchar(4) NULL,
    VENCIMIENTO datetime NULL,
    DETALLE varchar(100) NULL,
    Adicional1 int NULL
)
GO

CREATE INDEX IX_AUX_MAYORES_USUARIO ON AUX_MAYORES (USUARIO, CUENTA)
GO

CREATE TABLE AUX_TMP (
    USUARIO varchar(50) NULL,
    Cuenta varchar(15) NULL
)
GO

CREATE INDEX IX_AUX_TMP_USUARIO ON AUX_TMP (USUARIO)
GO

-- ===================================================== articles and prices

CREATE TABLE MA_ARTICULOS (
    IdArticulo varchar(25) NOT NULL,
    DESCRIPCION varchar(60) NULL,
    IdUnidad varchar(4) NULL,
    IdRubro varchar(4) NULL,
    IdFamilia varchar(4) NULL,
    IDTIPO varchar(4) NULL,
    CUENTAPROVEEDOR varchar(15) NULL,
    COSTO money NULL,
    PRECIO1 money NULL,
    PRECIO2 money NULL,
    PRECIO3 money NULL,
    PRECIO4 money NULL,
    PRECIO5 money NULL,
    PRECIO6 money NULL,
    PRECIO7 money NULL,
    PRECIO8 money NULL,
    Dto1 decimal(18,4) NULL,
    Dto2 decimal(18,4) NULL,
    Dto3 decimal(18,4) NULL,
    Dto4 decimal(18,4) NULL,
    Dto5 decimal(18,4) NULL,
    Dto6 decimal(18,4) NULL,
    Dto7 decimal(18,4) NULL,
    Dto8 decimal(18,4) NULL,
    Dto9 decimal(18,4) NULL,
    Rec1 decimal(18,4) NULL,
    Rec2 decimal(18,4) NULL,
    Rec3 decimal(18,4) NULL,
    FhDtoDesde datetime NULL,
    FhDtoHasta datetime NULL,
    PorcSeguro decimal(18,4) NULL,
    Impuestos money NULL,
    SUSPENDIDO bit NOT NULL DEFAULT 0,
    CONSTRAINT PK_MA_ARTICULOS PRIMARY KEY (IdArticulo)
)
GO

CREATE INDEX IX_MA_ARTICULOS_CUENTAPROVEEDOR ON MA_ARTICULOS (CUENTAPROVEEDOR)
GO

-- Price lists: one row per list and article. TIPOLISTA is V (sales) or C
-- (purchases, one list per supplier).
CREATE TABLE MA_PRECIOS (
    IdLista varchar(4) NOT NULL,
    IdArticulo varchar(25) NOT NULL,
    Nombre varchar(30) NULL,
    TIPOLISTA varchar(1) NULL,
    CUENTAPROVEEDOR varchar(15) NULL,
    COSTO money NULL,
    PRECIO money NULL,
    PRECIO1 money NULL,
    PRECIO2 money NULL,
    PRECIO3 money NULL,
    PRECIO4 money NULL,
    PRECIO5 money NULL,
    PRECIO6 money NULL,
    PRECIO7 money NULL,
    PRECIO8 money NULL,
    Dto1 decimal(18,4) NULL,
    Dto2 decimal(18,4) NULL,
    Dto3 decimal(18,4) NULL,
    Dto4 decimal(18,4) NULL,
    Dto5 decimal(18,4) NULL,
    Dto6 decimal(18,4) NULL,
    Dto7 decimal(18,4) NULL,
    Dto8 decimal(18,4) NULL,
    Dto9 decimal(18,4) NULL,
    Rec1 decimal(18,4) NULL,
    Rec2 decimal(18,4) NULL,
    Rec3 decimal(18,4) NULL,
    FhDtoDesde datetime NULL,
    FhDtoHasta datetime NULL,
    CONSTRAINT PK_MA_PRECIOS PRIMARY KEY (IdLista, IdArticulo)
)
GO

-- The supplier-discount recalculation updates a supplier's purchase rows one
-- article at a time.
CREATE INDEX IX_MA_PRECIOS_IdArticulo ON MA_PRECIOS (IdArticulo)
GO

CREATE TABLE MA_STOCK (
    IdArticulo varchar(25) NOT NULL,
    IdDeposito varchar(4) NOT NULL,
    Stock decimal(18,4) NULL,
    PuntoPedido decimal(18,4) NULL,
    CONSTRAINT PK_MA_STOCK PRIMARY KEY (IdArticulo, IdDeposito)
)
GO

CREATE TABLE MV_PRECIOSHIS (
    ID int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    FECHAHORA datetime NULL,
    IDARTICULO varchar(25) NULL,
    IDUNIDAD varchar(4) NULL,
    COSTO money NULL,
    USUARIO varchar(50) NULL,
    OBSERVACIONES varchar(100) NULL
)
GO

-- Article shortages reported from the article look-up.
CREATE TABLE MV_FALTANTES (
    ID int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    FechaHora datetime NULL,
    IdArticulo varchar(25) NULL,
    Descripcion varchar(60) NULL,
    Usuario varchar(50) NULL
)
GO

CREATE TABLE MV_COTIZACIONES (
    ID int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    IDARTICULO varchar(25) NULL,
    CUENTA varchar(15) NULL,
    FECHA datetime NULL,
    COT_OBSERVACIONES varchar(100) NULL
)
GO

-- ===================================================== views

-- Catalogue views, one table each (they take inserts, updates and deletes).

CREATE VIEW V_TA_CATEGORIA AS
SELECT IdCategoria, Descripcion FROM TA_CATEGORIA
GO

CREATE VIEW V_TA_Cajas AS
SELECT IDCajas, DESCRIPCION FROM TA_CAJAS
GO

CREATE VIEW V_TA_Bancos AS
SELECT IDBanco, DESCRIPCION FROM TA_BANCOS
GO

CREATE VIEW V_TA_MotivoVta AS
SELECT IDMotivoVta, DESCRIPCION FROM TA_MOTIVOVTA
GO

CREATE VIEW V_TA_MotivoCpra AS
SELECT IDMotivoCpra, DESCRIPCION FROM TA_MOTIVOCPRA
GO

CREATE VIEW V_TA_Deposito AS
SELECT IDDeposito, DESCRIPCION FROM TA_DEPOSITO
GO

CREATE VIEW V_TA_Tecnicos AS
SELECT IDTecnico, NOMBRE FROM TA_TECNICOS
GO

CREATE VIEW V_TA_Tareas AS
SELECT IDTarea, DESCRIPCION FROM TA_TAREAS
GO

CREATE VIEW V_TA_Unidad AS
SELECT IDUnidad, DESCRIPCION FROM TA_UNIDAD
GO

CREATE VIEW V_TA_TipoArticulo AS
SELECT IDTIPO, DESCRIPCION FROM TA_TIPOARTICULO
GO

CREATE VIEW V_TA_Rubros AS
SELECT IDRubro, DESCRIPCION FROM TA_RUBROS
GO

CREATE VIEW V_TA_MotivoStock AS
SELECT IDMotivoStock, DESCRIPCION FROM TA_MOTIVOSTOCK
GO

CREATE VIEW V_TA_CPRA_VTA AS
SELECT IDCOND_CPRA_VTA, Descripcion, CantidadDias, HABILITADOPARA FROM TA_CPRA_VTA
GO

CREATE VIEW V_TA_DESTINO AS
SELECT IDDESTINO, DESCRIPCION FROM TA_DESTINO
GO

CREATE VIEW V_TA_ORIGEN AS
SELECT IDORIGEN, DESCRIPCION FROM TA_ORIGEN
GO

CREATE VIEW V_TA_PERCEPCION AS
SELECT IDPERCEPCION, DESCRIPCION FROM TA_PERCEPCION
GO

CREATE VIEW V_TA_RETENCIONES AS
SELECT IDRETENCION, DESCRIPCION FROM TA_RETENCIONES
GO

CREATE VIEW V_TA_UNIDADNEGOCIO AS
SELECT CODIGO, DESCRIPCION FROM TA_UNIDADNEGOCIO
GO

CREATE VIEW V_ta_PoliticaPrecios AS
SELECT codigo, Descripcion FROM TA_POLITICAPRECIOS
GO

CREATE VIEW V_TA_CATEGORIAARTICULO AS
SELECT idcategoria, DESCRIPCION FROM TA_CATEGORIAARTICULO
GO

CREATE VIEW V_TA_VENDEDORES AS
SELECT idvendedor, NOMBRE FROM TA_VENDEDORES
GO

CREATE VIEW V_TA_FAMILIAS AS
SELECT IDFamilia, DESCRIPCION FROM TA_FAMILIAS
GO

CREATE VIEW V_TA_Cpte AS
SELECT Codigo, Descripcion FROM TA_COMPROBANTES
GO

CREATE VIEW VT_TA_Cpte AS
SELECT Codigo, Descripcion FROM TA_COMPROBANTES
GO

CREATE VIEW TA_Cpte AS
SELECT CODIGO, DESCRIPCION FROM TA_COMPROBANTES
GO

CREATE VIEW V_MA_MANTENIMIENTOS AS
SELECT CODIGO, DESCRIPCION FROM MA_MANTENIMIENTOS
GO

CREATE VIEW VT_MAPINFO_CALLES AS
SELECT STREET FROM MAPINFO_CALLES
GO

CREATE VIEW MAPINFO_LOCALIDADESCP AS
SELECT COD_POSTAL, LOCALIDAD, PARTIDO, PROVINCIA FROM MAPINFO_LOCALIDADES
GO

-- The action log, the price history and the shortages are written through
-- their views.

CREATE VIEW V_MV_CPTEACCIONES AS
SELECT ID, TC, IdComprobante, IdComplemento, Tipo_accion, FECHAHORA, Usuario, PC, SYSTEMUSER
FROM MV_CPTEACCIONES
GO

CREATE VIEW V_MV_PRECIOSHIS AS
SELECT ID, FECHAHORA, IDARTICULO, IDUNIDAD, COSTO, USUARIO, OBSERVACIONES
FROM MV_PRECIOSHIS
GO

CREATE VIEW V_MV_FALTANTES AS
SELECT ID, FechaHora, IdArticulo, Descripcion, Usuario
FROM MV_FALTANTES
GO

CREATE VIEW V_MV_COTIZAR AS
SELECT ID, IDARTICULO, CUENTA, FECHA, COT_OBSERVACIONES
FROM MV_COTIZACIONES
GO

-- Articles and price lists: the supplier-discount recalculation updates them
-- through these views.

CREATE VIEW V_MA_ARTICULOS AS
SELECT IdArticulo, DESCRIPCION, IdUnidad, IdRubro, IdFamilia, IDTIPO,
    CUENTAPROVEEDOR, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5,
    PRECIO6, PRECIO7, PRECIO8, Dto1, Dto2, Dto3, Dto4, Dto5, Dto6, Dto7,
    Dto8, Dto9, Rec1, Rec2, Rec3, FhDtoDesde, FhDtoHasta, PorcSeguro,
    Impuestos, SUSPENDIDO
FROM MA_ARTICULOS
GO

CREATE VIEW VT_MA_ARTICULOS AS
SELECT IdArticulo, DESCRIPCION, IdUnidad, IdRubro, IdFamilia, IDTIPO,
    CUENTAPROVEEDOR, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5,
    PRECIO6, PRECIO7, PRECIO8, Dto1, Dto2, Dto3, Dto4, Dto5, Dto6, Dto7,
    Dto8, Dto9, Rec1, Rec2, Rec3, FhDtoDesde, FhDtoHasta, PorcSeguro,
    Impuestos, SUSPENDIDO
FROM MA_ARTICULOS
GO

CREATE VIEW V_MA_PRECIOS AS
SELECT IdLista, IdArticulo, Nombre, TIPOLISTA, CUENTAPROVEEDOR, COSTO, PRECIO,
    PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8,
    Dto1, Dto2, Dto3, Dto4, Dto5, Dto6, Dto7, Dto8, Dto9, Rec1, Rec2, Rec3,
    FhDtoDesde, FhDtoHasta
FROM MA_PRECIOS
GO

-- Articles with their stock per warehouse.
CREATE VIEW STK_MA_ARTICULOS AS
SELECT MA_ARTICULOS.IdArticulo, MA_ARTICULOS.DESCRIPCION,
    MA_ARTICULOS.IdUnidad, MA_ARTICULOS.IdRubro, MA_ARTICULOS.IdFamilia,
    MA_ARTICULOS.IDTIPO, MA_ARTICULOS.CUENTAPROVEEDOR, MA_ARTICULOS.COSTO,
    MA_ARTICULOS.PRECIO1, MA_ARTICULOS.PRECIO2, MA_ARTICULOS.PRECIO3,
    MA_ARTICULOS.PRECIO4, MA_ARTICULOS.PRECIO5, MA_ARTICULOS.PRECIO6,
    MA_ARTICULOS.PRECIO7, MA_ARTICULOS.PRECIO8, MA_ARTICULOS.Dto1,
    MA_ARTICULOS.Dto2, MA_ARTICULOS.Dto3, MA_ARTICULOS.Dto4,
    MA_ARTICULOS.Dto5, MA_ARTICULOS.Dto6, MA_ARTICULOS.Dto7,
    MA_ARTICULOS.Dto8, MA_ARTICULOS.Dto9, MA_ARTICULOS.Rec1,
    MA_ARTICULOS.Rec2, MA_ARTICULOS.Rec3, MA_ARTICULOS.FhDtoDesde,
    MA_ARTICULOS.FhDtoHasta, MA_ARTICULOS.PorcSeguro,
    MA_ARTICULOS.Impuestos, MA_ARTICULOS.SUSPENDIDO,
    MA_STOCK.IdDeposito AS Deposito, MA_STOCK.Stock, MA_STOCK.PuntoPedido
FROM MA_ARTICULOS LEFT OUTER JOIN MA_STOCK ON MA_STOCK.IdArticulo = MA_ARTICULOS.IdArticulo
GO

-- The customers: posting accounts under the title account named by the
-- setting TituloClientes, with their additional data.
CREATE VIEW VT_CLIENTES AS
SELECT C.Codigo AS CODIGO, C.Descripcion AS RAZON_SOCIAL, C.Titulo, C.PideVencimiento, C.TipoVista, C.Manual, C.CuentaPrincipal, C.Libro_IVA_Quindel,
    C.Libro_IVA_Compras, C.Moneda, C.CodigoOpcional, C.BLOQUEO, C.Dada_De_Baja,
    A.CONTACTO, A.CALLE, A.NUMERO, A.PISO, A.DEPARTAMENTO, A.CPOSTAL,
    A.LOCALIDAD, A.PROVINCIA, A.PAIS, A.TELEFONO, A.FAX, A.MAIL,
    A.DOCUMENTO_TIPO, A.NUMERO_DOCUMENTO, A.IVA, A.OBSERVACIONES,
    A.IDCOND_Cpra_Vta, A.idcategoria, A.LIMITE_CREDITO, A.IDVendedor,
    A.IdMotivoVta, A.Clase, A.IdLista, A.Descuento, A.RETIVA_IdRetencion,
    A.RETGAN_IdRetencion, A.RETIBR_IdRetencion, A.LugarEntrega,
    A.CALLE_FIS, A.NUMERO_FIS, A.PISO_FIS, A.DEPARTAMENTO_FIS,
    A.CPOSTAL_FIS, A.LOCALIDAD_FIS, A.PROVINCIA_FIS, A.PAIS_FIS,
    A.TELEFONO_FIS, A.FAX_FIS, A.Consignacion, A.Zona, A.RETGAN_NROINS,
    A.IDVendedor1, A.IDVendedor2, A.IDVendedor3, A.IDVendedor4,
    A.IDVendedor5, A.LIMITE_CREDITO1, A.LIMITE_CREDITO2, A.LIMITE_CREDITO3,
    A.LIMITE_CREDITO4, A.LIMITE_CREDITO5, A.DatosPago, A.Web, A.Dto1,
    A.Dto2, A.Dto3, A.IDCOND_Cpra_Vta_Vdor1, A.IDCOND_Cpra_Vta_Vdor2,
    A.IDCOND_Cpra_Vta_Vdor3, A.IDCOND_Cpra_Vta_Vdor4,
    A.IDCOND_Cpra_Vta_Vdor5, A.idDepositoEntregaOC, A.FhVtoExento,
    A.ExentoIVAServicios, A.ExentoIVAArticulos, A.ExentoIVAOtros,
    A.FCC_Sin_OC, A.OCCambiaCosto, A.EmiteSobresPorOP, A.ProveedorLocal,
    A.ProveedorCompartido, A.CodigoImputacion, A.fechahora_grabacion,
    A.fechahora_modificacion
FROM MA_CUENTAS C
    INNER JOIN TA_CONFIGURACION T ON T.CLAVE = 'TituloClientes'
    LEFT OUTER JOIN MA_CUENTASADIC A ON A.CODIGO = C.Codigo
WHERE C.Titulo = 0
    AND LEN(LTRIM(RTRIM(T.VALOR))) > 0
    AND LEFT(C.Codigo, LEN(LTRIM(RTRIM(T.VALOR)))) = LTRIM(RTRIM(T.VALOR))
GO

-- The suppliers: posting accounts under the title account named by the
-- setting TituloProveedores, with their additional data.
CREATE VIEW VT_PROVEEDORES AS
SELECT C.Codigo AS CODIGO, C.Descripcion AS RAZON_SOCIAL, C.Titulo, C.PideVencimiento, C.TipoVista, C.Manual, C.CuentaPrincipal, C.Libro_IVA_Quindel,
    C.Libro_IVA_Compras, C.Moneda, C.CodigoOpcional, C.BLOQUEO, C.Dada_De_Baja,
    A.CONTACTO, A.CALLE, A.NUMERO, A.PISO, A.DEPARTAMENTO, A.CPOSTAL,
    A.LOCALIDAD, A.PROVINCIA, A.PAIS, A.TELEFONO, A.FAX, A.MAIL,
    A.DOCUMENTO_TIPO, A.NUMERO_DOCUMENTO, A.IVA, A.OBSERVACIONES,
    A.IDCOND_Cpra_Vta, A.idcategoria, A.LIMITE_CREDITO, A.IDVendedor,
    A.IdMotivoVta, A.Clase, A.IdLista, A.Descuento, A.RETIVA_IdRetencion,
    A.RETGAN_IdRetencion, A.RETIBR_IdRetencion, A.LugarEntrega,
    A.CALLE_FIS, A.NUMERO_FIS, A.PISO_FIS, A.DEPARTAMENTO_FIS,
    A.CPOSTAL_FIS, A.LOCALIDAD_FIS, A.PROVINCIA_FIS, A.PAIS_FIS,
    A.TELEFONO_FIS, A.FAX_FIS, A.Consignacion, A.Zona, A.RETGAN_NROINS,
    A.IDVendedor1, A.IDVendedor2, A.IDVendedor3, A.IDVendedor4,
    A.IDVendedor5, A.LIMITE_CREDITO1, A.LIMITE_CREDITO2, A.LIMITE_CREDITO3,
    A.LIMITE_CREDITO4, A.LIMITE_CREDITO5, A.DatosPago, A.Web, A.Dto1,
    A.Dto2, A.Dto3, A.IDCOND_Cpra_Vta_Vdor1, A.IDCOND_Cpra_Vta_Vdor2,
    A.IDCOND_Cpra_Vta_Vdor3, A.IDCOND_Cpra_Vta_Vdor4,
    A.IDCOND_Cpra_Vta_Vdor5, A.idDepositoEntregaOC, A.FhVtoExento,
    A.ExentoIVAServicios, A.ExentoIVAArticulos, A.ExentoIVAOtros,
    A.FCC_Sin_OC, A.OCCambiaCosto, A.EmiteSobresPorOP, A.ProveedorLocal,
    A.ProveedorCompartido, A.CodigoImputacion, A.fechahora_grabacion,
    A.fechahora_modificacion
FROM MA_CUENTAS C
    INNER JOIN TA_CONFIGURACION T ON T.CLAVE = 'TituloProveedores'
    LEFT OUTER JOIN MA_CUENTASADIC A ON A.CODIGO = C.Codigo
WHERE C.Titulo = 0
    AND LEN(LTRIM(RTRIM(T.VALOR))) > 0
    AND LEFT(C.Codigo, LEN(LTRIM(RTRIM(T.VALOR)))) = LTRIM(RTRIM(T.VALOR))
GO

CREATE VIEW VT_CLIENTESvs AS
SELECT * FROM VT_CLIENTES
GO

-- Order notes with the names of their company and event, for the data sheet.
CREATE VIEW VT_MV_PEDIDOS AS
SELECT P.IdComprobante, P.Fecha, P.IdEmpresa, P.Empresa, C.Descripcion AS RAZON_SOCIAL,
    P.Contacto, P.IdEvento, E.Nombre AS EVENTO, P.EventoLibre, P.Medidas_Stand, P.Produccion,
    P.Responsable, P.Producto, P.Presupuesto_Inicial, P.Presupuesto_Fecha,
    P.Presupuesto_Final, P.PresupuestoF_Fecha, P.Estado, P.Observaciones, P.Seguimiento
FROM MV_PEDIDOS P
    LEFT OUTER JOIN MA_CUENTAS C ON C.Codigo = P.IdEmpresa
    LEFT OUTER JOIN MV_EVENTOS E ON E.ID = P.IdEvento
GO

-- Balances and documents of the ledger. Sales (VE_) documents are the
-- debits of an account, purchase (CO_) documents its credits; applications
-- settle a document through their origin columns.

-- the balance of each account with entries: debits less credits, summary
-- entries left out
CREATE VIEW VE_SALDOSCTA AS
SELECT C.Codigo AS CUENTA,
    (SELECT SUM(CASE WHEN M.[DEBE-HABER] = 'D' THEN M.IMPORTE ELSE -M.IMPORTE END)
        FROM MV_ASIENTOS M WHERE M.CUENTA = C.Codigo AND M.ESRESUMEN = 0) AS SALDO
FROM MA_CUENTAS C
WHERE EXISTS (SELECT 1 FROM MV_ASIENTOS E WHERE E.CUENTA = C.Codigo AND E.ESRESUMEN = 0)
GO

-- sales documents (debits) with an open balance: one row per document (its first line), with
-- its amount, what the applications settled of it and the rest
CREATE VIEW VE_CPTES_SALDOS AS
SELECT A.CUENTA, A.FECHA, A.TC, A.SUCURSAL, A.NUMERO, A.LETRA,
    (SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'D' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0) AS IMPORTE,
    ISNULL((SELECT SUM(P.IMPORTE) FROM MV_APLICACION P
        WHERE P.CUENTA = A.CUENTA AND P.TCO_ORIGEN = A.TC AND P.SUCURSAL_ORIGEN = A.SUCURSAL
            AND P.NUMERO_ORIGEN = A.NUMERO AND P.LETRA_ORIGEN = A.LETRA), 0) AS PAGO,
    (SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'D' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0)
    - ISNULL((SELECT SUM(P.IMPORTE) FROM MV_APLICACION P
        WHERE P.CUENTA = A.CUENTA AND P.TCO_ORIGEN = A.TC AND P.SUCURSAL_ORIGEN = A.SUCURSAL
            AND P.NUMERO_ORIGEN = A.NUMERO AND P.LETRA_ORIGEN = A.LETRA), 0) AS SALDO,
    A.VENCIMIENTO AS Vencimiento, A.IdVendedor AS IDVENDEDOR
FROM MV_ASIENTOS A
WHERE A.[DEBE-HABER] = 'D' AND A.ESRESUMEN = 0 AND A.ES_SALDO_APERTURA = 0
    AND A.ID = (SELECT MIN(F.ID) FROM MV_ASIENTOS F
        WHERE F.CUENTA = A.CUENTA AND F.TC = A.TC AND F.SUCURSAL = A.SUCURSAL
            AND F.NUMERO = A.NUMERO AND F.LETRA = A.LETRA
            AND F.[DEBE-HABER] = 'D' AND F.ESRESUMEN = 0 AND F.ES_SALDO_APERTURA = 0)
    AND (SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'D' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0)
    - ISNULL((SELECT SUM(P.IMPORTE) FROM MV_APLICACION P
        WHERE P.CUENTA = A.CUENTA AND P.TCO_ORIGEN = A.TC AND P.SUCURSAL_ORIGEN = A.SUCURSAL
            AND P.NUMERO_ORIGEN = A.NUMERO AND P.LETRA_ORIGEN = A.LETRA), 0) <> 0
GO

-- unpaid sales documents, one row each
CREATE VIEW VE_CPTES_IMPAGOS AS
SELECT CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, SALDO, Vencimiento, IDVENDEDOR
FROM VE_CPTES_SALDOS
WHERE SALDO > 0
GO

-- the credit and debit parts of each document that has a credit part
CREATE VIEW VE_CPTES_SALDOS_HABER AS
SELECT A.CUENTA, A.FECHA, A.TC, A.SUCURSAL, A.NUMERO, A.LETRA,
    (SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'H' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0) AS IMPORTE_HABER,
    ISNULL((SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'D' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0), 0) AS IMPORTE_DEBE,
    A.IdVendedor
FROM MV_ASIENTOS A
WHERE A.[DEBE-HABER] = 'H' AND A.ESRESUMEN = 0 AND A.ES_SALDO_APERTURA = 0
    AND A.ID = (SELECT MIN(F.ID) FROM MV_ASIENTOS F
        WHERE F.CUENTA = A.CUENTA AND F.TC = A.TC AND F.SUCURSAL = A.SUCURSAL
            AND F.NUMERO = A.NUMERO AND F.LETRA = A.LETRA
            AND F.[DEBE-HABER] = 'H' AND F.ESRESUMEN = 0 AND F.ES_SALDO_APERTURA = 0)
GO

-- sales credits not yet applied in full: one row per document, with what it
-- applied and what it has left to apply
CREATE VIEW VE_CPTES_CREDITOS_PENDIENTES AS
SELECT A.CUENTA, A.FECHA, A.TC, A.SUCURSAL, A.NUMERO, A.LETRA,
    (SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'H' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0) AS IMPORTE,
    ISNULL((SELECT SUM(P.IMPORTE) FROM MV_APLICACION P
        WHERE P.CUENTA = A.CUENTA AND P.TC = A.TC AND P.SUCURSAL = A.SUCURSAL
            AND P.NUMERO = A.NUMERO AND P.Letra = A.LETRA), 0) AS APLICADO,
    (SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'H' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0)
    - ISNULL((SELECT SUM(P.IMPORTE) FROM MV_APLICACION P
        WHERE P.CUENTA = A.CUENTA AND P.TC = A.TC AND P.SUCURSAL = A.SUCURSAL
            AND P.NUMERO = A.NUMERO AND P.Letra = A.LETRA), 0) AS SALDO,
    A.IdVendedor AS IDVENDEDOR
FROM MV_ASIENTOS A
WHERE A.[DEBE-HABER] = 'H' AND A.ESRESUMEN = 0 AND A.ES_SALDO_APERTURA = 0
    AND A.ID = (SELECT MIN(F.ID) FROM MV_ASIENTOS F
        WHERE F.CUENTA = A.CUENTA AND F.TC = A.TC AND F.SUCURSAL = A.SUCURSAL
            AND F.NUMERO = A.NUMERO AND F.LETRA = A.LETRA
            AND F.[DEBE-HABER] = 'H' AND F.ESRESUMEN = 0 AND F.ES_SALDO_APERTURA = 0)
    AND (SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'H' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0)
    - ISNULL((SELECT SUM(P.IMPORTE) FROM MV_APLICACION P
        WHERE P.CUENTA = A.CUENTA AND P.TC = A.TC AND P.SUCURSAL = A.SUCURSAL
            AND P.NUMERO = A.NUMERO AND P.Letra = A.LETRA), 0) > 0
GO

-- the same, leaving out delivery notes
CREATE VIEW VE_CPTES_CREDITOS_PENDIENTES_SINREMITOS AS
SELECT CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, APLICADO, SALDO, IDVENDEDOR
FROM VE_CPTES_CREDITOS_PENDIENTES
WHERE TC <> 'RM'
GO

-- purchase documents (credits) with an open balance: one row per document (its first line), with
-- its amount, what the applications settled of it and the rest
CREATE VIEW CO_CPTES_SALDOS AS
SELECT A.CUENTA, A.FECHA, A.TC, A.SUCURSAL, A.NUMERO, A.LETRA,
    (SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'H' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0) AS IMPORTE,
    ISNULL((SELECT SUM(P.IMPORTE) FROM MV_APLICACION P
        WHERE P.CUENTA = A.CUENTA AND P.TCO_ORIGEN = A.TC AND P.SUCURSAL_ORIGEN = A.SUCURSAL
            AND P.NUMERO_ORIGEN = A.NUMERO AND P.LETRA_ORIGEN = A.LETRA), 0) AS PAGO,
    (SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'H' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0)
    - ISNULL((SELECT SUM(P.IMPORTE) FROM MV_APLICACION P
        WHERE P.CUENTA = A.CUENTA AND P.TCO_ORIGEN = A.TC AND P.SUCURSAL_ORIGEN = A.SUCURSAL
            AND P.NUMERO_ORIGEN = A.NUMERO AND P.LETRA_ORIGEN = A.LETRA), 0) AS SALDO,
    A.VENCIMIENTO AS Vencimiento, A.IdVendedor AS IDVENDEDOR
FROM MV_ASIENTOS A
WHERE A.[DEBE-HABER] = 'H' AND A.ESRESUMEN = 0 AND A.ES_SALDO_APERTURA = 0
    AND A.ID = (SELECT MIN(F.ID) FROM MV_ASIENTOS F
        WHERE F.CUENTA = A.CUENTA AND F.TC = A.TC AND F.SUCURSAL = A.SUCURSAL
            AND F.NUMERO = A.NUMERO AND F.LETRA = A.LETRA
            AND F.[DEBE-HABER] = 'H' AND F.ESRESUMEN = 0 AND F.ES_SALDO_APERTURA = 0)
    AND (SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'H' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0)
    - ISNULL((SELECT SUM(P.IMPORTE) FROM MV_APLICACION P
        WHERE P.CUENTA = A.CUENTA AND P.TCO_ORIGEN = A.TC AND P.SUCURSAL_ORIGEN = A.SUCURSAL
            AND P.NUMERO_ORIGEN = A.NUMERO AND P.LETRA_ORIGEN = A.LETRA), 0) <> 0
GO

-- purchase credits (payments on account) not yet applied in full: one row per document, with what it
-- applied and what it has left to apply
CREATE VIEW CO_CPTES_CREDITOS_PENDIENTES AS
SELECT A.CUENTA, A.FECHA, A.TC, A.SUCURSAL, A.NUMERO, A.LETRA,
    (SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'D' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0) AS IMPORTE,
    ISNULL((SELECT SUM(P.IMPORTE) FROM MV_APLICACION P
        WHERE P.CUENTA = A.CUENTA AND P.TC = A.TC AND P.SUCURSAL = A.SUCURSAL
            AND P.NUMERO = A.NUMERO AND P.Letra = A.LETRA), 0) AS APLICADO,
    (SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'D' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0)
    - ISNULL((SELECT SUM(P.IMPORTE) FROM MV_APLICACION P
        WHERE P.CUENTA = A.CUENTA AND P.TC = A.TC AND P.SUCURSAL = A.SUCURSAL
            AND P.NUMERO = A.NUMERO AND P.Letra = A.LETRA), 0) AS SALDO,
    A.IdVendedor AS IDVENDEDOR
FROM MV_ASIENTOS A
WHERE A.[DEBE-HABER] = 'D' AND A.ESRESUMEN = 0 AND A.ES_SALDO_APERTURA = 0
    AND A.ID = (SELECT MIN(F.ID) FROM MV_ASIENTOS F
        WHERE F.CUENTA = A.CUENTA AND F.TC = A.TC AND F.SUCURSAL = A.SUCURSAL
            AND F.NUMERO = A.NUMERO AND F.LETRA = A.LETRA
            AND F.[DEBE-HABER] = 'D' AND F.ESRESUMEN = 0 AND F.ES_SALDO_APERTURA = 0)
    AND (SELECT SUM(S.IMPORTE) FROM MV_ASIENTOS S
        WHERE S.CUENTA = A.CUENTA AND S.TC = A.TC AND S.SUCURSAL = A.SUCURSAL
            AND S.NUMERO = A.NUMERO AND S.LETRA = A.LETRA
            AND S.[DEBE-HABER] = 'D' AND S.ESRESUMEN = 0 AND S.ES_SALDO_APERTURA = 0)
    - ISNULL((SELECT SUM(P.IMPORTE) FROM MV_APLICACION P
        WHERE P.CUENTA = A.CUENTA AND P.TC = A.TC AND P.SUCURSAL = A.SUCURSAL
            AND P.NUMERO = A.NUMERO AND P.Letra = A.LETRA), 0) > 0
GO

CREATE VIEW V_ChequesRecibidos AS
SELECT ID, CuentaOrigen, Banco, Numero, Importe, Fecha, Vencimiento
FROM MV_CHEQUES
WHERE Tipo = 'R'
GO

CREATE VIEW V_ChequesEntregados AS
SELECT ID, CuentaOrigen, Banco, Numero, Importe, Fecha, Vencimiento
FROM MV_CHEQUES
WHERE Tipo = 'E'
GO

-- delivery notes not yet invoiced, sales circuit
CREATE VIEW V_REMITOSPENDIENTES2 AS
SELECT TC, IdComprobante, CUENTA, Fecha, Importe, NetoGravado, ImporteIVA, ImporteIVAREC,
    Liva_ImpIva2, Liva_ImpIva3, LIVA_ImpIVA4, IdVendedor, Usuario
FROM MV_REMITOS
WHERE Circuito = 'V' AND Facturado = 0
GO

-- delivery notes not yet invoiced, purchases circuit
CREATE VIEW C_RemitosPendientes AS
SELECT TC, IdComprobante, CUENTA, Fecha, Importe, NetoGravado, ImporteIVA, ImporteIVAREC,
    Liva_ImpIva2, Liva_ImpIva3, LIVA_ImpIVA4, IdVendedor, Usuario
FROM MV_REMITOS
WHERE Circuito = 'C' AND Facturado = 0
GO

-- ===================================================== restricted synonyms

-- Ordinary users read these in place of the tables they stand for. Each is a
-- view over one table, so it also takes the changes the program makes.

CREATE VIEW SS_MA_CUENTAS AS
SELECT Codigo, Descripcion, Titulo, PideVencimiento, TipoVista, Manual,
    CuentaPrincipal, Libro_IVA_Quindel, Libro_IVA_Compras, Moneda,
    CodigoOpcional, MedioDePago, BLOQUEO, Dada_De_Baja
FROM MA_CUENTAS
GO

CREATE VIEW SS_V_TA_DEPOSITO AS
SELECT IDDeposito, DESCRIPCION
FROM TA_DEPOSITO
GO

CREATE VIEW SS_MV_ASIENTOS AS
SELECT ID, NroAsiento, CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE,
    [DEBE-HABER], IdVendedor, VENCIMIENTO, DETALLE, ESRESUMEN,
    ES_SALDO_APERTURA, EsCierre, LIVA_TIPO, LIVA_ImpNetoGrav, LIVA_ImpIVA,
    LIVA_ImpIVAREC, LIVA_ImpIVA2, LIVA_ImpIVA3, LIVA_ImpIVA4, LIVA_TOTAL
FROM MV_ASIENTOS
GO

CREATE VIEW SS_V_TA_FAMILIAS AS
SELECT IDFamilia, DESCRIPCION
FROM TA_FAMILIAS
GO

CREATE VIEW SS_V_TA_CAJAS AS
SELECT IDCajas, DESCRIPCION
FROM TA_CAJAS
GO

CREATE VIEW SS_AC_CUENTASDIARIO AS
SELECT CODIGO, DESCRIPCION
FROM AC_CUENTASDIARIO
GO

CREATE VIEW SS_AC_CUENTAS_DIARIO_CCOSTO AS
SELECT CODIGO, IdCCosto, DESCRIPCION
FROM AC_CUENTASDIARIO_CCOSTO
GO
