#include "grid/FrmCampos.h"

#include "comun/Ayudantes.h"
#include "platform/ui/App.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WindowPlace.h"

#include <QStyle>

namespace {

// The text after the first separator; empty when there is none, so a piece
// without its closing separator ends the walk instead of repeating it.
QString Despues(const QString& texto, QChar separador)
{
    const int p = texto.indexOf(separador);
    return p < 0 ? QString() : texto.mid(p + 1);
}

QString Antes(const QString& texto, QChar separador)
{
    const int p = texto.indexOf(separador);
    return p < 0 ? texto : texto.left(p);
}

QString SinCorchetes(QString t)
{
    return t.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
}

// Makes an entry current without touching the selected set: the user's
// marks are what Apply reads.
void HacerActual(ui::ListBox& lista, int indice)
{
    lista.setCurrentRow(indice, QItemSelectionModel::NoUpdate);
}

// Moves an entry from one position to another by inserting a copy and
// removing the original; the copy keeps the entry's selected mark and
// becomes current.
void Mover(ui::ListBox& lista, int desde, int insertarEn, int quitar, int actual)
{
    const bool marcada = lista.Selected(desde);
    lista.AddItem(lista.List(desde), insertarEn);
    lista.setSelected(insertarEn, marcada);
    lista.RemoveItem(quitar);
    HacerActual(lista, actual);
}

} // namespace

FrmCampos::FrmCampos() : ui::Form(QStringLiteral("FrmCampos"), 4380, 3180)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Label1 = new ui::Label(this, QStringLiteral("Seleccionar Columnas"));
    Label1->Move(60, 30, 3000, 270);
    // The hint runs the whole width: it goes below the close picture of the
    // top right corner.
    Label2 = new ui::Label(this, QStringLiteral("Control o Mayúscula para selección Múltiple"));
    Label2->Move(60, 390, 4260, 240);
    LstCampos = new ui::ListBox(this);
    LstCampos->setName(QStringLiteral("LstCampos"));
    LstCampos->setMultiSelect(2);
    LstCampos->Move(60, 660, 3780, 1950);

    auto forma = [this](int left, int top) {
        auto* s = new ui::Label(this);
        s->setBorderStyle(1);
        s->Move(left - 15, top - 15, 390, 390);
        s->setVisible(false);
        return s;
    };
    auto imagen = [this](const QString& nombre, QStyle::StandardPixmap dibujo, int left, int top) {
        auto* i = new ui::Image(this);
        i->setName(nombre);
        i->setPicture(style()->standardIcon(dibujo).pixmap(16, 16));
        i->Move(left, top, 360, 360);
        return i;
    };
    shpSubir = forma(3940, 900);
    shpBajar = forma(3940, 1500);
    Shape1 = forma(3970, 30);
    ImgSubir = imagen(QStringLiteral("ImgSubir"), QStyle::SP_ArrowUp, 3940, 900);
    ImgBajar = imagen(QStringLiteral("ImgBajar"), QStyle::SP_ArrowDown, 3940, 1500);
    ImgCancelar = imagen(QStringLiteral("ImgCancelar"), QStyle::SP_TitleBarCloseButton, 3970, 30);
    ImgCancelar->setToolTipText(QStringLiteral("Cerrar"));

    cmdAplicar = new ui::CommandButton(this, QStringLiteral("&Aplicar Seleccón"));
    cmdAplicar->Move(60, 2700, 2500, 375);
    cmdTodos = new ui::CommandButton(this, QStringLiteral("&Todas"));
    cmdTodos->Move(2660, 2700, 1660, 375);

    ImgSubir->onClick = [this] { ImgSubir_Click(); };
    ImgBajar->onClick = [this] { ImgBajar_Click(); };
    ImgCancelar->onClick = [this] { ImgCancelar_Click(); };
    cmdAplicar->onClick = [this] { cmdAplicar_Click(); };
    cmdTodos->onClick = [this] { cmdTodos_Click(); };
    ImgSubir->onMouseDown = [this](int b, int, float, float) {
        if (b == 1)
            repetir(*shpSubir, &FrmCampos::ImgSubir_Click);
    };
    ImgBajar->onMouseDown = [this](int b, int, float, float) {
        if (b == 1)
            repetir(*shpBajar, &FrmCampos::ImgBajar_Click);
    };
    auto soltar = [this](ui::Label* s) {
        return [this, s](int b, int, float, float) {
            if (b == 1) {
                s->setVisible(false);
                repite_ = false;
            }
        };
    };
    ImgSubir->onMouseUp = soltar(shpSubir);
    ImgBajar->onMouseUp = soltar(shpBajar);
    ImgCancelar->onMouseMove = [this](int, int, float, float) { Shape1->setVisible(true); };
    Label1->onMouseMove = [this](int, int, float, float) { Shape1->setVisible(false); };
    setMouseTracking(true);
    ui::placeOnMainArea(*this, size());
}

