#pragma once

#include <QString>
#include <vector>

// Statement surgery of the paged grid: the texts it cuts out of the host's
// SELECT and the texts it builds to count, probe, page and order it. Pure
// functions over strings, shared by the grid control and its tests.
namespace grid {

// One " as " alias of the select list, both names in square brackets.
struct ParAlias {
    QString Origen;
    QString Alias;
};
using TablaAliasT = std::vector<ParAlias>;

// Case-blind helpers in the manner of the grid's string handling.
bool Contiene(const QString& texto, const QString& buscado);
// Text before the first occurrence (case-blind); the whole text when absent.
QString Antes(const QString& texto, const QString& buscado);

// The alias table of a statement: one entry per " as ", then one empty entry.
TablaAliasT CargarAlias(const QString& sql);

// With equivalencia false: the origin behind an alias; with true: the alias of
// an origin. The name itself when no entry matches (case-blind).
QString EquiCampo(const TablaAliasT& alias, const QString& campo, bool equivalencia);

// Each aliased item of the list rewritten as origin + " as " + item.
QString ListaConAlias(const TablaAliasT& alias, const QString& lista);

// The table text after " FROM " (with whatever follows the table when the
// statement goes on).
QString TablaDeSentencia(const QString& sql);
// The bare table name after "FROM " used by the page query.
QString TablaPaginacion(const QString& sql);

// The statement that reads the field list: the text before ORDER BY with
// every SELECT as "SELECT TOP 1"; without ORDER BY the statement reading its
// first row only (TOP 1 after SELECT [DISTINCT], unless it has a TOP).
QString SentenciaSonda(const QString& sql);

// The statement whose rows are the rows shown.
QString SentenciaConteo(const QString& sql, const QString& filtro, const QString& listaConAlias);

// The statement that counts the rows of `conteo` on the server: its select
// list replaced by count(*), or, when the list itself decides which rows
// there are (DISTINCT, TOP), the statement counted as a derived table.
// One row of one number, whatever the size of the table.
QString SentenciaCuenta(const QString& conteo);

// WHERE part of the page query: the statement's own condition and the filter.
QString ArmarWhere(const QString& sql, const QString& filtro);

struct Paginacion {
    bool oracle = false;
    long pageSize = 5;
    double pagina = 1; // number in the page combo
    QString tabla;
    QString clave;
    QString condicionWhere;
    QString orderBy;
    QString filtro;
    int find = 2;
    // A condition on the key where counting starts (the start of a page
    // already found): the pages are then counted from there, and both the
    // skipped keys and the rows shown are held to it. SQL Server form only.
    QString cota;
};
// FROM part of the page statement, SQL Server or Oracle form.
QString ArmarPaginacion(const Paginacion& p);

// The ORDER BY clause after an ordering request. expresion is the database
// expression of the column (EquiCampo of its caption); ordenSent 0 natural,
// 1 ascending, 2 descending, 3 unchanged.
QString ArmarOrden(int ordenSent, int order, const QString& orderBy, const QString& sql, const QString& expresion);

// Whether an ORDER BY clause is the key alone ("Order by K", "[K]", Asc or
// Desc); `descendente` tells which way.
bool OrdenPorClave(const QString& orderBy, const QString& clave, bool& descendente);

// The order every page of a sheet is read with, so that the pages, taken
// together, hold each row once whatever order the engine stores them in: the
// sheet's order with the key after it, where rows tie, or the key's order
// where the sheet has none (what SQL Server's clustered key gives a table).
// A clause that is the key alone stays as it is.
QString OrdenPagina(const QString& orderBy, const QString& clave);

// "        Página        n de m"
QString TextoPaginas(long paginaActual, long ultimaPagina);

// Number of pages of a row count (0 rows: 0 pages).
long CantidadPaginas(long totalRegistros, long pageSize);

} // namespace grid
