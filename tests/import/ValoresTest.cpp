// What the import stores for the values a user's file holds: companies whose
// remark has a line break of its own, flags and dates in the forms the
// database takes, texts with apostrophes, and the look-ups that find nothing.

#include "EntornoImportacion.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "support/QtPrinters.h"

namespace {

// A value and what the import makes of it: the stored text, or the reason
// of its refusal.
struct CasoValor {
    const char* valor;
    const char* guardado; // nullptr when refused
    const char* razon;    // nullptr when stored
};

} // namespace

class ValoresImportacion : public EntornoImportacion {
protected:
    // One event per case (ID 1, 2, ...) with the value in `campo`; the
    // refusals expected, in line order.
    void eventos(const std::vector<CasoValor>& casos, std::initializer_list<int> campos, const char* columna)
    {
        QStringList lineas;
        QStringList esperados;
        for (std::size_t i = 0; i < casos.size(); ++i) {
            QStringList f = registro(21, {{0, "Expo"}}).split(QLatin1Char(','));
            f[20] = QString::number(i + 1);
            for (int c : campos)
                f[c] = QString::fromUtf8(casos[i].valor);
            lineas << f.join(QLatin1Char(','));
            if (casos[i].razon)
                esperados << QStringLiteral("Eventos.txt:%1: campo %2 (%3): %4")
                                 .arg(i + 1)
                                 .arg(*campos.begin())
                                 .arg(QLatin1String(columna), QString::fromUtf8(casos[i].razon));
        }
        archivo(QStringLiteral("Eventos.txt"), lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        archivo(QStringLiteral("EmPart.txt"), QString());
        ventana->ImportarEventos();
        EXPECT_TRUE(guion.shown().empty());
        EXPECT_EQ(rechazos(), esperados);
    }
};

// Companies end at CR: a lone LF inside a record stays in its field (the
// remark keeps its line break, the name loses it) and the line numbers
// still count it. The other files keep ending a line at any line end.
TEST_F(ValoresImportacion, ACompanyRecordEndsAtCrAndKeepsALoneLfInItsRemark)
{
    archivo(QStringLiteral("Empresa.txt"),
            registro(20, {{0, "Uno\nSA"}, {17, "Primera línea\nsegunda línea"}, {19, "1"}}) + QStringLiteral("\r\n")
                + registro(12, {{0, "Corta"}}) + QStringLiteral("\r\n")
                + registro(20, {{0, "Dos"}, {17, "sin salto"}, {19, "2"}}) + QStringLiteral("\r\n"));
    ventana->ImportarEmpresas();
    EXPECT_TRUE(guion.shown().empty());
    EXPECT_EQ(
        rechazos(),
        QStringList{QStringLiteral("Empresa.txt:4: campo 12: faltan campos: la línea tiene 12 y se necesitan 20")});
    EXPECT_EQ(cuenta(QStringLiteral("Empresa.txt")), QStringLiteral("2/1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERVACIONES FROM MA_CUENTASADIC WHERE Codigo = '112010001'")),
              QString::fromUtf8("Primera línea\nsegunda línea"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '112010001'")),
              QStringLiteral("UnoSA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '112010002'")),
              QStringLiteral("Dos"));

    // An attendee's line with a lone LF is still two lines.
    archivo(QStringLiteral("Asistentes.txt"),
            registro(10, {{1, "Ana"}, {2, "Paz"}, {9, "uno\ndos"}}) + QStringLiteral("\r\n"));
    ventana->ImportarAsistentes();
    EXPECT_EQ(cuenta(QStringLiteral("Asistentes.txt")), QStringLiteral("1/1"));
    EXPECT_EQ(rechazos().last(),
              QStringLiteral("Asistentes.txt:2: campo 1: faltan campos: la línea tiene 1 y se necesitan 10"));
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERVACIONES FROM MA_ASISTENTES")), QStringLiteral("uno"));
}

