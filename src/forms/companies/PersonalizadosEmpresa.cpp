// The custom fields of an account: the columns of MA_CUENTASADIC whose name
// begins with "P_", listed in the companies window's grid MSFlexGrid5 one
// row each: the name without "P_" and the value.

#include "forms/companies/GrillasEmpresa.h"
#include "platform/ui/ErrorSteps.h"
#include "toolkit/Globales.h"

namespace {

constexpr int kAnchoCampo = 2000;
constexpr int kAnchoValor = 4000;

bool esPersonalizado(const QString& columna)
{
    return columna.left(2).compare(QLatin1String("P_"), Qt::CaseInsensitive) == 0;
}

// The value as the grid shows it: trimmed text, Booleans as 1 and 0.
QString textoValor(const ado::Field& campo)
{
    const QString texto = gUtil().NuloATexto(campo).trimmed();
    if (texto.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("1");
    if (texto.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0");
    return texto;
}

} // namespace

void AsignarPersonalizados(ui::FlexGrid& MsFlexGrid1, ado::Recordset& Lrcs, bool ConValores)
{
    const auto trap = [](const vb::VbError& e, std::size_t) {
        return gUtil().DialogoError(e, std::nullopt, QStringLiteral("AsignarPersonalizados"));
    };
    ui::ErrorSteps proc(trap);
    proc.step([&] { MsFlexGrid1.setRows(1); });
    proc.step([&] {
        MsFlexGrid1.setTextMatrix(0, 0, QStringLiteral("Campo"));
        MsFlexGrid1.setTextMatrix(0, 1, QStringLiteral("Valor"));
    });
    proc.step([&] {
        const int columnas = Lrcs.fields().Count();
        for (int i = 0; i < columnas; ++i) {
            // One column at a time, so that a retry or a skip acts on that
            // column alone.
            bool personalizado = false;
            ui::ErrorSteps columna(trap);
            columna.step([&] { personalizado = esPersonalizado(Lrcs.fields().Item(i).Name()); });
            columna.step([&] {
                if (personalizado)
                    MsFlexGrid1.setRows(MsFlexGrid1.Rows() + 1);
            });
            columna.step([&] {
                if (personalizado)
                    MsFlexGrid1.setTextMatrix(MsFlexGrid1.Rows() - 1, 0, Lrcs.fields().Item(i).Name().mid(2).trimmed());
            });
            columna.step([&] {
                if (personalizado && ConValores && !Lrcs.BOF() && !Lrcs.EOF_())
                    MsFlexGrid1.setTextMatrix(MsFlexGrid1.Rows() - 1, 1, textoValor(Lrcs.fields().Item(i)));
            });
            if (columna.run().left)
                ui::ExitProcedure();
        }
    });
    proc.step([&] { MsFlexGrid1.setColWidth(0, kAnchoCampo); });
    proc.step([&] { MsFlexGrid1.setColWidth(1, kAnchoValor); });
    proc.step([&] {
        if (MsFlexGrid1.Rows() > 1)
            MsFlexGrid1.setFixedRows(1);
    });
    proc.run();
}
