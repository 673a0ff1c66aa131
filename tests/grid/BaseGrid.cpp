/*
 * Builds a one-table database (MA_X) and makes it the global admin connection with the SQLOLEDB
 * provider. filas fills MA_X with numbered rows for the grid tests.
 */
#include "BaseGrid.h"

#include "data/DB_Dll.h"

namespace {
const QString kEsquema = QStringLiteral(
    "CREATE TABLE MA_X (ID int NOT NULL PRIMARY KEY, CODIGO varchar(10) NULL, NOMBRE varchar(50) NULL, "
    "ALTA datetime NULL, IMPORTE float NULL, NOTAS ntext NULL)");
} // namespace

BaseGrid::BaseGrid() : base(kEsquema)
{
    DB_Dll& db = gBaseDatos();
    db.setgCnn(base.connection());
    db.gEsAdmin = true;
    db.gProveedor = QStringLiteral("SQLOLEDB");
}

BaseGrid::~BaseGrid()
{
    gBaseDatos().setgCnn(nullptr);
}

void BaseGrid::ejecutar(const QString& sql)
{
    base.connection()->Execute(sql);
}

void BaseGrid::filas(int n)
{
    // All n inserts are committed together in one transaction.
    base.connection()->BeginTrans();
    // For i = 5 the row is CODIGO 'C005', NOMBRE 'Nombre 5', day '05' in ALTA and IMPORTE 7.5; the
    // day wraps after 28, so i = 29 gets day '01'.
    for (int i = 1; i <= n; ++i)
        ejecutar(QStringLiteral("INSERT INTO MA_X (ID, CODIGO, NOMBRE, ALTA, IMPORTE) VALUES (%1, 'C%2', 'Nombre %1', "
                                "'%3/01/2026', %4)")
                     .arg(i)
                     .arg(i, 3, 10, QLatin1Char('0'))
                     .arg((i - 1) % 28 + 1, 2, 10, QLatin1Char('0'))
                     .arg(i * 1.5));
    base.connection()->CommitTrans();
}
