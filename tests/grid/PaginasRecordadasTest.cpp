// Pages the grid has found before, read again from where they start: the
// pages walked one after another hold each row of a plain SELECT of the
// statement once, and a page reached again, forward, back, by a jump, keeps
// its rows; so after a new order (whose pages are those of the statement
// ordered so by the engine), a filter, and rows another connection adds; by
// a whole key stored out of its order and by a text key whose values no
// statement may take for its own text.

#include "BaseGrid.h"

#include "grid/CotasPagina.h"
#include "grid/VmDbGrid.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/variant/Conversions.h"
#include "support/RealInput.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kPagina = 5;

class PaginasRecordadas : public BaseGrid {
protected:
    PaginasRecordadas()
    {
        // 58 rows: keys 1..60 but 8 and 33, so keys and ordinals differ;
        // six of them stored again after the others, out of the key's order.
        filas(60);
        ejecutar(QStringLiteral("DELETE FROM MA_X WHERE ID IN (8, 33, 1, 2, 3, 4, 5, 20)"));
        for (int k : {20, 3, 1, 5, 2, 4})
            ejecutar(QStringLiteral("INSERT INTO MA_X (ID, CODIGO, NOMBRE) VALUES (%1, 'C%2', 'Nombre %1')")
                         .arg(k)
                         .arg(k, 3, 10, QLatin1Char('0')));
        cargar(QStringLiteral("SELECT ID, CODIGO, NOMBRE FROM MA_X"));
    }

    void cargar(const QString& sql, const QString& clave = QStringLiteral("ID"))
    {
        g = std::make_unique<VmDbGrid>(nullptr);
        g->setPrimaryKey(clave);
        g->setPageSize(kPagina);
        g->setSQL(sql);
        g->LoadVmDBGrid();
    }

    // The first column of a statement's rows, as a plain SELECT gives them.
    QStringList consulta(const QString& sql) const
    {
        QStringList r;
        const ado::RecordsetPtr rs = base.connection()->Execute(sql);
        for (; !rs->EOF_(); rs->MoveNext())
            r << vb::CStr(rs->fields().Item(0).Value());
        return r;
    }
    // Every page from the first, walked with "next page": each full but the
    // last, and all of them together the rows of a plain SELECT of `sql`,
    // each once. The keys in the order the pages showed them.
    QStringList caminar(const QString& sql, const char* caso)
    {
        ir(1);
        QStringList orden;
        for (long p = 1; p <= g->UltimaPagina(); ++p) {
            if (p > 1)
                testsupport::click(*g->cmdSiguiente);
            const QStringList vista = mostrada();
            EXPECT_EQ(g->PaginaActual(), p) << caso;
            EXPECT_TRUE(vista.size() == kPagina || p == g->UltimaPagina()) << caso << ", page " << p;
            orden += vista;
        }
        QStringList esperadas = consulta(sql);
        QStringList vistas = orden;
        std::sort(esperadas.begin(), esperadas.end());
        std::sort(vistas.begin(), vistas.end());
        EXPECT_EQ(vistas, esperadas) << caso;
        return orden;
    }

    // The keys of a page in the order the pages hold them.
    static QStringList esperada(const QStringList& orden, long pagina)
    {
        return orden.mid((pagina - 1) * kPagina, kPagina);
    }
    QStringList mostrada() const
    {
        QStringList r;
        for (int f = 1; f < g->MsFlexGrid1->Rows(); ++f)
            r << g->MsFlexGrid1->TextMatrix(f, 1);
        return r;
    }
    void ir(long pagina) { g->cboPagSelect->setListIndex(static_cast<int>(pagina - 1)); }
    void buscar(const QString& campo, const QString& texto)
    {
        g->CboFiltroCampo->setText(campo);
        g->txtBuscar->setText(texto);
        testsupport::activate(*g);
        g->txtBuscar->SetFocus();
        testsupport::pressKey(*g->txtBuscar, Qt::Key_Return);
    }
    // Every page visited in turn shows the rows of the page rule.
    void recorrer(const QStringList& orden, const std::vector<long>& paginas, const char* caso)
    {
        for (long p : paginas) {
            ir(p);
            ASSERT_EQ(g->PaginaActual(), p) << caso;
            EXPECT_EQ(mostrada(), esperada(orden, p)) << caso << ", page " << p;
        }
    }

    std::unique_ptr<VmDbGrid> g;
};

} // namespace