// A file whose lines end at CR alone, or at LF alone, still gives a company
// per line.
TEST_F(ValoresImportacion, CompaniesOfAFileWithCrOrLfLineEnds)
{
    for (const char* fin : {"\r", "\n"}) {
        SCOPED_TRACE(fin[0] == '\r' ? "CR" : "LF");
        ejecutar(QStringLiteral("DELETE FROM MA_CUENTASADIC"));
        ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS"));
        const QString f = QString::fromLatin1(fin);
        archivo(QStringLiteral("Empresa.txt"),
                registro(20, {{0, "Uno"}, {19, "1"}}) + f + registro(20, {{0, "Dos"}, {19, "2"}}) + f
                    + registro(20, {{0, "Tres"}, {19, "3"}}) + f);
        ventana = std::make_unique<frmZeltoInterface>();
        ventana->txtRuta->setText(carpeta.file(QStringLiteral("Empresa.txt")));
        ventana->ImportarEmpresas();
        EXPECT_TRUE(rechazos().isEmpty()) << rechazos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(contar(QStringLiteral("MA_CUENTAS")), 3);
        EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '112010003'")),
                  QStringLiteral("Tres"));
    }
}

// Flags take any whole number (not 0 is 1) and the yes and no words of a
// Spanish file, in any letter case; anything else is refused.
TEST_F(ValoresImportacion, FlagsTakeWholeNumbersAndYesNoWords)
{
    const std::vector<CasoValor> casos{
        {"1", "1", nullptr},
        {"0", "0", nullptr},
        {"-1", "1", nullptr},
        {"2", "1", nullptr},
        {"1.0", "1", nullptr},
        {"True", "1", nullptr},
        {"FALSE", "0", nullptr},
        {"Verdadero", "1", nullptr},
        {"falso", "0", nullptr},
        {"S", "1", nullptr},
        {"SI", "1", nullptr},
        {"Sí", "1", nullptr},
        {"sÍ", "1", nullptr},
        {"No", "0", nullptr},
        {"n", "0", nullptr},
        {"", "<null>", nullptr},
        {"null", "<null>", nullptr},
        {"quizás", nullptr, "\"quizás\" no es un número entero ni un sí o un no"},
        {"yes", nullptr, "\"yes\" no es un número entero ni un sí o un no"},
        {"0.5", nullptr, "\"0.5\" no es un número entero ni un sí o un no"},
    };
    // The same value in CONFIRMADO (field 8) and PLANOS (field 15).
    eventos(casos, {8, 15}, "CONFIRMADO");
    for (std::size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].valor);
        const QString donde = QStringLiteral(" FROM MV_EVENTOS WHERE ID = %1").arg(i + 1);
        const QString esperado = casos[i].guardado ? QString::fromUtf8(casos[i].guardado) : QString();
        EXPECT_EQ(valor(QStringLiteral("SELECT CAST(CONFIRMADO AS int)") + donde), esperado);
        EXPECT_EQ(valor(QStringLiteral("SELECT CAST(PLANOS AS int)") + donde), esperado);
    }
}

