/*
 * Helpers shared by several windows. They format money with exact decimal rounding on the
 * Currency's four-decimal integer and validate CUIT/CUIL check digits. They also provide a wait
 * that keeps windows responsive, a progress strip, a date typing mask, the currency combo fill,
 * and window decoration at load. Money text becomes a Currency, redondearPar rounds its scaled
 * integer, and formatearEscalado prints the result with the locale's decimal separator. CUIT
 * validation first looks up the document type's description and checks digits only for CUIT/CUIL
 * types.
 */
#include "comun/Ayudantes.h"

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/App.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QWidget>

namespace {

// Rounds a Currency (4 decimals) to d decimals, halves to even; returns the
// value scaled by 10^d.
std::int64_t redondearPar(std::int64_t escalado4, int d)
{
    // More decimals than the Currency holds only appends zeros: 12345 (1.2345) with d=6 gives
    // 1234500.
    if (d >= 4) {
        std::int64_t v = escalado4;
        for (int i = 4; i < d; ++i)
            v *= 10;
        return v;
    }
    std::int64_t divisor = 1;
    for (int i = d; i < 4; ++i)
        divisor *= 10;
    // Division truncates toward zero, so rounding steps away from zero. Example with d=2: for
    // 12350, q=123, r=50 and doble=100 equals the divisor; 123 is odd, so the result is 124.
    // Likewise 12250 stays 122, and -12350 gives -124.
    std::int64_t q = escalado4 / divisor;
    const std::int64_t r = escalado4 % divisor;
    const std::int64_t doble = 2 * (r < 0 ? -r : r);
    if (doble > divisor || (doble == divisor && (q % 2 != 0)))
        q += (escalado4 < 0 ? -1 : 1);
    return q;
}

QString formatearEscalado(std::int64_t valor, int d)
{
    const bool negativo = valor < 0;
    // The digits are padded to at least d+1 so there is always a whole digit: 5 with d=2 becomes
    // "005" and prints as 0.05.
    const QString digitos = QString::number(negativo ? -valor : valor).rightJustified(d + 1, QLatin1Char('0'));
    QString texto = digitos.left(digitos.size() - d);
    texto += vb::regional().decimalSeparator;
    texto += digitos.right(d);
    if (negativo && valor != 0)
        texto.prepend(QLatin1Char('-'));
    return texto;
}

} // namespace

QString FmtMoneda(const QString& Valor, const vb::Variant& Decimales)
{
    int d = vb::CInt(Decimales);
    if (d == -3)
        return Valor;
    // The configured count replaces -1 and then passes through the checks below, so a configured 0
    // means the locale's currency digits and -2 means none.
    if (d == -1)
        d = vb::CInt(vb::Variant(vb::Val(CantidadDecimales)));
    if (d == 0)
        d = vb::regional().currencyDigits;
    if (d == -2)
        d = 0;
    if (d < 0)
        d = 0;
    const vb::Currency importe = gUtil().TextoANumero(Valor);
    QString texto = formatearEscalado(redondearPar(importe.scaled, d), d);
    // With no decimals, the separator is printed last and dropped here: 5 with d=0 goes from "5."
    // to "5".
    if (d == 0 && (texto.endsWith(QLatin1Char('.')) || texto.endsWith(QLatin1Char(','))))
        texto.chop(1);
    return texto;
}

bool EsTipoCuit(const vb::Variant& TipoDocumento)
{
    const QString descripcion = vb::CStr(gBaseDatos().DatosTabla(
        QStringLiteral("TA_TIPODOCUMENTO"), vb::CStr(TipoDocumento), QStringLiteral("Descripcion"),
        QStringLiteral("Codigo"), vb::Variant(8), QString(), true));
    static const QStringList cuits = {
        QStringLiteral("CUIT"), QStringLiteral("CUIT."), QStringLiteral("C.U.I.T"), QStringLiteral("C.U.I.T."),
        QStringLiteral("CUIL"), QStringLiteral("CUIL."), QStringLiteral("C.U.I.L"), QStringLiteral("C.U.I.L."),
    };
    return cuits.contains(descripcion.trimmed().toUpper());
}

bool DigitosCuitValidos(const QString& Cuit)
{
    QString limpio = gUtil().QuitarCaracteres(Cuit, QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("."));
    limpio.remove(QLatin1Char(' '));
    // Weights for the first eleven digits; any further digit weighs 0.
    static const char pesos[] = "54327654321";
    int suma = 0;
    int peso = 0;
    for (const QChar c : limpio) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        const int factor = peso < 11 ? pesos[peso] - '0' : 0;
        suma += (c.unicode() - '0') * factor;
        ++peso;
    }
    const auto largo = limpio.size();
    // The length is that of the cleaned text, not the number of digits summed.
    return largo >= 11 && largo <= 13 && suma % 11 == 0;
}