TEST_F(PaginasRecordadas, EveryWayToAPageShowsTheRowsOfThePageRule)
{
    ASSERT_EQ(g->UltimaPagina(), 12);
    const QStringList claves = caminar(QStringLiteral("SELECT ID FROM MA_X"), "walk");
    ir(1);
    EXPECT_EQ(mostrada(), esperada(claves, 1));
    enum class Paso { Siguiente, Anterior, Primero, Ultimo, Combo };
    struct Caso {
        Paso paso;
        long pagina;
    };
    const Caso pasos[] = {
        {Paso::Siguiente, 2},  {Paso::Combo, 10}, {Paso::Ultimo, 12}, {Paso::Combo, 10}, {Paso::Anterior, 9},
        {Paso::Siguiente, 10}, {Paso::Combo, 4},  {Paso::Primero, 1}, {Paso::Combo, 2},  {Paso::Combo, 11},
    };
    for (const Caso& c : pasos) {
        switch (c.paso) {
        case Paso::Siguiente: testsupport::click(*g->cmdSiguiente); break;
        case Paso::Anterior: testsupport::click(*g->cmdAnterior); break;
        case Paso::Primero: testsupport::click(*g->cmdPrimero); break;
        case Paso::Ultimo: testsupport::click(*g->cmdUltimo); break;
        case Paso::Combo: ir(c.pagina); break;
        }
        ASSERT_EQ(g->PaginaActual(), c.pagina);
        EXPECT_EQ(mostrada(), esperada(claves, c.pagina)) << "page " << c.pagina;
    }
    // A page shown before is read from where it starts, skipping nothing.
    ir(10);
    EXPECT_TRUE(g->UltimaSentencia().contains(QStringLiteral("NOT IN (SELECT TOP 0 ID")))
        << g->UltimaSentencia().toStdString();
    EXPECT_EQ(mostrada(), esperada(claves, 10));
}

TEST_F(PaginasRecordadas, ANewOrderOrAFilterGivesThePagesOfThatOrderAndFilter)
{
    ir(10); // pages found in the natural order, which the next cases must not reuse
    // The orders the user asks for, as the engine orders the statement.
    const QStringList descendente = consulta(QStringLiteral("SELECT ID FROM MA_X ORDER BY ID DESC"));
    const QStringList porNombre = consulta(QStringLiteral("SELECT ID FROM MA_X ORDER BY NOMBRE"));
    QStringList conUno;
    struct Caso {
        const char* nombre;
        std::function<void()> accion;
        const QStringList& orden;
        std::vector<long> paginas;
    };
    const Caso casos[] = {
        {"key descending",
         [&] {
             g->MsFlexGrid1->setCol(1);
             testsupport::click(*g->ImgOrdenDesc);
         },
         descendente,
         {2, 10, 12, 10, 2, 1}},
        {"name ascending",
         [&] {
             g->MsFlexGrid1->setCol(3);
             testsupport::click(*g->ImgOrdenAsc);
         },
         porNombre,
         {2, 10, 12, 10, 1}},
        {"natural, filtered by code",
         [&] {
             testsupport::click(*g->ImgOrdenN);
             buscar(QStringLiteral("CODIGO"), QStringLiteral("1"));
             conUno = caminar(QStringLiteral("SELECT ID FROM MA_X WHERE CODIGO LIKE '%1%'"), "filtered");
         },
         conUno,
         {2, 3, 1, 3, 2}},
    };
    for (const Caso& c : casos) {
        c.accion();
        recorrer(c.orden, c.paginas, c.nombre);
    }
}

TEST_F(PaginasRecordadas, AStatementsOwnConditionHoldsOnEveryPage)
{
    // IMPORTE = ID * 1.5 > 30: keys 21 and up, 33 missing.
    cargar(QStringLiteral("SELECT ID, CODIGO, NOMBRE FROM MA_X WHERE IMPORTE > 30"));
    ASSERT_EQ(g->UltimaPagina(), 8);
    const QStringList mayores = caminar(QStringLiteral("SELECT ID FROM MA_X WHERE IMPORTE > 30"), "own condition");
    recorrer(mayores, {2, 7, 8, 7, 3, 2, 1}, "own condition");
    buscar(QStringLiteral("CODIGO"), QStringLiteral("4"));
    const QStringList conCuatro
        = caminar(QStringLiteral("SELECT ID FROM MA_X WHERE IMPORTE > 30 AND CODIGO LIKE '%4%'"), "and a filter");
    recorrer(conCuatro, {2, 3, 2, 1, 3}, "own condition and a filter");
}

