// The data sheet of every window, opened with F8 from the window the menu
// opened and walked page by page with the sheet's own buttons: together the
// pages hold each row of the sheet's statement once, as a plain SELECT of
// that statement gives them, whatever the statement reads (tables and
// views), with keys stored out of order and a row the engine has moved by
// an UPDATE; a page reached again by a jump or after a refresh holds the
// same rows as on the walk.

#include "ConVentanaPrincipal.h"
#include "app/MDIZelto.h"
#include "app/VentanasMenu.h"
#include "data/DB_Dll.h"
#include "forms/common/FormularioEdicion.h"
#include "grid/VmDbGrid.h"
#include "grid/frmPlanillaDatos.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Toolbar.h"
#include "platform/variant/Conversions.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"
#include "support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Keys inserted in this order: neither the key's order nor its reverse.
const int kDesorden[] = {5, 1, 4, 2, 3, 6, 11, 7, 12, 8, 10, 9};

class PlanillasVentanas : public ConVentanaPrincipal {
protected:
    void ejecutar(const QString& sql) { base.connection()->Execute(sql); }

    // Rows of every table a window's sheet reads, keyed out of order; then
    // one row of each changed, which a server stores anew elsewhere.
    void llenar()
    {
        ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '11')"));
        for (int k : kDesorden) {
            const QString n = QString::number(k);
            const QString dos = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
            ejecutar(QStringLiteral("INSERT INTO MV_PEDIDOS (IdComprobante, Empresa, Estado) VALUES (%1, 'E%1', "
                                    "'Probable')")
                         .arg(n));
            ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('1101%1', "
                                    "'Empresa %1', 0)")
                         .arg(dos));
            ejecutar(QStringLiteral("INSERT INTO TA_CATEGORIA (IdCategoria, Descripcion) VALUES (%1, 'A%1')").arg(n));
            ejecutar(QStringLiteral("INSERT INTO P_TA_CONOCIMIENTOS (IdConocimiento, Descripcion) VALUES (%1, 'E%1')")
                         .arg(n));
            ejecutar(QStringLiteral("INSERT INTO MV_EVENTOS (ID, Nombre) VALUES (%1, 'Evento %1')").arg(n));
            ejecutar(QStringLiteral("INSERT INTO MA_CONTACTOS (Nombre_y_Apellido) VALUES ('Contacto %1')").arg(dos));
            ejecutar(QStringLiteral("INSERT INTO MA_ASISTENTES (Nombre_y_Apellido) VALUES ('Asistente %1')").arg(dos));
        }
        ejecutar(QStringLiteral("UPDATE MV_PEDIDOS SET Estado = 'Intermedia' WHERE IdComprobante = 1"));
        ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'Primera' WHERE Codigo = '110101'"));
        ejecutar(QStringLiteral("UPDATE TA_CATEGORIA SET Descripcion = 'Primera' WHERE IdCategoria = 1"));
        ejecutar(QStringLiteral("UPDATE P_TA_CONOCIMIENTOS SET Descripcion = 'Primera' WHERE IdConocimiento = 1"));
        ejecutar(QStringLiteral("UPDATE MV_EVENTOS SET Lugar = 'Primero' WHERE ID = 1"));
        ejecutar(
            QStringLiteral("UPDATE MA_CONTACTOS SET Domicilio = 'Primero' WHERE Nombre_y_Apellido = 'Contacto 01'"));
        ejecutar(
            QStringLiteral("UPDATE MA_ASISTENTES SET Domicilio = 'Primero' WHERE Nombre_y_Apellido = 'Asistente 01'"));
    }

    // The key of each row of a statement, as a plain SELECT of it gives them.
    QStringList claves(const QString& sql, const QString& clave) const
    {
        QStringList r;
        const ado::RecordsetPtr rs = base.connection()->Execute(sql);
        for (; !rs->EOF_(); rs->MoveNext())
            r << vb::CStr(rs->fields().Item(clave).Value());
        return r;
    }

    // The names of a statement's columns, as a plain SELECT of it gives them.
    QStringList campos(const QString& sql) const
    {
        QStringList r;
        const ado::RecordsetPtr rs = base.connection()->Execute(sql);
        const ado::Fields f = rs->fields();
        for (int i = 0; i < f.Count(); ++i)
            r << f.Item(i).Name().toUpper();
        return r;
    }

    // The headers of the columns the sheet shows (the key it reads for its
    // pages travels in a hidden column of its own).
    static QStringList columnasVistas(VmDbGrid& g)
    {
        QStringList r;
        const ui::FlexGrid& m = *g.MsFlexGrid1;
        const int fijas = m.FixedCols() > 0 ? 1 : 0;
        for (int c = fijas; c < m.Cols(); ++c)
            if (!m.isColumnHidden(c - fijas) && m.columnWidth(c - fijas) > 0)
                r << m.TextMatrix(0, c).toUpper();
        return r;
    }

    // The keys of the page shown: the grid's last column.
    static QStringList pagina(VmDbGrid& g)
    {
        QStringList r;
        ui::FlexGrid& m = *g.MsFlexGrid1;
        for (int f = 1; f < m.Rows(); ++f)
            r << m.TextMatrix(f, m.Cols() - 1);
        return r;
    }

    // Page size typed into the page-size box and sent with Enter.
    static void tamano(VmDbGrid& g, const char* texto)
    {
        testsupport::click(*g.CboRegistros);
        g.CboRegistros->setText(QString());
        testsupport::typeText(*g.CboRegistros, QString::fromLatin1(texto));
        testsupport::pressKey(*g.CboRegistros, Qt::Key_Return);
    }

    // The sheet walked with "next page" from page 1: each page full but the
    // last, none repeating a row, all of them the rows of the statement;
    // then pages reached again by the other buttons, a jump and a refresh.
    void recorrer(frmPlanillaDatos& p, const char* menu, long porPagina)
    {
        VmDbGrid& g = *p.VmDbGrid1;
        const QString clave = p.PrimaryKey.isEmpty() ? QStringLiteral("ID") : p.PrimaryKey;
        QStringList esperadas = claves(p.SQL, clave);
        ASSERT_EQ(esperadas.size(), 12) << p.SQL.toStdString();
        const long paginas = (esperadas.size() + porPagina - 1) / porPagina;
        ASSERT_EQ(g.UltimaPagina(), paginas);
        EXPECT_EQ(columnasVistas(g), campos(p.SQL)) << menu << ": the sheet shows the statement's columns";
        std::vector<QStringList> vistas;
        QStringList todas;
        for (long n = 1; n <= paginas; ++n) {
            if (n > 1)
                testsupport::click(*g.cmdSiguiente);
            ASSERT_EQ(g.PaginaActual(), n);
            vistas.push_back(pagina(g));
            EXPECT_EQ(vistas.back().size(), std::min<long>(porPagina, esperadas.size() - (n - 1) * porPagina))
                << menu << " page " << n;
            todas += vistas.back();
        }
        QString texto;
        for (const QStringList& v : vistas)
            texto += (texto.isEmpty() ? QString() : QStringLiteral(" | ")) + v.join(QLatin1Char(','));
        std::printf("[ sheet    ] %s (%s): %s\n", menu, p.SQL.toUtf8().constData(), texto.toUtf8().constData());
        std::sort(todas.begin(), todas.end());
        std::sort(esperadas.begin(), esperadas.end());
        EXPECT_EQ(todas, esperadas) << menu << ": " << texto.toStdString();

        testsupport::click(*g.cmdPrimero);
        EXPECT_EQ(pagina(g), vistas.front()) << menu << " first";
        testsupport::click(*g.cmdUltimo);
        EXPECT_EQ(pagina(g), vistas.back()) << menu << " last";
        testsupport::click(*g.cmdAnterior);
        EXPECT_EQ(pagina(g), vistas[static_cast<std::size_t>(paginas - 2)]) << menu << " previous";
        g.cboPagSelect->setListIndex(0);
        g.cboPagSelect->setListIndex(static_cast<int>(paginas - 1));
        EXPECT_EQ(pagina(g), vistas.back()) << menu << " jump";
        testsupport::clickToolBar(*g.Toolbar1, *g.Toolbar1->Button(QStringLiteral("ACTUALIZAR")).action());
        EXPECT_EQ(pagina(g), vistas.back()) << menu << " refreshed";
        EXPECT_EQ(columnasVistas(g), campos(p.SQL)) << menu << " refreshed";
    }
};