bool ValidarCuit(const QString& Cuit, const vb::Variant& TipoDocumento)
{
    if (!EsTipoCuit(TipoDocumento))
        return true;
    return DigitosCuitValidos(Cuit);
}

void Pausa(int Milisegundos)
{
    QElapsedTimer reloj;
    reloj.start();
    // Processes events for up to 10 ms on each pass, so windows repaint and other handlers run
    // before this returns.
    while (reloj.elapsed() < Milisegundos)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void PintarProgreso(ui::PictureBox& Caja, const vb::Variant& Porcentaje, long Color, const QString& Texto)
{
    Caja.Cls();
    // 0 to 100 across; the bar combines with what is drawn by not-xor, so the
    // part of the caption it covers shows inverted.
    Caja.setScaleWidth(100);
    Caja.setDrawMode(ui::vbNotXorPen);
    const double pct = vb::CDbl(Porcentaje);
    const long entero = std::lround(pct);
    // VB's "###" prints nothing for zero.
    const QString leyenda
        = Texto + QStringLiteral(" ") + (entero == 0 ? QString() : QString::number(entero)) + QStringLiteral("%");
    // With the width scaled to 100, 50 is the centre, and pct is directly the bar's right edge.
    Caja.setCurrentX(50 - Caja.TextWidth(leyenda) / 2);
    Caja.setCurrentY((Caja.ScaleHeight() - Caja.TextHeight(leyenda)) / 2);
    Caja.Print(leyenda);
    if (pct > 0)
        Caja.Line(0, 0, pct, Caja.ScaleHeight(), Color, ui::PictureBox::FilledBox);
    Caja.Refresh();
}

void MascaraFecha(int& KeyAscii, ui::TextBox& Caja)
{
    // Backspace is left alone, so deleting back past a slash does not add it again until the next
    // key.
    if (KeyAscii == 8)
        return;
    const auto largo = Caja.Text().size();
    // At 2 and 5 characters the day or month is complete: "12" followed by the key 3 becomes
    // "12/3", while a typed '/' there is dropped so the text does not become "12//".
    if (largo == 2 || largo == 5) {
        Caja.setText(Caja.Text() + QStringLiteral("/"));
        Caja.setSelStart(static_cast<int>(Caja.Text().size()));
        if (KeyAscii == '/')
            KeyAscii = 0;
    }
}

void CargarMonedas(ui::ComboBox& Combo)
{
    Combo.setVisible(UsaMultilesMonedas);
    Combo.Clear();
    if (UsaMultilesMonedas) {
        ado::RecordsetPtr rs;
        gBaseDatos().AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS ORDER BY CODIGO"), rs, nullptr,
                                    ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
        bool alguna = false;
        if (rs && rs->State() == ado::adStateOpen) {
            while (!rs->EOF_()) {
                Combo.AddItem(
                    gUtil().NuloATexto(rs->fields().Item(QStringLiteral("Descripcion")).Value()).trimmed().toUpper());
                alguna = true;
                rs->MoveNext();
            }
            gBaseDatos().CierraRecordset(rs);
        }
        // The first currency by code is preselected only when the table returned rows.
        if (alguna)
            Combo.setListIndex(0);
    }
    Combo.setVisible(UsaMultilesMonedas);
}

void InicializaFormulario(QWidget& Formulario)
{
    Q_INIT_RESOURCE(Recursos);
    QString icono;
    ui::ResumeNext([&] {
        icono = gIni().LeerIni(QStringLiteral("ZI000da.INI"), QStringLiteral("Iconos"),
                               QStringLiteral("IconoDelSistema"), QStringLiteral("ICONVELMORA"));
    });
    ui::ResumeNext([&] {
        const QIcon recurso(QStringLiteral(":/zelto/recursos/iconos/") + icono + QStringLiteral(".png"));
        // A resource with no available sizes is treated as absent; the step below then falls back
        // to the icon file.
        if (!recurso.availableSizes().isEmpty())
            Formulario.setWindowIcon(recurso);
    });
    ui::ResumeNext([&] {
        if (Formulario.windowIcon().isNull())
            Formulario.setWindowIcon(QIcon(QStringLiteral("jqvwmxn.ico")));
    });
    // The MDI form takes only the icon; the utility set-up and the toolbar styling below apply to
    // the other windows.
    if (QString::fromLatin1(Formulario.metaObject()->className()).compare(QLatin1String("FRMMDI"), Qt::CaseInsensitive)
        == 0)
        return;
    ui::ResumeNext([&] { gEquipo().PrepararVentana(Formulario); });
    for (const char* nombre : {"UtilKor1", "TBarRep1", "Util0011"}) {
        ui::ResumeNext([&] {
            if (QObject* barra = Formulario.findChild<QObject*>(QString::fromLatin1(nombre)))
                barra->setProperty("StyleBar", vb::CInt(gFlatToolbars.isEmpty() ? vb::Variant(1) : gFlatToolbars));
        });
    }
    ui::ResumeNext([] { ui::DoEvents(); });
}
