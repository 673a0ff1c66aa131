/*
 * Lays out the shared code and description catalogue window on top of FormularioEdicion: the
 * command bar across the top, and a frame holding the code box, the description box and a label
 * beside the code box. The boxes go into txtFields at indexes 0 and 1, and the label into LBLDesc
 * at 0, before conectarEventos runs, so the boxes exist when their handlers and tab order are set.
 * The two sheet strings are kept for the ClavePlanilla and SentenciaPlanilla overrides.
 */
#include "forms/catalogs/FormularioCatalogo.h"

#include "platform/ui/Frame.h"

namespace {
constexpr int kAncho = 8700;
constexpr int kAlto = 2160;
constexpr int kLargoTexto = 30;
} // namespace

FormularioCatalogo::FormularioCatalogo(const QString& nombre, const QString& caption, const QString& tabla,
                                       const QString& claveTabla, QString clavePlanilla, QString sentenciaPlanilla)
    : FormularioEdicion(nombre, kAncho, kAlto, tabla, claveTabla), clavePlanilla_(std::move(clavePlanilla)),
      sentenciaPlanilla_(std::move(sentenciaPlanilla))
{
    setCaption(caption);
    crearBarra(kAncho);

    Frame1 = new ui::Frame(this);
    Frame1->setName(QStringLiteral("Frame1"));
    // The frame is kAncho-240 wide, leaving 120 twips on each side; its top at 600 clears the
    // 480-twip command bar.
    Frame1->Move(120, 600, kAncho - 240, 1440);
    Frame1->setTabIndex(3);

    LblCodigo = new ui::Label(Frame1, QStringLiteral("Código"));
    LblCodigo->setName(QStringLiteral("LblCodigo"));
    LblCodigo->Move(240, 360, 1200, 285);
    LblDescripcion = new ui::Label(Frame1, QStringLiteral("Descripcion"));
    LblDescripcion->setName(QStringLiteral("Label1"));
    LblDescripcion->Move(240, 840, 1200, 285);

    auto* codigo = new ui::TextBox(Frame1);
    // The key box's DataField is claveTabla, which FormularioEdicion compares with its own key
    // column to treat this box as the key.
    codigo->setDataField(claveTabla);
    codigo->setTag(tabla);
    // Both boxes accept at most kLargoTexto (30) characters.
    codigo->setMaxLength(kLargoTexto);
    codigo->Move(1560, 330, 1320, 315);
    codigo->setTabIndex(0);
    txtFields.add(codigo, 0);

    auto* descripcion = new ui::TextBox(Frame1);
    descripcion->setDataField(QStringLiteral("Descripcion"));
    descripcion->setMaxLength(kLargoTexto);
    descripcion->Move(1560, 810, 4560, 315);
    descripcion->setTabIndex(1);
    txtFields.add(descripcion, 1);

    auto* desc = new ui::Label(Frame1, QStringLiteral("..."));
    desc->Move(3000, 360, 3120, 285);
    LBLDesc.add(desc, 0);

    conectarEventos();
}
