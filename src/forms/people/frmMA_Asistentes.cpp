#include "forms/people/frmMA_Asistentes.h"

#include "platform/ui/Frame.h"
#include "platform/ui/TabStrip.h"

namespace {

constexpr int kAncho = 9720;
constexpr int kAlto = 7380;
constexpr long kCianClaro = 0xFFFFC0;

} // namespace

frmMA_Asistentes::frmMA_Asistentes()
    : FormularioPersona(QStringLiteral("frmMA_Asistentes"), kAncho, kAlto, QStringLiteral("MA_ASISTENTES"))
{
    setCaption(QStringLiteral("Asistentes"));
    crearBarra(kAncho);
    crearPestanas(120, 600, kAncho - 240, 6660);
    QWidget* generales = SSTab1->Page(0);
    QWidget* notas = SSTab1->Page(1);

    // First tab, in the order the boxes take the focus.
    crearRotulo(generales, 0, QStringLiteral("Nombre y Apellido:"), 240, 540);
    crearCaja(generales, 0, QStringLiteral("Nombre_y_Apellido"), QStringLiteral("MA_ASISTENTES"), 2040, 540, 5040, 1);
    crearRotulo(generales, 1, QStringLiteral("Empresa"), 240, 940);
    crearCaja(generales, 15, QStringLiteral("CuentaRel"), QStringLiteral("vt_clientes"), 2040, 940, 1560, 2);
    crearDetalle(generales, 1, 3720, 940, 5520);
    crearRotulo(generales, 2, QStringLiteral("Celular:"), 240, 1440);
    crearCaja(generales, 7, QStringLiteral("Celular"), {}, 2040, 1440, 2760, 3);
    crearRotulo(generales, 3, QStringLiteral("E-m@il:"), 240, 1840);
    crearCaja(generales, 8, QStringLiteral("email"), {}, 2040, 1840, 2760, 4);
    LblPersonales = &crearRotulo(generales, 4, QStringLiteral("Datos Personales"), 5100, 1410, 4140);
    LblPersonales->setAlignment(2);
    LblPersonales->setBackColor(kCianClaro);
    crearCaja(generales, 14, QStringLiteral("TelefonoPart"), {}, 5100, 1840, 4140, 5);
    crearCaja(generales, 13, QStringLiteral("FaxPart"), {}, 5100, 2240, 4140, 6);
    crearCaja(generales, 12, QStringLiteral("CelularPart"), {}, 5100, 2640, 4140, 7);
    crearCaja(generales, 11, QStringLiteral("emailPart"), {}, 5100, 3040, 4140, 8);
    crearRotulo(generales, 5, QStringLiteral("WebSite:"), 240, 2240);
    crearCaja(generales, 9, QStringLiteral("WebSite"), {}, 2040, 2240, 2760, 9);

    // Second tab: the notes.
    crearRotulo(notas, 6, QStringLiteral("Observaciones"), 240, 510, 2400);
    crearCaja(notas, 10, QStringLiteral("Observaciones"), {}, 240, 840, kAncho - 720, 10, true)
        .Move(240, 840, kAncho - 720, 5580);

    // The company's address block: shown, never typed.
    crearMarcoEmpresa(240, 3540, kAncho - 720, 2900);
    struct Fila {
        int indice;
        const char* campo;
        const char* caption;
        const char* tag;
    };
    const Fila filas[] = {{1, "Domicilio", "Domicilio:", ""}, {2, "Localidad", "Localidad:", ""},
                          {4, "C_Postal", "C Postal:", ""},   {3, "Provincia", "Provincia:", "TA_ESTADOS"},
                          {5, "Telefono", "Telefono:", ""},   {6, "Fax", "Fax:", ""}};
    int y = 360;
    int rotulo = 7;
    for (const Fila& f : filas) {
        crearRotulo(Frame1, rotulo++, QString::fromUtf8(f.caption), 240, y, 1200);
        crearCaja(Frame1, f.indice, QString::fromUtf8(f.campo), QString::fromUtf8(f.tag), 1560, y,
                  f.indice == 1 ? 6900 : 3600, 10 + f.indice);
        if (f.indice == 3)
            crearDetalle(Frame1, 0, 2400, y, 3960);
        y += 420;
    }
    txtFields(3).setWidth(720);

    conectarEventos();
}

QString frmMA_Asistentes::MensajeEmpresa() const
{
    return QStringLiteral("El código de Empresa informado es incorrecto!!!");
}

bool frmMA_Asistentes::consultarTag(const QString& tag, ui::TextBox& caja)
{
    if (tag.compare(QLatin1String("MA_ASISTENTES"), Qt::CaseInsensitive) != 0)
        return false;
    consultarLista(caja, QStringLiteral("NOMBRE_Y_APELLIDO"),
                   QStringLiteral("SELECT NOMBRE_Y_APELLIDO FROM MA_ASISTENTES"), true, false);
    return true;
}

void frmMA_Asistentes::alInicializar()
{
    SSTab1->setTab(0);
}