// Dates in every form the engines read from text, day first, with month
// names in Spanish or English and a time in its usual forms.
TEST_F(ValoresImportacion, DatesTakeTheFormsTheEnginesRead)
{
    const std::vector<CasoValor> casos{
        {"10/03/2026", "2026-03-10 00:00:00", nullptr},
        {"2026/03/10", "2026-03-10 00:00:00", nullptr},
        {"2026-03-10", "2026-03-10 00:00:00", nullptr},
        {"2026.03.10", "2026-03-10 00:00:00", nullptr},
        {"20260310", "2026-03-10 00:00:00", nullptr},
        {"10-03-26", "2026-03-10 00:00:00", nullptr},
        {"10.03.1999", "1999-03-10 00:00:00", nullptr},
        {"10/03/2026 8:30 AM", "2026-03-10 08:30:00", nullptr},
        {"10/03/2026 8:30PM", "2026-03-10 20:30:00", nullptr},
        {"10/03/2026 12:15 am", "2026-03-10 00:15:00", nullptr},
        {"10/03/2026 12:15 PM", "2026-03-10 12:15:00", nullptr},
        {"10/03/2026 3 PM", "2026-03-10 15:00:00", nullptr},
        {"10/03/2026 08:30:00.000", "2026-03-10 08:30:00", nullptr},
        {"10/03/2026 08:30:15.250", "2026-03-10 08:30:15", nullptr},
        {"2026-03-10T08:30:05", "2026-03-10 08:30:05", nullptr},
        {"10 mar 2026", "2026-03-10 00:00:00", nullptr},
        {"Mar 10 2026", "2026-03-10 00:00:00", nullptr},
        {"10 March 2026", "2026-03-10 00:00:00", nullptr},
        {"10 de marzo de 2026", "2026-03-10 00:00:00", nullptr},
        {"10-Ago-2026 18:00", "2026-08-10 18:00:00", nullptr},
        {"Aug 10 2026", "2026-08-10 00:00:00", nullptr},
        {"1 ENERO 26", "2026-01-01 00:00:00", nullptr},
        {"2026 dic 31", "2026-12-31 00:00:00", nullptr},
        {"Septiembre 2026", "2026-09-01 00:00:00", nullptr},
        {"", "<null>", nullptr},
        {"31/02/2026", nullptr, "\"31/02/2026\" no es una fecha"},
        {"10/03/2026 13:00 PM", nullptr, "\"10/03/2026 13:00 PM\" no es una fecha"},
        {"10/03/2026 24:00", nullptr, "\"10/03/2026 24:00\" no es una fecha"},
        {"10 foo 2026", nullptr, "\"10 foo 2026\" no es una fecha"},
        {"mar 10", nullptr, "\"mar 10\" no es una fecha"},
        {"10/03/1700", nullptr, "\"10/03/1700\" no es una fecha"},
        {"mañana", nullptr, "\"mañana\" no es una fecha"},
    };
    eventos(casos, {6}, "FHDESDE");
    for (std::size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].valor);
        // Read as text to the second: "=" keeps the value from being taken for a
        // date again.
        QString v = valor(
            QStringLiteral("SELECT '=' + CONVERT(varchar(19), FhDesde, 120) FROM MV_EVENTOS WHERE ID = %1").arg(i + 1));
        if (v.startsWith(QLatin1Char('=')))
            v.remove(0, 1);
        EXPECT_EQ(v, casos[i].guardado ? QString::fromUtf8(casos[i].guardado) : QString());
    }
}

// Apostrophes stay in every text; an event named with one is found by its
// companies' lines. A look-up that finds nothing stores its column empty,
// and says so with the file, line and field.
TEST_F(ValoresImportacion, ApostrophesStayAndLookUpsThatFindNothingAreWarned)
{
    ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('112010007', 'Luces O´Brien', 0)"));
    archivo(QStringLiteral("Eventos.txt"),
            registro(21, {{0, "O'Brien's Expo"}, {5, "L'Hôtel"}, {20, "5"}}) + QStringLiteral("\r\n"));
    archivo(QStringLiteral("EmPart.txt"),
            QStringLiteral("O'Brien's Expo,Luces O'Brien,D'Angelo\r\n"
                           "Expo Nada,Luces O'Brien,Eva\r\n"
                           "O'Brien's Expo,Nadie SA,Eva\r\n"
                           ",,Sin nombres\r\n"));
    ventana->ImportarEventos();
    EXPECT_TRUE(guion.shown().empty());
    EXPECT_TRUE(rechazos().isEmpty()) << rechazos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT Nombre + '|' + Lugar FROM MV_EVENTOS WHERE ID = 5")),
              QStringLiteral("O'Brien's Expo|L'Hôtel"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(IdEvento AS varchar(10)) + '|' + IdEmpresa FROM MV_EVENTOSEP "
                                   "WHERE Contacto = 'D''Angelo'")),
              QStringLiteral("5|112010007"));
    EXPECT_EQ(contar(QStringLiteral("MV_EVENTOSEP WHERE Contacto = 'Eva' AND IdEvento IS NULL")), 1);
    EXPECT_EQ(contar(QStringLiteral("MV_EVENTOSEP")), 4);
    const QStringList avisos = [this] {
        QStringList r;
        for (const importacion::Rechazo& a : ventana->Importacion()->Avisos())
            r << a.Texto();
        return r;
    }();
    // Blank names look nothing up and warn of nothing.
    EXPECT_EQ(
        avisos,
        (QStringList{
            QStringLiteral("EmPart.txt:2: campo 0 (IDEVENTO): aviso: no hay ningún evento llamado \"Expo Nada\"; "
                           "se guarda vacío"),
            QStringLiteral("EmPart.txt:3: campo 1 (IDEMPRESA): aviso: no hay ninguna empresa llamada \"Nadie SA\"; "
                           "se guarda vacío"),
        }));
    EXPECT_EQ(cuenta(QStringLiteral("EmPart.txt")), QStringLiteral("4/0"));
}