TEST_F(PlanillasVentanas, EverySheetHoldsEachRowOfItsStatementOnce)
{
    llenar();
    for (const char* menu : {"MnuNotaPedido", "MnuEmpresa", "MnuActividades", "MnuEspecialidades", "MnuEventos",
                             "MnuContactos", "MnuAsistentes"}) {
        SCOPED_TRACE(menu);
        testsupport::clickMenuBar(*principal->menuBar(), *principal->MenuItem(QString::fromLatin1(menu)).action());
        QMdiSubWindow* marco = principal->area()->activeSubWindow();
        auto* ventana = marco != nullptr ? dynamic_cast<FormularioEdicion*>(marco->widget()) : nullptr;
        ASSERT_NE(ventana, nullptr);
        bool vista = false;
        ui::DialogScript script;
        script.windowOf<frmPlanillaDatos>([&](frmPlanillaDatos& p) {
            vista = true;
            EXPECT_EQ(columnasVistas(*p.VmDbGrid1), campos(p.SQL))
                << menu << ": the sheet shows the statement's columns";
            // Page size 5 typed in the box: three pages of 5, 5 and 2.
            tamano(*p.VmDbGrid1, "5");
            recorrer(p, menu, 5);
        });
        testsupport::pressKey(*principal, Qt::Key_F8);
        EXPECT_TRUE(vista) << "F8 opened no sheet";
        ventana->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
