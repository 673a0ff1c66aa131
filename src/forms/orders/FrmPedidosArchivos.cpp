// The two attached-file grids ("Archivos" and "Bocetos"), each edited through
// its own in-cell editor, and the "Ver" button that opens the row's file.

#include "forms/orders/FrmPedidos.h"

#include "data/GrabacionRegistros.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "toolkit/Equipo.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilKor.h"

namespace {

struct ColumnaArchivo {
    const char* titulo;
    int ancho;
    const char* campo;
    const char* tag;
    int largo;
};
constexpr ColumnaArchivo kColumnas[] = {
    {"Nro", 1000, "Nro", "", 15},
    {"Fecha", 1200, "Fecha", "FECHA", 10},
    {"Ruta", 3000, "Ruta", "RUTA_ARCHIVO", 100},
    {"Ver", 500, "Ver", "", 100},
};

} // namespace

// Only MsFlexGrid1 maps to editor1_, and any other grid maps to editor2_. Both editors exist once
// crearGrilla has run for indexes 0 and 1.
EditorCelda& FrmPedidos::editorDe(const ui::FlexGrid& grilla) const
{
    return &grilla == MsFlexGrid1 ? *editor1_ : *editor2_;
}

void FrmPedidos::conectarGrilla(ui::FlexGrid& grilla, ui::TextBox& editor, ui::PictureBox& guia, int boton)
{
    EditorCelda::Reglas reglas;
    for (const ColumnaArchivo& c : kColumnas)
        reglas.columnas.push_back({QString::fromLatin1(c.campo), QString::fromLatin1(c.tag), c.largo});
    // The "Ver" column holds the open button, not a value.
    reglas.editable = [](const ui::FlexGrid&, int, int col) { return col <= 2; };
    reglas.columnaFinal = 2;
    reglas.desdeColumna0 = 1;
    reglas.margenGuia = 500;
    reglas.focoComoEntrada = true;
    // The grid and editor are captured as pointers because the lambdas are kept by the EditorCelda
    // after this call returns.
    ui::FlexGrid* g = &grilla;
    ui::TextBox* e = &editor;
    EditorCelda::Anfitrion anfitrion;
    anfitrion.CampoValida = [this](ui::TextBox& caja) { CampoValida(-1, caja); };
    anfitrion.HayError = [this] { return HayError; };
    anfitrion.Activar = [this, e] { ControlActivo = e; };
    anfitrion.ConsultaHabilitada = [this](bool on) {
        if (UtilKor1 != nullptr)
            UtilKor1->setConsultaHabilitada(on);
    };
    // The row's open button stands over its "Ver" cell.
    anfitrion.FilaCambiada = [this, g, boton] {
        // The button sits right of columns 0 to 2 of the current row. With the widths of kColumnas
        // that is x = grid left + 50 + 1000 + 1200 + 3000 = left + 5250, y = grid top + cell top,
        // 500 wide and one cell high.
        ui::CommandButton& ver = cmdVer(boton);
        ver.Move(g->Left() + 50 + g->ColWidth(0) + g->ColWidth(1) + g->ColWidth(2), g->Top() + g->CellTop(),
                 g->ColWidth(3), g->CellHeight());
        ver.setVisible(true);
    };
    auto celda = std::make_unique<EditorCelda>(grilla, editor, guia, std::move(reglas), std::move(anfitrion));
    celda->conectar();
    // boton 0 selects editor1_ and any other value selects editor2_. The old editor's pointer
    // leaves editoresCelda_ before the new one joins, and destino is replaced last. So a second
    // call for the same grid leaves no pointer to a destroyed editor in the list.
    std::unique_ptr<EditorCelda>& destino = boton == 0 ? editor1_ : editor2_;
    std::erase(editoresCelda_, destino.get());
    editoresCelda_.push_back(celda.get());
    destino = std::move(celda);
}

void FrmPedidos::InicializaGrillas()
{
    for (ui::FlexGrid* grilla : {MsFlexGrid1, MSFlexGrid2}) {
        // Row 0 holds the headings and row 1 starts empty. CargarArchivos writes from row 1 and
        // adds a row per file, so one blank row always stays at the end.
        grilla->Clear();
        grilla->setCols(4);
        grilla->setRows(2);
        for (int c = 0; c < 4; ++c) {
            grilla->setTextMatrix(0, c, QString::fromUtf8(kColumnas[c].titulo));
            grilla->setColWidth(c, kColumnas[c].ancho);
        }
    }
}

void FrmPedidos::MsflexEditar(ui::FlexGrid& Grilla, ui::TextBox& /*Editor*/, int KeyAscii)
{
    // The Editor argument is ignored, because the grid alone picks the editor.
    editorDe(Grilla).MsflexEditar(KeyAscii);
}

void FrmPedidos::MSFlex_EditKeyCode(ui::FlexGrid& Grilla, ui::TextBox& /*Editor*/, int KeyCode, int Shift)
{
    editorDe(Grilla).MSFlex_EditKeyCode(KeyCode, Shift);
}

void FrmPedidos::cmdVer_Click(int Index)
{
    // Any nonzero index means the "Bocetos" grid.
    ui::FlexGrid& grilla = Index != 0 ? *MSFlexGrid2 : *MsFlexGrid1;
    // The path is column 2 of the grid's current row, the "Ruta" column of kColumnas.
    const QString ruta = grilla.TextMatrix(grilla.Row(), 2);
    if (ExisteArchivo(ruta))
        gEquipo().AbrirDocumento(this, QStringLiteral("Open"), ruta, QString(), QString(), 1);
    else
        ui::MsgBox(QStringLiteral("La ruta especificada no es válida!!!"), ui::vbInformation,
                   QStringLiteral("Aviso al Usuario"));
}