// The warnings of the other look-ups: province, company and specialty.
TEST_F(ValoresImportacion, EveryLookUpWarnsWhenItFindsNothing)
{
    archivo(QStringLiteral("Empresa.txt"),
            registro(20, {{0, "Uno"}, {3, "Marte"}, {19, "1"}}) + QStringLiteral("\r\n"));
    archivo(QStringLiteral("Asistentes.txt"),
            registro(10, {{0, "Nadie SA"}, {1, "Ana"}, {2, "Paz"}}) + QStringLiteral("\r\n"));
    archivo(QStringLiteral("Contactos.txt"),
            registro(17, {{1, "Luis"}, {2, "Sol"}, {4, "Magia"}}) + QStringLiteral("\r\n"));
    ventana->ImportarEmpresas();
    ventana->ImportarAsistentes();
    ventana->ImportarContactos();
    QStringList avisos;
    for (const importacion::Rechazo& a : ventana->Importacion()->Avisos())
        avisos << a.Texto();
    EXPECT_EQ(
        avisos,
        (QStringList{
            QStringLiteral("Empresa.txt:1: campo 3 (PROVINCIA): aviso: no hay ninguna provincia llamada \"Marte\"; "
                           "se guarda vacío"),
            QStringLiteral("Asistentes.txt:1: campo 0 (CUENTAREL): aviso: no hay ninguna empresa llamada "
                           "\"Nadie SA\"; se guarda vacío"),
            QStringLiteral("Contactos.txt:1: campo 4 (IdEspecialidad1): aviso: no hay ninguna especialidad "
                           "llamada \"Magia\"; se guarda vacío"),
        }));
    // Each record is stored all the same.
    EXPECT_EQ(contar(QStringLiteral("MA_CUENTASADIC WHERE PROVINCIA = ''")), 1);
    EXPECT_EQ(contar(QStringLiteral("MA_ASISTENTES WHERE CUENTAREL = ''")), 1);
    EXPECT_EQ(contar(QStringLiteral("MA_CONTACTOS")), 1);
}

// At the end of a run the window lists the warnings under their file, after
// its refused lines.
TEST_F(ValoresImportacion, TheWindowListsTheWarningsUnderTheirFile)
{
    archivo(QStringLiteral("Eventos.txt"), registro(21, {{0, "Expo"}, {20, "1"}}) + QStringLiteral("\r\n"));
    archivo(QStringLiteral("EmPart.txt"), QStringLiteral("Nada,,Eva\r\nExpo,,Ana\r\ncorta\r\n"));
    ventana->chkEventos->setValue(1);
    guion.answer(ui::vbOK);
    ventana->ProcesarImportacion();
    QStringList lista;
    for (int i = 0; i < ventana->lstResultado->ListCount(); ++i)
        lista << ventana->lstResultado->List(i);
    EXPECT_EQ(lista,
              (QStringList{
                  QStringLiteral("Eventos.txt: 1 guardadas, 0 rechazadas"),
                  QStringLiteral("EmPart.txt: 2 guardadas, 1 rechazadas"),
                  QStringLiteral("EmPart.txt:3: campo 1: faltan campos: la línea tiene 1 y se necesitan 3"),
                  QStringLiteral("EmPart.txt:1: campo 0 (IDEVENTO): aviso: no hay ningún evento llamado \"Nada\"; "
                                 "se guarda vacío"),
              }));
    EXPECT_TRUE(ventana->cmdGuardarRechazos->isEnabled());
}