void FrmCampos::mouseMoveEvent(QMouseEvent* event)
{
    Shape1->setVisible(false);
    ui::Form::mouseMoveEvent(event);
}

FrmCampos::~FrmCampos() = default;

void FrmCampos::repetir(ui::Label& forma, void (FrmCampos::*mover)())
{
    // Holding the button moves the entry about every 100 ms; the click that
    // ends the press moves it once more.
    forma.setVisible(true);
    repite_ = true;
    Pausa(100);
    while (repite_ && isVisible()) {
        ui::DoEvents();
        if (!repite_)
            break;
        (this->*mover)();
        Pausa(100);
    }
}

void FrmCampos::Form_Load()
{
    ui::ResumeNext([this] {
        Cancelar = false;
        LstCampos->Clear();
    });
    QString seleccion = gCamposSel;
    ui::ResumeNext([&] {
        if (gCamposSel.trimmed().isEmpty())
            return;
        QString ordinales = gOrdinalSel;
        for (int k = 0; !ordinales.trimmed().isEmpty(); ++k) {
            LstCampos->AddItem(SinCorchetes(Antes(seleccion, QLatin1Char(','))).trimmed(), k);
            LstCampos->setSelected(k, true);
            ordinales = Despues(ordinales, QLatin1Char('|'));
            seleccion = Despues(seleccion, QLatin1Char(','));
        }
    });
    ui::ResumeNext([&] {
        while (!gCampos.trimmed().isEmpty()) {
            const QString nombre = Antes(gCampos, QLatin1Char('|'));
            if (!gCamposSel.contains(nombre) || nombre.trimmed() == seleccion.trimmed())
                LstCampos->AddItem(SinCorchetes(nombre));
            gCampos = Despues(gCampos, QLatin1Char('|'));
        }
    });
    ui::ResumeNext([this] {
        const int ultimo = LstCampos->ListCount() - 1;
        if (ultimo < 0) {
            retenido_.clear();
            return;
        }
        HacerActual(*LstCampos, ultimo);
        retenido_ = LstCampos->List(ultimo);
        LstCampos->RemoveItem(ultimo);
        if (LstCampos->ListCount() > 0)
            HacerActual(*LstCampos, 0);
    });
}

void FrmCampos::ImgSubir_Click()
{
    const int c = LstCampos->ListIndex();
    if (c <= 0)
        return;
    Mover(*LstCampos, c, c - 1, c + 1, c - 1);
}

void FrmCampos::ImgBajar_Click()
{
    const int c = LstCampos->ListIndex();
    if (c < 0 || c >= LstCampos->ListCount() - 1)
        return;
    Mover(*LstCampos, c, c + 2, c, c + 1);
}

void FrmCampos::cmdAplicar_Click()
{
    Cancelar = false;
    gCamposSel.clear();
    gOrdinalSel.clear();
    gCamposOrden.clear();
    for (int i = 0; i < LstCampos->ListCount(); ++i) {
        const QString entrada = LstCampos->List(i);
        if (LstCampos->Selected(i)) {
            gCamposSel
                += (gCamposSel.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + entrada + QLatin1Char(']');
            gOrdinalSel += (gOrdinalSel.isEmpty() ? QString() : QStringLiteral("|")) + QString::number(i);
        }
        gCamposOrden
            += (gCamposOrden.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + entrada + QLatin1Char(']');
    }
    if (!gCamposSel.trimmed().isEmpty())
        gCamposSel += QStringLiteral(", [") + retenido_ + QLatin1Char(']');
    gCamposOrden
        += (gCamposOrden.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + retenido_ + QLatin1Char(']');
    if (!gOrdinalSel.isEmpty())
        gOrdinalSel += QLatin1Char('|');
    Hide();
}

void FrmCampos::cmdTodos_Click()
{
    for (int i = 0; i < LstCampos->ListCount(); ++i)
        LstCampos->setSelected(i, true);
    cmdAplicar_Click();
}

void FrmCampos::ImgCancelar_Click()
{
    Cancelar = true;
    Hide();
}
