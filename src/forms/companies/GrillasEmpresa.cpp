/*
 * Fills the discount grid with the enabled purchase conditions and checks the sellers' credit
 * limits against the total limit. InicializaGrids clears the grid, writes the header row from
 * kColumnas, and then adds one row per record of the conditions list. Its work runs as ErrorSteps,
 * whose trap reports errors through the error dialog under the routine's name. The recordset it
 * opens is closed in atExit. SumaLimitesVendedores finds the boxes by their bound column names and
 * compares the sums as scaled integers.
 */
#include "forms/companies/GrillasEmpresa.h"

#include "data/DB_Dll.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/Form.h"
#include "platform/variant/Variant.h"
#include "toolkit/Globales.h"

#include <array>

namespace {

struct ColumnaDescuentos {
    const char* titulo;
    int letras; // width: the window's text width of this many "X"
};

constexpr std::array<ColumnaDescuentos, 8> kColumnas{{
    {"Código", 5},
    {"Descripción", 20},
    {"Dias", 5},
    {"% 1", 4},
    {"% 2", 4},
    {"% 3", 4},
    {"% 4", 4},
    {"% 5", 4},
}};

int trapGrillas(const vb::VbError& e, const QString& rutina)
{
    return gUtil().DialogoError(e, std::nullopt, rutina);
}

} // namespace

// ---- Building the grid ---------------------------------------------------------------

void InicializaGrids(ui::FlexGrid& MsFlexGrid1, const ui::Form& ventana)
{
    ado::RecordsetPtr rs;
    const auto trap
        = [](const vb::VbError& e, std::size_t) { return trapGrillas(e, QStringLiteral("InicializaGrids")); };
    ui::ErrorSteps proc(trap);
    proc.step([&] { MsFlexGrid1.Clear(); });
    proc.step([&] { MsFlexGrid1.setCols(int(kColumnas.size())); });
    // The grid starts with two rows, one of them fixed, so row 1 is the first data row and the
    // first record fills it in place; if the list is empty, one blank data row is left.
    proc.step([&] { MsFlexGrid1.setRows(2); });
    proc.step([&] {
        MsFlexGrid1.setFixedRows(1);
        MsFlexGrid1.setFixedCols(0);
    });
    proc.step([&] {
        for (int c = 0; c < int(kColumnas.size()); ++c) {
            MsFlexGrid1.setTextMatrix(0, c, QString::fromUtf8(kColumnas[std::size_t(c)].titulo));
            const QString equis(kColumnas[std::size_t(c)].letras, QLatin1Char('X'));
            MsFlexGrid1.setColWidth(c, int(ventana.TextWidth(equis)));
        }
    });
    proc.step([&] {
        gBaseDatos().AbrirRecordset(
            QStringLiteral("SELECT * FROM V_TA_CPRA_VTA where (HABILITADOPARA IS NULL OR HABILITADOPARA ='' OR "
                           "CHARINDEX('C',HABILITADOPARA,1)>0) ORDER BY CANTIDADDIAS"),
            rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    });
    // When there is no record, the grid keeps only its header and the blank row.
    proc.step([&] {
        if (!rs || rs->BOF())
            ui::ExitProcedure();
    });
    proc.step([&] {
        // One step per record, so that a retry or a skip acts on that record
        // alone; a record that cannot be passed ends the list.
        while (!rs->EOF_()) {
            bool avanzo = false;
            ui::ErrorSteps fila(trap);
            fila.step([&] {
                // Each record writes to the last row. The grid grows only when another record
                // follows, so no empty row is left at the end: three records take Rows from 2 to 4
                // and fill rows 1 to 3.
                const int r = MsFlexGrid1.Rows() - 1;
                MsFlexGrid1.setTextMatrix(r, 0, gUtil().NuloATexto((*rs)["IDCond_Cpra_Vta"]).trimmed());
                MsFlexGrid1.setTextMatrix(r, 1, gUtil().NuloATexto((*rs)["Descripcion"]).trimmed());
                MsFlexGrid1.setTextMatrix(r, 2, gUtil().NuloATexto((*rs)["CantidadDias"]).trimmed());
            });
            fila.step([&] {
                rs->MoveNext();
                avanzo = true;
            });
            fila.step([&] {
                if (!rs->EOF_())
                    MsFlexGrid1.setRows(MsFlexGrid1.Rows() + 1);
            });
            const ui::ErrorSteps::Outcome resultado = fila.run();
            // If MoveNext has not completed, the loop would read the same record again, so the
            // list ends when the advance fails or when the trap leaves.
            if (resultado.left || !avanzo)
                ui::ExitProcedure();
        }
    });
    proc.atExit([&] {
        if (rs)
            gBaseDatos().CierraRecordset(rs);
    });
    proc.run();
}

// ---- Sellers' credit limits -------------------------------------------------------------------

bool SumaLimitesVendedores(const ui::ControlArray<ui::TextBox>& txtFields)
{
    const int desde = gUtilCampos().IndiceDataField(QStringLiteral("limite_credito1"), txtFields);
    const int hasta = gUtilCampos().IndiceDataField(QStringLiteral("limite_credito5"), txtFields);
    // The boxes are summed as scaled integers. Limits of "100" and "50" give 1,000,000 + 500,000 =
    // 1,500,000, and a total limit of "150" (1,500,000) passes, since equal counts as within. A
    // sum beyond 64 bits raises error 6 instead of wrapping.
    std::int64_t total = 0; // Currency, in ten-thousandths
    // Sums every box whose index lies between those of limite_credito1 and limite_credito5,
    // inclusive.
    for (int i = desde; i <= hasta; ++i) {
        if (__builtin_add_overflow(total, gUtil().TextoANumero(txtFields(i).Text()).scaled, &total))
            throw vb::VbError(6, QStringLiteral("Overflow"), QStringLiteral("SumaLimitesVendedores"));
    }
    const int limite = gUtilCampos().IndiceDataField(QStringLiteral("Limite_credito"), txtFields);
    return gUtil().TextoANumero(txtFields(limite).Text()).scaled >= total;
}