TEST_F(PaginasRecordadas, RowsAnotherConnectionAddsBeforeAPageAreCountedAtTheRefresh)
{
    QStringList claves = caminar(QStringLiteral("SELECT ID FROM MA_X"), "before");
    recorrer(claves, {2, 10, 11}, "before");
    const ado::ConnectionPtr otra = base.openAnother();
    otra->Execute(QStringLiteral("INSERT INTO MA_X (ID, CODIGO, NOMBRE) VALUES (8, 'C008', 'Nombre 8')"));
    otra->Execute(QStringLiteral("INSERT INTO MA_X (ID, CODIGO, NOMBRE) VALUES (33, 'C033', 'Nombre 33')"));
    otra->Close();
    testsupport::clickToolBar(*g->Toolbar1, *g->Toolbar1->Button(QStringLiteral("ACTUALIZAR")).action());
    EXPECT_EQ(g->TotalRegistros(), 60);
    claves = caminar(QStringLiteral("SELECT ID FROM MA_X"), "after the refresh");
    EXPECT_EQ(claves.size(), 60);
    recorrer(claves, {10, 11, 2, 12, 10}, "after the refresh");
}

namespace {

// A sheet keyed by a text code: keys that quote, comment, end a statement,
// close a bracket or hold a backslash, letters of other scripts, case and
// accents the collation does not tell apart, numbers as text, blanks before
// and after. Each NOMBRE is "N" and the key's place in `codigos`.
class PaginasRecordadasTexto : public PaginasRecordadas {
protected:
    PaginasRecordadasTexto()
    {
        for (int i = 0; i < 24; ++i)
            codigos << QStringLiteral("%1%2")
                           .arg(i % 2 ? QLatin1Char('z') : QLatin1Char('Z'))
                           .arg(i, 2, 10, QLatin1Char('0'));
        codigos << QStringLiteral("O'Brien") << QStringLiteral("''") << QStringLiteral("a--b") << QStringLiteral("--")
                << QStringLiteral("x; DROP TABLE MA_X; --") << QStringLiteral("]") << QStringLiteral("[x]")
                << QStringLiteral("C:\\dir\\") << QStringLiteral("\\'") << QStringLiteral("', N'x')--")
                << QString::fromUtf8("Ωμέγα") << QString::fromUtf8("Ñandú") << QString::fromUtf8("日本語")
                << QString::fromUtf8("Привет") << QStringLiteral("a") << QStringLiteral("B") << QStringLiteral("c")
                << QString::fromUtf8("É") << QStringLiteral("10") << QStringLiteral("9") << QStringLiteral("100")
                << QStringLiteral("d ") << QStringLiteral("%_");
        // Keys that sort first: the second page starts with a blank.
        for (const char* c : {" e", " f", " g", " h", " i", " j"})
            codigos << QString::fromLatin1(c);
        crear(QStringLiteral("nvarchar(30)"));
    }

    // MA_T with its key of that type, holding `codigos`, on the sheet.
    void crear(const QString& tipo)
    {
        ejecutar(QStringLiteral("CREATE TABLE MA_T (CODIGO %1 NOT NULL PRIMARY KEY, NOMBRE varchar(20))").arg(tipo));
        for (int i = 0; i < codigos.size(); ++i)
            insertar(*base.connection(), codigos[i], i);
        cargar(QStringLiteral("SELECT CODIGO, NOMBRE FROM MA_T"), QStringLiteral("CODIGO"));
    }

    static void insertar(ado::Connection& cn, const QString& codigo, int i)
    {
        QString literal = codigo;
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        cn.Execute(QStringLiteral("INSERT INTO MA_T (CODIGO, NOMBRE) VALUES (N'%1', 'N%2')").arg(literal).arg(i));
    }

    // The keys in the engine's own order of the key, as the page rule takes them.
    QStringList ordenDelMotor(const QString& condicion = {}) const
    {
        QStringList r;
        const ado::RecordsetPtr rs = base.connection()->Execute(QStringLiteral("SELECT CODIGO FROM MA_T ") + condicion
                                                                + QStringLiteral(" ORDER BY CODIGO"));
        for (; !rs->EOF_(); rs->MoveNext())
            r << rs->fields().Item(0).Value().stringValue();
        return r;
    }

    QStringList codigos;
};

} // namespace

