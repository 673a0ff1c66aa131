// The in-cell editing of the companies window's two grids: opening the
// floating editor, its column set-up, its keys and its typing filter.

#include "forms/common/GeometriaCelda.h"
#include "forms/companies/GrillasEmpresa.h"

#include "platform/ui/App.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/KeyCodes.h"
#include "toolkit/Globales.h"

namespace {

constexpr int kErrorArgumento = 5;
constexpr int kCaretAlFinal = 1000;
constexpr int kPrimerDescuento = 3;
constexpr int kUltimoDescuento = 7;

bool esGrilla(const ui::FlexGrid& grilla, const char* nombre)
{
    return grilla.Name().compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

bool esDescuentos(const ui::FlexGrid& grilla)
{
    return esGrilla(grilla, "MsFlexGrid1");
}

bool esPersonalizados(const ui::FlexGrid& grilla)
{
    return esGrilla(grilla, "MSFlexGrid5");
}

bool hayFilaSiguiente(const ui::FlexGrid& grilla)
{
    return grilla.Row() < grilla.Rows() - 1;
}

} // namespace

// ---- Opening the editor ------------------------------------------------------------------

void MsflexGridEdt(ui::FlexGrid& MsFlexGrid, ui::TextBox& Edt, int& KeyAscii)
{
    // The code, description and days of a condition are not typed here.
    if (esDescuentos(MsFlexGrid) && MsFlexGrid.Col() >= 0 && MsFlexGrid.Col() <= 2)
        return;
    // The names of the custom fields are the columns the save writes to:
    // only their values are typed.
    if (esPersonalizados(MsFlexGrid) && MsFlexGrid.Col() < MsFlexGrid.FixedCols())
        return;
    // Nor the header (current only in a grid without data rows).
    if (MsFlexGrid.Row() < MsFlexGrid.FixedRows())
        return;
    if (KeyAscii >= 0 && KeyAscii <= ui::vbKeySpace) {
        Edt.setText(MsFlexGrid.Text());
        Edt.setSelStart(kCaretAlFinal);
    } else {
        Edt.setText(QString(QChar(static_cast<char16_t>(KeyAscii))));
        Edt.setSelStart(1);
    }
    ColocarEditorEnCelda(MsFlexGrid, Edt);
    Edt.setVisible(true);
    TextPropiedades(Edt, MsFlexGrid.Col());
    MostrarCeldaActual(MsFlexGrid);
    Edt.SetFocus();
}

void TextPropiedades(ui::TextBox& Texto, long Columna)
{
    if (Texto.Name().trimmed().compare(QLatin1String("TxtEdit"), Qt::CaseInsensitive) != 0)
        return;
    if (Columna < kPrimerDescuento || Columna > kUltimoDescuento)
        return;
    Texto.setDataField(QStringLiteral("Descuento"));
    Texto.setTag(QString());
    Texto.setMaxLength(0);
}

// ---- Keys ----------------------------------------------------------------------------------

void EditKeyCode(ui::FlexGrid& MsFlexGrid, ui::TextBox& Edt, int& KeyCode, int /*Shift*/)
{
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) {
        if (e.Number() == kErrorArgumento)
            return int(ui::ErrNext);
        return gUtil().DialogoError(e, std::nullopt, QStringLiteral("EditKeyCode"));
    });
    // The grid taking the focus writes the editor's text into the cell.
    const auto alFoco = [&] {
        proc.step([&] { MsFlexGrid.SetFocus(); });
        proc.step([] { ui::DoEvents(); });
    };
    switch (KeyCode) {
    case ui::vbKeyReturn:
        alFoco();
        proc.step([&] {
            const int col = MsFlexGrid.Col();
            if (esDescuentos(MsFlexGrid)) {
                if (col == kUltimoDescuento) {
                    if (hayFilaSiguiente(MsFlexGrid))
                        MsFlexGrid.setRow(MsFlexGrid.Row() + 1);
                    MsFlexGrid.setCol(1);
                } else if (col >= kPrimerDescuento && col < kUltimoDescuento) {
                    MsFlexGrid.setCol(col + 1);
                }
            } else if (esPersonalizados(MsFlexGrid) && col == 1 && hayFilaSiguiente(MsFlexGrid)) {
                MsFlexGrid.setRow(MsFlexGrid.Row() + 1);
                MsFlexGrid.setCol(1);
            }
        });
        break;
    case ui::vbKeyEscape:
        // Hidden before the grid takes the focus: the typed text is dropped.
        proc.step([&] { Edt.setVisible(false); });
        proc.step([&] { MsFlexGrid.SetFocus(); });
        break;
    case ui::vbKeyUp:
        alFoco();
        proc.step([&] {
            if (MsFlexGrid.Row() > MsFlexGrid.FixedRows())
                MsFlexGrid.setRow(MsFlexGrid.Row() - 1);
        });
        break;
    case ui::vbKeyDown:
        alFoco();
        proc.step([&] {
            if (hayFilaSiguiente(MsFlexGrid)) {
                MsFlexGrid.setRow(MsFlexGrid.Row() + 1);
                MsFlexGrid.setCol(0);
            }
        });
        break;
    default: break;
    }
    proc.step([&] { MostrarCeldaActual(MsFlexGrid); });
    proc.run();
}

void FiltraTeclaEditor(const ui::FlexGrid& MsFlexGrid, const ui::TextBox& Edt, int& KeyAscii)
{
    if (MsFlexGrid.Col() <= 0)
        return;
    if (KeyAscii != ',' && KeyAscii != '.')
        return;
    const QString separador = gUtilCampos().SeparadorDecimal();
    if (separador.isEmpty())
        return;
    KeyAscii = separador.at(0).unicode();
    if (Edt.Text().trimmed().contains(separador.at(0)))
        KeyAscii = 0;
}
