// The two attached-file grids ("Archivos" and "Bocetos"): a floating editor
// per grid over the current cell, the key rules of Enter, Insert and Delete,
// the row guide and the "Ver" button that opens the row's file.

#include "forms/orders/FrmPedidos.h"

#include "app/comun/Ayudantes.h"
#include "data/GrabacionRegistros.h"
#include "platform/ui/App.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/PictureBox.h"
#include "toolkit/Equipo.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilKor.h"

namespace {

bool iguales(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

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

ui::FlexGrid& FrmPedidos::grillaDe(const ui::TextBox& editor) const
{
    return &editor == TxtEdit ? *MsFlexGrid1 : *MSFlexGrid2;
}

void FrmPedidos::conectarGrilla(ui::FlexGrid& grilla, ui::TextBox& editor, ui::PictureBox& guia, int boton)
{
    ui::FlexGrid* g = &grilla;
    ui::TextBox* e = &editor;
    ui::PictureBox* p = &guia;
    auto entrarCelda = [this, g, e] {
        ControlActivo = e;
        EditorPropiedades(g->Col());
        if (UtilKor1 != nullptr)
            UtilKor1->setConsultaHabilitada(!e->Tag().isEmpty());
    };
    grilla.onDblClick = [this, g, e] { MsflexEditar(*g, *e, 32); };
    grilla.onKeyPress = [this, g, e](int& KeyAscii) { MsflexEditar(*g, *e, KeyAscii); };
    grilla.onKeyDown = [this, g, e](int& KeyCode, int Shift) {
        if (KeyCode == ui::vbKeyInsert || KeyCode == ui::vbKeyDelete)
            MSFlex_EditKeyCode(*g, *e, KeyCode, Shift);
    };
    grilla.onEnterCell = entrarCelda;
    grilla.onGotFocus = [this, g, e, p, boton, entrarCelda] {
        filaColCambio(*g, *p, boton);
        entrarCelda();
        ControlActivo = e;
        // Focus back on the grid while editing drops the typed text.
        if (e->Visible()) {
            e->setVisible(false);
            e->setText(QString());
        }
    };
    grilla.onLeaveCell = [g, e] {
        if (!e->Visible())
            return;
        ui::ResumeNext([g, e] { g->setText(e->Text()); });
        ui::ResumeNext([e] { e->setText(QString()); });
        ui::ResumeNext([e] { e->setVisible(false); });
        ui::ResumeNext([g] { g->SetFocus(); });
    };
    grilla.onRowColChange = [this, g, p, boton] { filaColCambio(*g, *p, boton); };
    grilla.onScroll = [this, g, e] {
        if (e->Visible())
            MSFlex_EditKeyCode(*g, *e, ui::vbKeyReturn, 0);
    };

    editor.onClick = [this, g, e] {
        EditorPropiedades(g->Col());
        ControlActivo = e;
    };
    editor.onGotFocus = [this, g, e] {
        ControlActivo = e;
        EditorPropiedades(g->Col());
        if (UtilKor1 != nullptr)
            UtilKor1->setConsultaHabilitada(!e->Tag().trimmed().isEmpty());
    };
    editor.onKeyDown = [this, g, e](int& KeyCode, int /*Shift*/) {
        ui::ResumeNext([e] {
            if (!e->Visible())
                e->setVisible(true);
        });
        if (KeyCode != ui::vbKeyReturn)
            return;
        ui::ResumeNext([this, e] { CampoValida(-1, *e); });
        ui::ResumeNext([this, g, e] {
            if (!HayError)
                MSFlex_EditKeyCode(*g, *e, ui::vbKeyReturn, 0);
        });
    };
    editor.onKeyPress = [this, e](int& KeyAscii) { editorKeyPress(*e, KeyAscii); };
}

void FrmPedidos::InicializaGrillas()
{
    for (ui::FlexGrid* grilla : {MsFlexGrid1, MSFlexGrid2}) {
        grilla->Clear();
        grilla->setCols(4);
        grilla->setRows(2);
        for (int c = 0; c < 4; ++c) {
            grilla->setTextMatrix(0, c, QString::fromUtf8(kColumnas[c].titulo));
            grilla->setColWidth(c, kColumnas[c].ancho);
        }
    }
}

void FrmPedidos::EditorPropiedades(double Columna)
{
    const bool primero = ControlActivo && iguales(ControlActivo->Name(), QStringLiteral("txtEdit"));
    ui::TextBox& editor = primero ? *TxtEdit : *txtEdit2;
    const int c = static_cast<int>(Columna);
    if (c < 0 || c > 3 || c != Columna)
        return;
    editor.setDataField(QString::fromLatin1(kColumnas[c].campo));
    editor.setTag(QString::fromLatin1(kColumnas[c].tag));
    editor.setMaxLength(kColumnas[c].largo);
}

void FrmPedidos::editorKeyPress(ui::TextBox& editor, int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn)
        KeyAscii = 0;
    if (iguales(editor.Tag(), QStringLiteral("FECHA")))
        MascaraFecha(KeyAscii, editor);
    else
        gUtilCampos().FiltrarTecla(editor, KeyAscii);
}

void FrmPedidos::MsflexEditar(ui::FlexGrid& Grilla, ui::TextBox& Editor, int KeyAscii)
{
    // The "Ver" column holds the open button, not a value.
    if (Grilla.Col() > 2)
        return;
    ui::ResumeNext([&] {
        if (KeyAscii >= 0 && KeyAscii <= 32) {
            Editor.setText(Grilla.Text());
            Editor.setSelStart(1000);
        } else {
            Editor.setText(QString(QChar(KeyAscii)));
            Editor.setSelStart(1);
        }
    });
    ui::ResumeNext([&] {
        Editor.Move(Grilla.Left() + Grilla.CellLeft(), Grilla.Top() + Grilla.CellTop(), Grilla.CellWidth(),
                    Grilla.CellHeight());
    });
    ui::ResumeNext([&] {
        int tecla = KeyAscii;
        editorKeyPress(Editor, tecla);
    });
    ui::ResumeNext([&] { EditorPropiedades(Grilla.Col()); });
    ui::ResumeNext([&] { Editor.setVisible(true); });
    ui::ResumeNext([&] { Editor.SetFocus(); });
}

void FrmPedidos::MSFlex_EditKeyCode(ui::FlexGrid& Grilla, ui::TextBox& /*Editor*/, int KeyCode, int /*Shift*/)
{
    // Error 5 goes on with the next statement; any other ends the key.
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) {
        return e.Number() == vb::err::InvalidProcedureCall ? ui::ErrNext : ui::ErrLeave;
    });
    if (KeyCode == ui::vbKeyInsert) {
        proc.step([&] { Grilla.AddItem(QString(), Grilla.Row() + 1); });
    } else if (KeyCode == ui::vbKeyDelete) {
        proc.step([&] { Grilla.RemoveItem(Grilla.Row()); });
    } else if (KeyCode == ui::vbKeyReturn) {
        const bool siguienteFila = Grilla.Col() == 2 || Grilla.Col() == Grilla.Cols() - 1;
        if (siguienteFila) {
            proc.step([] { ui::DoEvents(); });
            proc.step([&] {
                if (Grilla.Row() <= Grilla.Rows() - 2) {
                    Grilla.setRow(Grilla.Row() + 1);
                } else {
                    Grilla.AddItem(QString());
                    Grilla.setRow(Grilla.Rows() - 1);
                }
            });
            proc.step([&] { Grilla.setCol(0); });
        } else {
            proc.step([&] { Grilla.setCol(Grilla.Col() + 1); });
        }
    }
    proc.step([&] {
        if (Grilla.CellTop() + Grilla.CellHeight() > Grilla.Height())
            Grilla.setTopRow(Grilla.TopRow() + 1);
    });
    proc.run();
}

void FrmPedidos::filaColCambio(ui::FlexGrid& grilla, ui::PictureBox& guia, int boton)
{
    guia.Move(grilla.Left() + 50, grilla.Top() + grilla.CellTop() + grilla.CellHeight(), grilla.Width() - 500,
              guia.Height());
    guia.setVisible(true);
    ui::CommandButton& ver = cmdVer(boton);
    ver.Move(grilla.Left() + 50 + grilla.ColWidth(0) + grilla.ColWidth(1) + grilla.ColWidth(2),
             grilla.Top() + grilla.CellTop(), grilla.ColWidth(3), grilla.CellHeight());
    ver.setVisible(true);
}

void FrmPedidos::cmdVer_Click(int Index)
{
    ui::FlexGrid& grilla = Index != 0 ? *MSFlexGrid2 : *MsFlexGrid1;
    const QString ruta = grilla.TextMatrix(grilla.Row(), 2);
    if (ExisteArchivo(ruta))
        gEquipo().AbrirDocumento(this, QStringLiteral("Open"), ruta, QString(), QString(), 1);
    else
        ui::MsgBox(QStringLiteral("La ruta especificada no es válida!!!"), ui::vbInformation,
                   QStringLiteral("Aviso al Usuario"));
}
