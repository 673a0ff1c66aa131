// The forms' fixture is compiled here as well, so these tests share it.
#include "forms/EntornoFormularios.cpp"

#include "EntornoPedidos.h"

#include "data/SqlLiteral.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"

// Sets the query mask path to consultas.vmd in the test database's folder, then seeds two
// customers, event 7 with every column given, event 8 with only its ID, name and place, and one
// contact tied to customer 11201.
EntornoPedidos::EntornoPedidos()
{
    gConsulta().gRutaMascaraConsultas = base.folder().file(QStringLiteral("consultas.vmd"));
    cliente("11201", "Stands del Plata SA", "Av. Corrientes", "1234", "Capital", "1043", "B", "4555-1000", "");
    cliente("11202", "Luces O'Brien SRL", "Mitre", "55", "Rosario", "2000", "S", "341-400", "");
    ejecutar("INSERT INTO MV_EVENTOS (ID, Nombre, Lugar, FhDesde, FhHasta, Confirmado, Convocante, Organizador, "
             "HoraArmado, HoraDesarme, Planos, Reglamento, AlturaMax, InstElectrica) VALUES (7, 'Expo Mueble', "
             "'La Rural', '20260310', '20260315', 1, 'Camara', 'Ferias SA', '08:00', '20:00', 0, 1, '4 m', "
             "'Trifasica')");
    ejecutar("INSERT INTO MV_EVENTOS (ID, Nombre, Lugar) VALUES (8, 'Feria del Libro', 'Costa Salguero')");
    ejecutar("INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, CuentaRel) VALUES ('Ana Paz', '11201')");
}

EntornoPedidos::~EntornoPedidos()
{
    // The window is closed before the shared mask path is cleared, so no later test inherits
    // either.
    cerrar<FrmPedidos>();
    gConsulta().gRutaMascaraConsultas.clear();
}

void EntornoPedidos::pedido(int numero, const QString& empresa, const QString& idEvento, const QString& eventoLibre,
                            const QString& estado)
{
    // arg(numero) fills %1 and the four-argument arg fills %2 to %5 in order; idEvento goes in
    // unquoted, so it must be a numeric literal such as "8" or "-1", while the texts pass through
    // TextoSQL.
    ejecutar(QStringLiteral("INSERT INTO MV_PEDIDOS (IdComprobante, Empresa, IdEmpresa, Contacto, IdEvento, "
                            "EventoLibre, Estado, Presupuesto_Inicial) VALUES (%1, %2, '11201', 'Ana Paz', %3, %4, "
                            "%5, '1000')")
                 .arg(numero)
                 .arg(data::TextoSQL(empresa), idEvento, data::TextoSQL(eventoLibre), data::TextoSQL(estado)));
}

void EntornoPedidos::archivo(int numero, const QString& nro, const QString& ruta, const QString& tipo)
{
    // Every file row gets the date '01/02/2026'; its number is stored as quoted text.
    ejecutar(QStringLiteral("INSERT INTO MV_PEDIDOS_ARCH (IdComprobante, NroArchivo, Fecha, Ruta, TipoArchivo) "
                            "VALUES (%1, %2, '01/02/2026', %3, %4)")
                 .arg(numero)
                 .arg(data::TextoSQL(nro), data::TextoSQL(ruta), data::TextoSQL(tipo)));
}

void EntornoPedidos::celda(FrmPedidos& w, ui::FlexGrid& grilla, int fila, int col, const QString& texto)
{
    testsupport::activate(w);
    grilla.SetFocus();
    grilla.setRow(fila);
    grilla.setCol(col);
    // The first character typed on the grid opens its editor; for "1" nothing more is typed and
    // Enter commits it.
    testsupport::typeText(grilla, texto.left(1));
    // MsFlexGrid1 edits through TxtEdit, and any other grid goes through txtEdit2.
    ui::TextBox& editor = &grilla == w.MsFlexGrid1 ? *w.TxtEdit : *w.txtEdit2;
    testsupport::typeText(editor, texto.mid(1));
    testsupport::pressKey(editor, Qt::Key_Return);
}

QStringList EntornoPedidos::nota(int numero, const QString& columnas)
{
    QStringList valores;
    // One query per comma-separated column, with both name and value trimmed: "Empresa, Estado"
    // gives two queries and two values.
    for (const QString& c : columnas.split(QLatin1Char(',')))
        valores
            << valor(QStringLiteral("SELECT %1 FROM MV_PEDIDOS WHERE IdComprobante = %2").arg(c.trimmed()).arg(numero))
                   .trimmed();
    return valores;
}

QStringList EntornoPedidos::archivos(int numero)
{
    QStringList filas;
    auto rs = ado::Recordset::create();
    // TipoArchivo DESC lists PRE rows before BOC rows.
    rs->Open(QStringLiteral("SELECT TipoArchivo, NroArchivo, Fecha, Ruta FROM MV_PEDIDOS_ARCH WHERE IdComprobante = %1 "
                            "ORDER BY TipoArchivo DESC, NroArchivo")
                 .arg(numero),
             base.connection());
    while (!rs->EOF_()) {
        QStringList f;
        for (int c = 0; c < 4; ++c) {
            const vb::Variant v = rs->fields().Item(c).Value();
            // Null fields print as "<null>" so they differ from empty text.
            f << (v.isNull() ? QStringLiteral("<null>") : vb::CStr(v));
        }
        filas << f.join(QLatin1Char('|'));
        rs->MoveNext();
    }
    return filas;
}

QStringList EntornoPedidos::filas(const ui::FlexGrid& grilla)
{
    QStringList f;
    // Row 0 is the header, and the fourth column ("Ver") is left out.
    for (int i = 1; i < grilla.Rows(); ++i)
        f << grilla.TextMatrix(i, 0) + "|" + grilla.TextMatrix(i, 1) + "|" + grilla.TextMatrix(i, 2);
    return f;
}
