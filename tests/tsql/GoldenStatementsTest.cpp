// Golden cases for statements that write, define or fail.
#include "GoldenCase.h"

namespace {

const Golden changeCases[] = {
    {"InsertValuesWithDateText",
     "INSERT INTO MV_ALERTA (FECHAHORA,USUARIO,MENSAJE,ACTIVO,CUENTA) VALUES('12/12/2026 14:05:00','JUAN','Llamar al "
     "cliente',1,'1.1')",
     "SELECT ID, FECHAHORA, MENSAJE, ACTIVO FROM MV_ALERTA", "1|2026-12-12 14:05:00|Llamar al cliente|1"},
    {"UpdateWithTwoBlanksAfterSet",
     "INSERT INTO MV_ALERTA (FECHAHORA,USUARIO,MENSAJE,ACTIVO,CUENTA) VALUES('12/12/2026 "
     "14:05:00','JUAN','x',1,'1.1')\r\n"
     "UPDATE MV_ALERTA SET  USUARIO = 'ANA', MENSAJE = 'y', ACTIVO = 0 WHERE ID = 1",
     "SELECT USUARIO, MENSAJE, ACTIVO FROM MV_ALERTA", "ANA|y|0"},
    {"BitTakesAnyNumberAsOne",
     "INSERT INTO MV_ALERTA (MENSAJE, ACTIVO) VALUES ('a', -1)\r\nINSERT INTO MV_ALERTA (MENSAJE, ACTIVO) VALUES ('b', "
     "0)\r\n"
     "INSERT INTO MV_ALERTA (MENSAJE, ACTIVO) VALUES ('c', '5')\r\nUPDATE MV_ALERTA SET ACTIVO = ID * 5 WHERE MENSAJE "
     "= 'b'",
     "SELECT MENSAJE, ACTIVO FROM MV_ALERTA ORDER BY ID", "a|1;b|1;c|1"},
    {"InsertWithoutColumnsSkipsIdentity", "INSERT INTO MV_ALERTA VALUES ('01/02/2026', 'U', 'M', 1, '1.1')",
     "SELECT ID, FECHAHORA FROM MV_ALERTA", "1|2026-02-01 00:00:00"},
    {"InsertSelect",
     "INSERT INTO AUX_TMP(USUARIO,Cuenta) SELECT 'PC|JUAN',CODIGO FROM MA_CUENTAS WHERE CODIGO LIKE '1%'",
     "SELECT COUNT(*) FROM AUX_TMP WHERE USUARIO = 'pc|juan'", "4"},
    {"InsertSelectFromView",
     "INSERT INTO AUX_MAYORES (CUENTA,SALDO_ACTUAL,USUARIO) SELECT CUENTA,SALDO,'U1' FROM VE_SALDOSCTA  WHERE CUENTA "
     "LIKE '1.%'",
     "SELECT CUENTA, SALDO_ACTUAL FROM AUX_MAYORES WHERE USUARIO = 'U1' ORDER BY CUENTA",
     "1.1|100.5;1.2|2000;1.3|NULL"},
    {"UpdateCorrelatedTopSubquery",
     "Update Aux_mayores set Detalle = (Select TOP 1 Tco_Origen + IdComprobante_origen From Mv_Aplicacion Where "
     "tco_origen = "
     "'RM' and (Aux_mayores.TC = Mv_APLICACION.TC AND Aux_mayores.SUCURSAL = Mv_APLICACION.SUCURSAL AND "
     "Aux_mayores.NUMERO = "
     "Mv_APLICACION.NUMERO AND Aux_mayores.LETRA = Mv_APLICACION.LETRA)) WHERE USUARIO = 'PC|JUAN'",
     "SELECT NUMERO, Detalle FROM AUX_MAYORES WHERE USUARIO = 'PC|JUAN' ORDER BY NUMERO",
     "00000001|RMR-0001;00000002|NULL;00000003|NULL;00000004|NULL"},
    {"UpdateFromJoinOfTarget",
     "UPDATE Aux_Mayores SET DETALLE = MV_ASIENTOS.DETALLE FROM AUX_MAYORES INNER JOIN MV_ASIENTOS ON "
     "AUX_MAYORES.CUENTA = "
     "MV_ASIENTOS.CUENTA AND AUX_MAYORES.TC = MV_ASIENTOS.TC AND AUX_MAYORES.SUCURSAL = MV_ASIENTOS.SUCURSAL AND "
     "AUX_MAYORES.NUMERO = MV_ASIENTOS.NUMERO AND AUX_MAYORES.Letra = MV_ASIENTOS.Letra WHERE (AUX_MAYORES.DETALLE ='' "
     "OR "
     "AUX_MAYORES.DETALLE IS NULL) AND AUX_MAYORES.USUARIO = 'PC|JUAN'",
     "SELECT NUMERO, Detalle FROM AUX_MAYORES ORDER BY ID",
     "00000001|Venta uno;00000002|Cobro;00000003|Venta dos;00000004|;NULL|NULL"},
    {"UpdateFromOtherTable",
     "UPDATE AUX_MAYORES SET AUX_MAYORES.IdVendedor = MA_CUENTASADIC.IdVendedor FROM MA_CUENTASADIC WHERE "
     "MA_CUENTASADIC.CODIGO = AUX_MAYORES.CUENTA AND USUARIO = 'PC|JUAN'",
     "SELECT NUMERO, IdVendedor FROM AUX_MAYORES ORDER BY ID",
     "00000001|V9;00000002|V9;00000003|V8;00000004|V9;NULL|NULL"},
    {"UpdateFromAliasTarget",
     "UPDATE A SET DETALLE = P.Tco_Origen FROM AUX_MAYORES A JOIN MV_APLICACION P ON P.NUMERO = A.NUMERO",
     "SELECT COUNT(*) FROM AUX_MAYORES WHERE DETALLE IN ('RM', 'PE')", "2"},
    {"UpdateQualifiedSetColumn", "UPDATE AUX_MAYORES SET AUX_MAYORES.IdVendedor = '' WHERE USUARIO = 'PC|JUAN'",
     "SELECT COUNT(*) FROM AUX_MAYORES WHERE IdVendedor = ''", "4"},
    {"UpdateBalancesDebitsThenCredits",
     "UPDATE AUX_MAYORES SET SALDO_ACTUAL = ISNULL((SELECT SUM(IMPORTE) FROM MV_ASIENTOS  WHERE (MV_ASIENTOS.EsResumen "
     "= 0) "
     "AND (MV_ASIENTOS.[DEBE-HABER]= 'D')AND (MV_ASIENTOS.FECHA <= '31/01/2026') AND MV_ASIENTOS.CUENTA = "
     "AUX_MAYORES.CUENTA "
     "AND AUX_MAYORES.USUARIO ='OTRO|PC'),0) Where AUX_MAYORES.USUARIO ='OTRO|PC'\r\n"
     "UPDATE AUX_MAYORES SET SALDO_ACTUAL = SALDO_ACTUAL - isnull((SELECT SUM(IMPORTE) FROM MV_ASIENTOS  WHERE "
     "(MV_ASIENTOS.EsResumen = 0) AND (MV_ASIENTOS.[DEBE-HABER]= 'H')AND (MV_ASIENTOS.FECHA <= '31/01/2026') AND "
     "MV_ASIENTOS.CUENTA = AUX_MAYORES.CUENTA AND AUX_MAYORES.USUARIO ='OTRO|PC'),0) Where AUX_MAYORES.USUARIO "
     "='OTRO|PC'",
     "SELECT SALDO_ACTUAL FROM AUX_MAYORES WHERE USUARIO = 'OTRO|PC'", "60"},
    {"UpdateAddsAmount",
     "UPDATE AUX_MAYORES SET SALDO_ACTUAL = SALDO_ACTUAL + 12.5 WHERE CUENTA  = '1.1' AND USUARIO = 'OTRO|PC'",
     "SELECT SALDO_ACTUAL FROM AUX_MAYORES WHERE USUARIO = 'OTRO|PC'", "17.5"},
    {"UpdateFromView",
     "INSERT INTO AUX_MAYORES (CUENTA,SALDO_ACTUAL,USUARIO) SELECT CODIGO,0,'U2' FROM MA_CUENTAS WHERE (TITULO = 0) "
     "AND CODIGO "
     "LIKE '1.%'\r\nUPDATE AUX_MAYORES SET SALDO_ACTUAL = (SELECT SALDO FROM VE_SALDOSCTA WHERE VE_SALDOSCTA.CUENTA = "
     "AUX_MAYORES.CUENTA AND AUX_MAYORES.USUARIO ='U2') WHERE AUX_MAYORES.USUARIO ='U2'",
     "SELECT SUM(SALDO_ACTUAL) FROM AUX_MAYORES WHERE USUARIO = 'U2'", "2100.5"},
    {"UpdateUserStamp", "UPDATE AUX_MAYORES SET USUARIO = 'PC|ANA' WHERE USUARIO IS NULL",
     "SELECT COUNT(*) FROM AUX_MAYORES WHERE USUARIO IS NULL", "0"},
    {"DeleteWithoutFrom", "DELETE AUX_MAYORES WHERE USUARIO = 'PC|JUAN'", "SELECT COUNT(*) FROM AUX_MAYORES", "1"},
    {"DeleteFromJoin",
     "DELETE FROM AUX_MAYORES FROM AUX_MAYORES INNER JOIN MA_CUENTAS ON AUX_MAYORES.CUENTA = MA_CUENTAS.CODIGO WHERE "
     "MA_CUENTAS.CODIGO = '1.2'",
     "SELECT COUNT(*) FROM AUX_MAYORES", "4"},
    {"DeleteAliasFromJoin", "DELETE A FROM AUX_MAYORES A JOIN MV_APLICACION P ON P.NUMERO = A.NUMERO",
     "SELECT NUMERO FROM AUX_MAYORES WHERE USUARIO = 'PC|JUAN' ORDER BY NUMERO", "00000002;00000004"},
    {"DeleteOfEventCompanies", "DELETE FROM MV_EVENTOSEP WHERE IDEVENTO=7",
     "SELECT * FROM MV_EVENTOSEP WHERE IDEVENTO=8", "8|E1"},
    {"DeleteOrderNoteAndFiles",
     "DELETE MV_PEDIDOS WHERE IDCOMPROBANTE='X1'\r\nDELETE FROM MV_PEDIDOS_ARCH WHERE IDCOMPROBANTE='X1'",
     "SELECT COUNT(*) FROM MV_PEDIDOS_ARCH", "0"},
    {"OrderNoteFiles",
     "SELECT * FROM MV_PEDIDOS_ARCH WHERE IDCOMPROBANTE='X1' AND TIPOARCHIVO='PRE' ORDER BY NROARCHIVO", "",
     "X1|1|2026-03-10 00:00:00|a.pdf|PRE;X1|2|2026-03-10 00:00:00|b.pdf|PRE"},
    {"SupplierDiscounts",
     "DELETE C_PROVEEDORES_CCOMPRA WHERE IDPROVEEDOR = '2.1' AND IDCOND_CPRA_VTA = '30  '\r\nINSERT INTO "
     "C_PROVEEDORES_CCOMPRA (IdProveedor,IdCond_Cpra_Vta,PorDto1,PorDto2,PorDto3,PorDto4,PorDto5) VALUES ('2.1','30  "
     "',5,2.5,0,0,0)",
     "SELECT PORDTO1,PORDTO2,PORDTO3,PORDTO4,PORDTO5 FROM C_PROVEEDORES_CCOMPRA WHERE IDPROVEEDOR = '2.1' AND "
     "IDCOND_CPRA_VTA = '30'",
     "5|2.5|0|0|0"},
    {"UpdateThroughView",
     "UPDATE V_MA_ARTICULOS SET COSTO =110.5, PRECIO1 = 165.75 ,dto1 = 5, dto2 = 0, dto3 = 0 WHERE IDARTICULO = 'A1'",
     "SELECT COSTO, PRECIO1, dto1, IDARTICULO FROM MA_ARTICULOS ORDER BY IDARTICULO", "110.5|165.75|5|A1;300|450|0|A2"},
    {"InsertThroughView",
     "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('12/12/2026 10:00:00','A1      "
     "                 ','Stand chico','JUAN')",
     "SELECT ID, FechaHora, Usuario FROM MV_FALTANTES", "1|2026-12-12 10:00:00|JUAN"},
    {"DeleteThroughView", "DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'a2'", "SELECT IDARTICULO FROM MA_ARTICULOS",
     "A1"},
    {"UpdateThroughAliasedView", "UPDATE VE_SALDOSCTA SET SALDO = 1 WHERE CUENTA = '1.1'",
     "SELECT SALDO FROM MA_CUENTAS WHERE CODIGO = '1.1'", "1"},
    {"SelectIntoTemp",
     "SELECT CUENTA, SUM(IMPORTE) AS TOTAL INTO #TOTALES FROM MV_ASIENTOS GROUP BY CUENTA\r\nSELECT * FROM #TOTALES "
     "WHERE "
     "TOTAL > 200",
     "SELECT COUNT(*) FROM #TOTALES", "2"},
    {"SelectIntoKeepsDates",
     "SELECT ID, FECHA INTO #F FROM MV_ASIENTOS\r\nSELECT ID FROM #F WHERE FECHA < '01/01/2026'", "", "3"},
    {"SelectIntoTable", "SELECT * INTO AUX_COPIA FROM MA_X WHERE ID > 3",
     "SELECT COUNT(*) FROM AUX_COPIA WHERE NOMBRE = 'CINCO'", "1"},
    {"IfNotExistsInsertsOnce",
     "IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE CLAVE = 'Nueva') INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) "
     "VALUES ('Nueva', '1')\r\nGO\r\nIF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE CLAVE = 'nueva') INSERT INTO "
     "TA_CONFIGURACION (CLAVE, VALOR) VALUES ('Nueva', '2')",
     "SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'NUEVA'", "1"},
    {"IfExistsUpdates",
     "IF EXISTS (SELECT * FROM TA_CONFIGURACION WHERE CLAVE = 'TopConsArt') UPDATE TA_CONFIGURACION SET VALOR = '500' "
     "WHERE "
     "CLAVE = 'TopConsArt'",
     "SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'TopConsArt'", "500"},
    {"IfExistsNotTaken", "IF EXISTS (SELECT * FROM MA_X WHERE ID = 100) BEGIN DELETE FROM MA_X END",
     "SELECT COUNT(*) FROM MA_X", "6"},
    {"IfNotExistsInsertSelect",
     "IF NOT EXISTS (SELECT 1 FROM AUX_TMP) INSERT INTO AUX_TMP (USUARIO, Cuenta) SELECT 'U', CODIGO FROM MA_CUENTAS",
     "SELECT COUNT(*) FROM AUX_TMP", "6"},
    {"TransactionRolledBack",
     "BEGIN TRANSACTION\r\nINSERT INTO MA_X (ID, NOMBRE) VALUES (20, 'a')\r\nINSERT INTO MA_X (ID, NOMBRE) VALUES (21, "
     "'b')\r\nROLLBACK TRAN",
     "SELECT COUNT(*) FROM MA_X", "6"},
    {"TransactionCommitted", "BEGIN TRAN\r\nINSERT INTO MA_X (ID, NOMBRE) VALUES (20, 'a')\r\nCOMMIT TRANSACTION",
     "SELECT COUNT(*) FROM MA_X", "7"},
    {"BatchWithNoCountDateFormatAndGo", "SET NOCOUNT ON\r\nGO\r\nSET DATEFORMAT dmy\r\nSELECT COUNT(*) FROM dbo.MA_X;",
     "", "6"},
    {"SessionOptionsAccepted",
     "SET NOCOUNT OFF\r\nSET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED\r\nSELECT COUNT(*) FROM MA_X", "", "6"},
    {"TwoInsertsOnTwoLines",
     "INSERT INTO MA_X (ID, NOMBRE) VALUES (30, 'x')\r\nINSERT INTO MA_X (ID, NOMBRE) VALUES (31, 'y')",
     "SELECT COUNT(*) FROM MA_X", "8"},
    {"QuotesDoubledInsideLiterals", "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('O''Brien', 'it''s')",
     "SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'o''brien'", "it's"},
    {"Comments", "SELECT /* uno /* anidado */ */ COUNT(*) -- comentario\nFROM MA_X", "", "6"},
    {"BracketedAndQuotedNames",
     "CREATE TABLE [a]]b] ([x y] int, \"z\" varchar(3))\r\nINSERT INTO [a]]b] VALUES (1, 'q')\r\nSELECT [x y], \"z\" "
     "FROM [a]]b]",
     "", "1|q"},
    {"NamesThatAreSqliteWords",
     "CREATE TABLE PLAN (ACTION int, OFFSET varchar(3), LIMIT int, ROWID_ int)\r\nINSERT INTO PLAN (ACTION, OFFSET, "
     "LIMIT) "
     "VALUES (1, 'a', 2)\r\nSELECT ACTION + LIMIT, OFFSET FROM PLAN WHERE OFFSET = 'A'",
     "", "3|a"},
    {"UnicodeLiteral", "SELECT COUNT(*) FROM MV_APLICACION WHERE (TC = N'FA')", "", "2"},
};
INSTANTIATE_TEST_SUITE_P(Changes, GoldenCase, ::testing::ValuesIn(changeCases), caseName);

const Golden definitionCases[] = {
    {"IdentityDefaultsAndNamedConstraints",
     "CREATE TABLE T1 (ID int IDENTITY(1,1) NOT NULL, NOMBRE varchar(5) NOT NULL, ALTA datetime NULL CONSTRAINT "
     "DF_T1_ALTA DEFAULT (getdate()), ACTIVO bit NOT NULL CONSTRAINT DF_T1_ACTIVO DEFAULT (1), CONSTRAINT PK_T1 "
     "PRIMARY "
     "KEY (ID), CONSTRAINT UQ_T1 UNIQUE (NOMBRE))\r\nINSERT INTO T1 (NOMBRE) VALUES ('ab')\r\nINSERT INTO T1 (NOMBRE) "
     "VALUES ('cd')",
     "SELECT ID, NOMBRE, ACTIVO, CASE WHEN ALTA IS NULL THEN 0 ELSE 1 END FROM T1", "1|ab|1|1;2|cd|1|1"},
    {"IdentityBesideOtherKey",
     "CREATE TABLE T2 (CODIGO varchar(5) NOT NULL PRIMARY KEY, NRO int IDENTITY(1,1))\r\nINSERT INTO T2 (CODIGO) "
     "VALUES "
     "('a')\r\nINSERT INTO T2 (CODIGO) VALUES ('A')",
     "", "#2627"},
    {"NotNullRefused", "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO) VALUES ('9', 'x', NULL)", "", "#515"},
    {"PrimaryKeyNeverNull", "INSERT INTO MA_CUENTASADIC (CODIGO) VALUES (NULL)", "", "#515"},
    {"CompositeKeyNeverNull", "INSERT INTO C_PROVEEDORES_CCOMPRA (IdProveedor, IdCond_Cpra_Vta) VALUES ('x', NULL)", "",
     "#515"},
    {"DuplicateKeyTrailingBlanks", "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('1.1 ', 'x')", "", "#2627"},
    {"DuplicateKeyCaseBlind", "INSERT INTO TA_CONFIGURACION (CLAVE) VALUES ('TOPCONSART')", "", "#2627"},
    {"SizeEnforced", "INSERT INTO MA_X (ID, NOMBRE) VALUES (50, 'abcdefghijklmnopqrstuvwxyzabcde')", "", "#8152"},
    {"SizeIgnoresTrailingBlanks",
     "INSERT INTO MA_X (ID, NOMBRE) VALUES (50, 'abc                                        ')",
     "SELECT LEN(NOMBRE) FROM MA_X WHERE ID = 50", "3"},
    {"SizeEnforcedOnUpdate", "UPDATE MA_X SET NOMBRE = NOMBRE + 'abcdefghijklmnopqrstuvwxyz12345' WHERE ID = 1", "",
     "#8152"},
    {"UniqueIndexCaseBlind",
     "CREATE UNIQUE INDEX IX_T ON MA_X (NOMBRE DESC)\r\nINSERT INTO MA_X (ID, NOMBRE) VALUES (60, 'UNO')", "", "#2627"},
    {"DropTable", "DROP TABLE AUX_TMP\r\nGO\r\nSELECT * FROM AUX_TMP", "", "#208"},
    {"DropView", "DROP VIEW V_MA_ARTICULOS\r\nSELECT * FROM V_MA_ARTICULOS", "", "#208"},
    {"AlterAddNotNullWithDefault", "ALTER TABLE MA_X ADD ORDEN int NOT NULL CONSTRAINT DF_MA_X_ORDEN DEFAULT (0)",
     "SELECT SUM(ORDEN), COUNT(*) FROM MA_X", "0|6"},
    {"AlterAddNullWithDefault",
     "ALTER TABLE MA_X ADD CLASE varchar(2) NULL CONSTRAINT DF_MA_X_CLASE DEFAULT ('A')\r\nINSERT INTO MA_X (ID) "
     "VALUES (70)",
     "SELECT ID, CLASE FROM MA_X WHERE ID IN (1, 70) ORDER BY ID", "1|NULL;70|A"},
    {"AlterAddSizedColumn", "ALTER TABLE MA_X ADD CLASE varchar(2) NULL\r\nUPDATE MA_X SET CLASE = 'ABC' WHERE ID = 1",
     "", "#8152"},
    {"AlterAddThenUseInBatch",
     "ALTER TABLE MA_X ADD ORDEN int NULL\r\nUPDATE MA_X SET ORDEN = ID * 2\r\nSELECT MAX(ORDEN) FROM MA_X", "", "18"},
    {"TempTable",
     "CREATE TABLE #T (A varchar(3), F datetime)\r\nINSERT INTO #T VALUES ('x', '02/01/2026')\r\nSELECT A, F FROM #T",
     "", "x|2026-01-02 00:00:00"},
    {"DropIfExistsThroughSystemCatalog",
     "IF EXISTS (SELECT * FROM sysobjects WHERE name = 'AUX_TMP') DROP TABLE AUX_TMP\r\nGO\r\nIF EXISTS (SELECT * FROM "
     "sysobjects WHERE name = 'AUX_TMP') DROP TABLE AUX_TMP\r\nGO\r\nIF NOT EXISTS (SELECT * FROM sysobjects WHERE "
     "name = "
     "'AUX_TMP') CREATE TABLE AUX_TMP (USUARIO varchar(50))",
     "SELECT COUNT(*) FROM AUX_TMP", "0"},
    {"CreateIfMissingSkipsExisting",
     "IF NOT EXISTS (SELECT * FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'MA_X') CREATE TABLE MA_X (ID int)",
     "SELECT COUNT(*) FROM MA_X", "6"},
    {"CreateExistingFails", "CREATE TABLE MA_X (ID int)", "", "#2714"},
    {"AlterUnknownTableFails", "ALTER TABLE NOEXISTE ADD A int NULL", "", "#4902"},
};
INSTANTIATE_TEST_SUITE_P(Definitions, GoldenCase, ::testing::ValuesIn(definitionCases), caseName);

const Golden errorCases[] = {
    {"UnknownTable", "SELECT * FROM NOEXISTE", "", "#208"},
    {"UnknownColumn", "SELECT NOEXISTE FROM MA_X", "", "#207"},
    {"UnknownColumnInWhere", "SELECT ID FROM MA_X WHERE NOEXISTE = 1", "", "#207"},
    {"UnknownColumnInSet", "UPDATE MA_X SET NOEXISTE = 1", "", "#207"},
    {"UnknownColumnInInsert", "INSERT INTO MA_X (ID, NOEXISTE) VALUES (1, 2)", "", "#207"},
    {"UnboundQualifier", "SELECT X.ID FROM MA_X A", "", "#4104"},
    {"MisspeltKeyword", "SELECT * FORM MA_X", "", "#102"},
    {"MissingFromTable", "SELECT * FROM", "", "#102"},
    {"UnclosedQuote", "SELECT 'abc FROM MA_X", "", "#105"},
    {"MoreValuesThanColumns", "INSERT INTO MA_X (ID) VALUES (1, 2)", "", "#110"},
    {"FewerValuesThanColumns", "INSERT INTO MA_X (ID, NOMBRE) VALUES (1)", "", "#109"},
    {"UndeclaredVariable", "SELECT @x", "", "#137"},
    {"NumberColumnAgainstText", "SELECT ID FROM MA_X WHERE ID = 'uno'", "", "#245"},
    {"TopWithTiesWithoutOrder", "SELECT TOP 1 WITH TIES * FROM MA_X", "", "#1062"},
    {"SelectedColumnNotGrouped", "SELECT CUENTA, TC FROM MV_ASIENTOS GROUP BY CUENTA, IMPORTE", "", "#8120"},
    {"ColumnBesideAggregateWithoutGroup", "SELECT CUENTA, SUM(IMPORTE) FROM MV_ASIENTOS", "", "#8120"},
    {"GroupedExpressionWrittenWithItsTable",
     "SELECT UPPER(CUENTA) + '!', IMPORTE * - 1, COUNT(*) FROM MV_ASIENTOS A GROUP BY a.cuenta, A.IMPORTE*-1 "
     "HAVING COUNT(*) = 1 ORDER BY 2",
     "", "1.2!|-250.5|1;1.1!|-100|1;1.1!|-40|1;1.1!|-10|1"},
    {"QuoteCannotBreakOut", "SELECT COUNT(*) FROM MA_X WHERE NOMBRE = 'x'' OR ''1''=''1'", "", "0"},
};
INSTANTIATE_TEST_SUITE_P(Errors, GoldenCase, ::testing::ValuesIn(errorCases), caseName);

} // namespace