TEST_F(PaginasRecordadasTexto, EveryWayToAPageShowsTheRowsOfThePageRule)
{
    const QStringList orden = ordenDelMotor();
    ASSERT_EQ(orden.size(), codigos.size());
    // The key's order is SQL Server's: blind to case and accents, numbers
    // compared as texts.
    const auto antes = [&](const char* a, const char* b) {
        return orden.indexOf(QString::fromUtf8(a)) < orden.indexOf(QString::fromUtf8(b));
    };
    EXPECT_TRUE(antes("a", "B") && antes("B", "c") && antes("10", "9") && antes("É", "z01") && antes("Z00", "z01"))
        << orden.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(g->UltimaPagina(), 11);
    const QStringList vistas = caminar(QStringLiteral("SELECT CODIGO FROM MA_T"), "text key");
    recorrer(vistas, {1, 2, 3, 4, 11, 10, 7, 8, 5, 1, 6, 10, 2, 3}, "text key");
    // A page shown before is read from where it starts, by its first key
    // written as a literal.
    ir(7);
    EXPECT_TRUE(g->UltimaSentencia().contains(QStringLiteral("NOT IN (SELECT TOP 0 CODIGO")))
        << g->UltimaSentencia().toStdString();
    EXPECT_TRUE(g->UltimaSentencia().contains(QRegularExpression(QStringLiteral(" CODIGO >=? N'"))))
        << g->UltimaSentencia().toStdString();
    EXPECT_EQ(mostrada(), esperada(vistas, 7));
    // No key ran as a statement of its own.
    const ado::RecordsetPtr rs = base.connection()->Execute(QStringLiteral("SELECT count(*) FROM MA_X"));
    EXPECT_EQ(vb::CStr(rs->fields().Item(0).Value()), QStringLiteral("58"));
}

TEST_F(PaginasRecordadasTexto, ANewOrderAFilterAndRowsAddedElsewhereGiveThePagesOfTheRule)
{
    QStringList orden = caminar(QStringLiteral("SELECT CODIGO FROM MA_T"), "natural");
    recorrer(orden, {2, 6, 7}, "natural");
    const QStringList descendente = consulta(QStringLiteral("SELECT CODIGO FROM MA_T ORDER BY CODIGO DESC"));
    g->MsFlexGrid1->setCol(1);
    testsupport::click(*g->ImgOrdenDesc);
    recorrer(descendente, {2, 3, 7, 11, 7, 2, 1, 3, 10}, "key descending");
    EXPECT_TRUE(g->UltimaSentencia().contains(QRegularExpression(QStringLiteral(" CODIGO <=? N'"))))
        << g->UltimaSentencia().toStdString();

    testsupport::click(*g->ImgOrdenN);
    buscar(QStringLiteral("CODIGO"), QStringLiteral("1"));
    const QStringList conUno = caminar(QStringLiteral("SELECT CODIGO FROM MA_T WHERE CODIGO LIKE '%1%'"), "filtered");
    recorrer(conUno, {2, 3, 1, 3, 2}, "filtered by code");

    // Keys that sort before the pages seen, added by another connection.
    g = nullptr;
    cargar(QStringLiteral("SELECT CODIGO, NOMBRE FROM MA_T"), QStringLiteral("CODIGO"));
    orden = caminar(QStringLiteral("SELECT CODIGO FROM MA_T"), "before the insert");
    recorrer(orden, {3, 6, 7}, "before the insert");
    const ado::ConnectionPtr otra = base.openAnother();
    int i = static_cast<int>(codigos.size());
    for (const char* nuevo : {"!'", "0 --", "A'B", "b]", "bb"})
        insertar(*otra, QString::fromUtf8(nuevo), i++);
    otra->Close();
    testsupport::clickToolBar(*g->Toolbar1, *g->Toolbar1->Button(QStringLiteral("ACTUALIZAR")).action());
    EXPECT_EQ(g->TotalRegistros(), codigos.size() + 5);
    orden = caminar(QStringLiteral("SELECT CODIGO FROM MA_T"), "after the refresh");
    recorrer(orden, {6, 7, 12, 2, 6}, "after the refresh");
}

TEST_F(PaginasRecordadasTexto, FixedWidthKeysPaddedWithBlanksGiveThePagesOfTheRule)
{
    ejecutar(QStringLiteral("DROP TABLE MA_T"));
    crear(QStringLiteral("char(24)"));
    const QStringList orden = caminar(QStringLiteral("SELECT CODIGO FROM MA_T"), "char key");
    ASSERT_EQ(orden.size(), codigos.size());
    recorrer(orden, {2, 3, 4, 3, 2, 5, 6, 7, 11, 10, 1, 2}, "char key");
    ir(3);
    EXPECT_TRUE(g->UltimaSentencia().contains(QStringLiteral("NOT IN (SELECT TOP 0 CODIGO")))
        << g->UltimaSentencia().toStdString();
    EXPECT_EQ(mostrada(), esperada(orden, 3));
}

