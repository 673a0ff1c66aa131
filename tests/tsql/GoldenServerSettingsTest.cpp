// Golden cases for what scripts carry of the server's own settings: ALTER
// DATABASE ... SET of a setting no user sees is run as nothing, one a user
// would see is refused; a table's compression is accepted, a system-versioned
// table refused with SQL Server's 13510; syntax errors at a keyword name it
// (156), as SQL Server's do.
#include "GoldenCase.h"

namespace {

const Golden serverSettingsCases[] = {
    {"AlterDatabaseSettingsOfTheServer",
     "ALTER DATABASE CURRENT SET RECOVERY SIMPLE\r\nGO\r\nALTER DATABASE [Zelto] SET COMPATIBILITY_LEVEL = 150, "
     "ANSI_NULLS ON, QUERY_STORE (OPERATION_MODE = READ_WRITE) WITH NO_WAIT\r\nGO\r\nINSERT INTO MA_X (ID, NOMBRE) "
     "VALUES (50, 'cincuenta')",
     "SELECT NOMBRE FROM MA_X WHERE ID = 50", "cincuenta"},
    {"AlterDatabaseReadOnlyIsRefused", "ALTER DATABASE CURRENT SET READ_ONLY", "", "#102"},
    {"TableCompressionChangesNothing",
     "CREATE TABLE T_Z (ID int PRIMARY KEY, V nvarchar(10)) ON [PRIMARY] WITH (DATA_COMPRESSION = PAGE)\r\nGO\r\n"
     "INSERT INTO T_Z VALUES (1, N'uno')",
     "SELECT V FROM T_Z", "uno"},
    {"SystemVersionedTableIsRefused",
     "CREATE TABLE T_V (ID int PRIMARY KEY) WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.T_V_H))", "", "#13510"},
    {"SyntaxErrorAtAKeywordNamesIt", "SELECT ID FROM MA_X WHERE ORDER BY ID", "", "#156"},
    {"CommonTableAfterAnUnterminatedStatement", "SELECT 1\r\nWITH c AS (SELECT 1 AS n) SELECT n FROM c", "", "#319"},
};
INSTANTIATE_TEST_SUITE_P(ServerSettings, GoldenCase, ::testing::ValuesIn(serverSettingsCases), caseName);

} // namespace