TEST(LiteralClave, KeyValuesBecomeLiteralsOfExactlyTheirValue)
{
    struct Caso {
        ado::DataTypeEnum tipo;
        vb::Variant valor;
        std::optional<QString> literal;
    };
    const Caso casos[] = {
        {ado::adInteger, vb::Variant(42), QStringLiteral("42")},
        {ado::adBigInt, vb::Variant(std::int64_t{-1234567890123}), QStringLiteral("-1234567890123")},
        {ado::adSmallInt, vb::Variant::integer(-7), QStringLiteral("-7")},
        {ado::adInteger, vb::Variant(QStringLiteral("7 OR 1=1")), std::nullopt},
        {ado::adInteger, vb::Variant::null(), std::nullopt},
        {ado::adVarChar, vb::Variant(QStringLiteral("O'Brien")), QStringLiteral("N'O''Brien'")},
        {ado::adVarWChar, vb::Variant(QStringLiteral("'; DROP TABLE T --")), QStringLiteral("N'''; DROP TABLE T --'")},
        {ado::adChar, vb::Variant(QStringLiteral("ab   ")), QStringLiteral("N'ab   '")},
        {ado::adWChar, vb::Variant(QString::fromUtf8("\\' ]日本")), QString::fromUtf8("N'\\'' ]日本'")},
        {ado::adVarChar, vb::Variant(QStringLiteral("10")), QStringLiteral("N'10'")},
        {ado::adVarChar, vb::Variant(QString()), QStringLiteral("N''")},
        {ado::adVarChar, vb::Variant(42), std::nullopt},
        {ado::adVarChar, vb::Variant::null(), std::nullopt},
        // Texts a statement would not carry whole.
        {ado::adVarChar, vb::Variant(QStringLiteral("a\nb")), std::nullopt},
        {ado::adVarChar, vb::Variant(QString(QChar(0))), std::nullopt},
        {ado::adVarChar, vb::Variant(QString(QChar(0xD800))), std::nullopt},
        // Types whose values are not written back exactly: not remembered.
        {ado::adDBTimeStamp, vb::Variant(QDate(2026, 1, 2)), std::nullopt},
        {ado::adDouble, vb::Variant(1.5), std::nullopt},
        {ado::adLongVarWChar, vb::Variant(QStringLiteral("x")), std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(grid::LiteralClave(c.tipo, c.valor), c.literal) << vb::CStr(c.valor).toStdString();
}

TEST(CotasPagina, ATextKeysStartServesWhereTheWalkFromItIsNoLongerThanThePagesItSkips)
{
    grid::CotasPagina texto;
    texto.usar(QStringLiteral("por texto"));
    texto.anotar(3, QStringLiteral("K"), false, QStringLiteral("N'a'"), QStringLiteral("N'b'"), true, true);
    grid::CotasPagina entera;
    entera.usar(QStringLiteral("por número"));
    entera.anotar(3, QStringLiteral("K"), true, QStringLiteral("30"), QStringLiteral("26"), true, false);
    struct Caso {
        const grid::CotasPagina& cotas;
        long pagina;
        std::optional<long> desde;
        QString condicion;
    };
    const Caso casos[] = {
        {texto, 2, std::nullopt, {}},
        {texto, 3, 3, QStringLiteral("K >= N'a'")},
        {texto, 4, 4, QStringLiteral("K > N'b'")},
        {texto, 7, 4, QStringLiteral("K > N'b'")}, // three pages skipped, three walked
        {texto, 8, std::nullopt, {}},
        {entera, 100, 4, QStringLiteral("K < 26")},
    };
    for (const Caso& c : casos) {
        const std::optional<grid::CotasPagina::Cota> cota = c.cotas.cercana(c.pagina);
        ASSERT_EQ(cota.has_value(), c.desde.has_value()) << "page " << c.pagina;
        if (cota) {
            EXPECT_EQ(cota->pagina, *c.desde) << "page " << c.pagina;
            EXPECT_EQ(cota->condicion, c.condicion) << "page " << c.pagina;
        }
    }
}
