// Lines the import refuses: each is reported with its file, line, field and
// reason, nothing of its record is stored, and the good line before it is.

#include "EntornoImportacion.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/TextBox.h"
#include "support/QtPrinters.h"

#include <cctype>
#include <functional>

namespace {

// The record with field n replaced.
QString Con(QString linea, int n, const QString& valor)
{
    // Splits on every comma with no quote handling and joins the same pieces back, so only field n
    // changes and the field count stays the same.
    QStringList campos = linea.split(QLatin1Char(','));
    campos[n] = valor;
    return campos.join(QLatin1Char(','));
}

// Builds a text of exactly the given length so a column's width is passed by a known amount; for
// example, Largo(51) in TELEFONO gives "tiene 51 caracteres y la columna admite 50".
QString Largo(int caracteres)
{
    return QString(caracteres, QLatin1Char('x'));
}

// Describes one kind of import: the file it reads, the window method that imports it, a line that
// must be stored, and what that one line leaves in each table.
struct Tipo {
    const char* archivo;
    // Called through a pointer to the window in the test, so every kind runs through the same test
    // body.
    void (frmZeltoInterface::*importar)();
    QString buena;      // line 1, stored
    QStringList tablas; // the rows one record gives, table by table
    // Holds the expected row counts in step with tablas: filas[i] is the count expected in
    // tablas[i]. The test walks filas, so tablas needs at least as many entries.
    std::vector<long> filas;
    // When set, the test writes this file with no content before importing, so the import finds it
    // but takes no rows from it.
    const char* acompanante = nullptr; // a second file the kind reads, left empty
};

const Tipo& Empresas()
{
    // Is a function-local static so it is built once and outlives every Caso that holds a
    // reference to it. Field 19 "1" is the key, and one record gives one row in each of the two
    // tables.
    static const Tipo t{"Empresa.txt",
                        &frmZeltoInterface::ImportarEmpresas,
                        registro(20, {{0, "Buena SA"}, {19, "1"}}),
                        {QStringLiteral("MA_CUENTAS"), QStringLiteral("MA_CUENTASADIC")},
                        {1, 1}};
    return t;
}

const Tipo& Asistentes()
{
    // Takes the key from fields 1 and 2, as the duplicate case's "campos 1 y 2" report shows.
    static const Tipo t{"Asistentes.txt",
                        &frmZeltoInterface::ImportarAsistentes,
                        registro(10, {{1, "Ana"}, {2, "Lopez"}}),
                        {QStringLiteral("MA_ASISTENTES")},
                        {1}};
    return t;
}

const Tipo& Eventos()
{
    // Uses field 20 as the event's ID, here 1; refused lines that test another field set it to "2"
    // so that a duplicate ID is not what gets reported.
    static const Tipo t{"Eventos.txt",
                        &frmZeltoInterface::ImportarEventos,
                        registro(21, {{0, "Expo"}, {6, "01/03/2026"}, {8, "1"}, {20, "1"}}),
                        {QStringLiteral("MV_EVENTOS")},
                        {1},
                        "EmPart.txt"};
    return t;
}

const Tipo& Pedidos()
{
    // Uses field 0 as the note's key and field 20 as an attachment, so MV_PEDIDOS_ARCH gets one
    // row; refused notes use key "2".
    static const Tipo t{"NP.txt",
                        &frmZeltoInterface::ImportarNotasPedido,
                        registro(61, {{0, "1"}, {20, "a.pdf"}}),
                        {QStringLiteral("MV_PEDIDOS"), QStringLiteral("MV_PEDIDOS_ARCH")},
                        {1, 1}};
    return t;
}

const Tipo& Especialidades()
{
    // Is written as a literal of three fields, where field 2 is the numeric code.
    static const Tipo t{"Especialidades.txt",
                        &frmZeltoInterface::ImportarEspecialidades,
                        QStringLiteral("Luz,x,1"),
                        {QStringLiteral("P_TA_CONOCIMIENTOS")},
                        {1}};
    return t;
}

// Holds the case's name, which also names the generated test, a reference to its kind, and the
// line that must be refused.
struct Caso {
    const char* nombre;
    const Tipo& tipo;
    QString mala;    // line 2, refused
    QString informe; // what follows "FILE:2: "
};

// Lets gtest print a parameter by its name alone in failure messages.
void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.nombre;
}

} // namespace

class LineaRechazada : public EntornoImportacion, public ::testing::WithParamInterface<Caso> { };

TEST_P(LineaRechazada, IsReportedAndNothingOfItsRecordIsStored)
{
    const Caso& c = GetParam();
    const QString archivoTipo = QString::fromLatin1(c.tipo.archivo);
    archivo(archivoTipo, c.tipo.buena + QStringLiteral("\r\n") + c.mala + QStringLiteral("\r\n"));
    if (c.tipo.acompanante)
        archivo(QString::fromLatin1(c.tipo.acompanante), QString());
    (ventana.get()->*(c.tipo.importar))();
    // A refused line is only reported; no dialog is shown for it.
    EXPECT_TRUE(guion.shown().empty()) << "a refused line asks nothing";
    // Expects exactly one refusal, and that it carries the file, line, field and reason.
    EXPECT_EQ(rechazos(), QStringList{archivoTipo + QStringLiteral(":2: ") + c.informe});
    // Expects "1/1": one line stored and one refused.
    EXPECT_EQ(cuenta(archivoTipo), QStringLiteral("1/1"));
    // Each table must hold exactly the good line's rows, so any row left by the refused record
    // shows up here. In the phone case, for example, MA_CUENTAS and MA_CUENTASADIC must each stay
    // at 1.
    for (std::size_t i = 0; i < c.tipo.filas.size(); ++i)
        EXPECT_EQ(contar(c.tipo.tablas[int(i)]), c.tipo.filas[i]) << c.tipo.tablas[int(i)].toStdString();
}

// Company cases set field 19 to "2" so the key is new and the long field is the only fault. The
// duplicate case keeps "1" and changes only the name, so the key clash is what gets reported.
INSTANTIATE_TEST_SUITE_P(
    Import, LineaRechazada,
    ::testing::Values(
        // Too long for its column: the company goes without its additional row,
        // the additional row without its company.
        Caso{"phone", Empresas(), Con(Con(Empresas().buena, 19, "2"), 5, Largo(51)),
             QStringLiteral("campo 5 (TELEFONO): tiene 51 caracteres y la columna admite 50")},
        Caso{"street", Empresas(), Con(Con(Empresas().buena, 19, "2"), 1, Largo(51)),
             QStringLiteral("campo 1 (CALLE): tiene 51 caracteres y la columna admite 50")},
        Caso{"name", Empresas(), Con(Con(Empresas().buena, 19, "2"), 0, Largo(122)),
             QStringLiteral("campo 0 (Descripcion): tiene 122 caracteres y la columna admite 60")},
        Caso{"remarks", Empresas(), Con(Con(Empresas().buena, 19, "2"), 17, Largo(8001)),
             QStringLiteral("campo 17 (OBSERVACIONES): tiene 8001 caracteres y la columna admite 8000")},
        Caso{"state", Pedidos(), Con(registro(61, {{0, "2"}}), 17, Largo(16)),
             QStringLiteral("campo 17 (ESTADO): tiene 16 caracteres y la columna admite 15")},
        Caso{"attachment", Pedidos(), Con(registro(61, {{0, "2"}}), 23, Largo(303)),
             QStringLiteral("campo 23 (Ruta): tiene 303 caracteres y la columna admite 255")},
        // Numbers and dates that do not read.
        Caso{"letters", Eventos(), Con(Eventos().buena, 20, QStringLiteral("abc")),
             QStringLiteral("campo 20 (ID): \"abc\" no es un número")},
        Caso{"trailing letter", Eventos(), Con(Eventos().buena, 20, QStringLiteral("7x")),
             QStringLiteral("campo 20 (ID): \"7x\" no es un número")},
        Caso{"flag word", Eventos(), Con(Con(Eventos().buena, 20, QStringLiteral("2")), 8, QStringLiteral("quizás")),
             QStringLiteral("campo 8 (CONFIRMADO): \"quizás\" no es un número entero ni un sí o un no")},
        Caso{"flag fraction", Eventos(), Con(Con(Eventos().buena, 20, QStringLiteral("2")), 15, QStringLiteral("0.5")),
             QStringLiteral("campo 15 (PLANOS): \"0.5\" no es un número entero ni un sí o un no")},
        Caso{
            "beyond int", Eventos(), Con(Eventos().buena, 20, QStringLiteral("99999999999")),
            QStringLiteral("campo 20 (ID): 99999999999 está fuera del rango de la columna (-2147483648 a 2147483647)")},
        Caso{"fraction", Eventos(), Con(Eventos().buena, 20, QStringLiteral("7.5")),
             QStringLiteral("campo 20 (ID): \"7.5\" no es un número entero")},
        Caso{"no such day", Eventos(),
             Con(Con(Eventos().buena, 20, QStringLiteral("2")), 6, QStringLiteral("31/02/2026")),
             QStringLiteral("campo 6 (FHDESDE): \"31/02/2026\" no es una fecha")},
        Caso{"a word for a date", Eventos(),
             Con(Con(Eventos().buena, 20, QStringLiteral("2")), 7, QStringLiteral("mañana")),
             QStringLiteral("campo 7 (FHHASTA): \"mañana\" no es una fecha")},
        Caso{"code", Especialidades(), QStringLiteral("Sonido,x,x1"),
             QStringLiteral("campo 2 (IdConocimiento): \"x1\" no es un número")},
        // Keys: empty, or already stored, also when only letter case and
        // trailing blanks differ.
        Caso{"empty key", Pedidos(), registro(61, {{1, "Sin numero"}}),
             QStringLiteral("campo 0 (IdComprobante): está vacío y la columna no admite un valor vacío")},
        Caso{"no company number", Empresas(), Con(Empresas().buena, 19, QString()),
             QStringLiteral("campo 19 (Codigo): está vacío y la columna no admite un valor vacío")},
        Caso{"duplicate", Empresas(), Con(Empresas().buena, 0, QStringLiteral("Otra")),
             QStringLiteral("campo 19 (Codigo): clave duplicada: MA_CUENTAS ya tiene esa clave")},
        Caso{"duplicate blind to case and blanks", Asistentes(), registro(10, {{1, "ana"}, {2, "LOPEZ "}}),
             QStringLiteral("campos 1 y 2 (Nombre_y_Apellido): clave duplicada: MA_ASISTENTES ya tiene esa clave")},
        Caso{"duplicate note keeps no files", Pedidos(), registro(61, {{0, "1"}, {20, "b.pdf"}, {46, "c.png"}}),
             QStringLiteral("campo 0 (IdComprobante): clave duplicada: MV_PEDIDOS ya tiene esa clave")},
        // Short lines: one report, naming the first missing field.
        Caso{"short", Empresas(), registro(12, {{0, "Corta"}}),
             QStringLiteral("campo 12: faltan campos: la línea tiene 12 y se necesitan 20")},
        Caso{"no comma", Asistentes(), QStringLiteral("Ana Lopez"),
             QStringLiteral("campo 1: faltan campos: la línea tiene 1 y se necesitan 10")}),
    [](const ::testing::TestParamInfo<Caso>& i) {
        // gtest accepts only letters, digits and underscores in test names, so each other
        // character becomes '_', as in "flag_word". The cast keeps isalnum from getting a negative
        // char.
        std::string n = i.param.nombre;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

class ImportacionSegura : public EntornoImportacion { };

// The same accented lines, written in Windows-1252, in UTF-8 and in UTF-8
// with its byte-order mark, are stored alike; the mark never reaches the
// first field, and the province is found by its accented name.
TEST_F(ImportacionSegura, AccentedLinesReadTheSameInEveryEncoding)
{
    // The province is looked up by its accented name and stored by code, so 'X' is what PROVINCIA
    // must hold.
    ejecutar(QStringLiteral("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('X', 'Córdoba')"));
    // Field 19 values 1 and 2 are stored as Codigo '112010001' and '112010002', the codes the
    // queries below look for.
    const QString lineas
        = registro(20, {{0, "José Muñoz"}, {2, "Córdoba"}, {3, "Córdoba"}, {17, "€ 10 – ´güe´ áéíóú ÑANDÚ"}, {19, "1"}})
        + QStringLiteral("\r\n") + registro(20, {{0, "Ñandú Güemes"}, {19, "2"}}) + QStringLiteral("\r\n");
    const struct {
        const char* nombre;
        std::function<void()> escribir;
    } codificaciones[] = {
        {"Windows-1252", [&] { archivo(QStringLiteral("Empresa.txt"), lineas); }},
        {"UTF-8", [&] { archivoUtf8(QStringLiteral("Empresa.txt"), lineas, false); }},
        {"UTF-8 with mark", [&] { archivoUtf8(QStringLiteral("Empresa.txt"), lineas, true); }},
    };
    // Empties both tables before each encoding; otherwise the second pass would find the keys
    // already stored and refuse every line.
    for (const auto& c : codificaciones) {
        SCOPED_TRACE(c.nombre);
        ejecutar(QStringLiteral("DELETE FROM MA_CUENTASADIC"));
        ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS"));
        c.escribir();
        ventana->ImportarEmpresas();
        EXPECT_TRUE(rechazos().isEmpty()) << rechazos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '112010001'")),
                  QStringLiteral("José Muñoz"));
        // Compares three columns in one query by joining them with '|'.
        EXPECT_EQ(valor(QStringLiteral("SELECT LOCALIDAD + '|' + PROVINCIA + '|' + OBSERVACIONES FROM MA_CUENTASADIC "
                                       "WHERE Codigo = '112010001'")),
                  QStringLiteral("Córdoba|X|€ 10 – ´güe´ áéíóú ÑANDÚ"));
        EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '112010002'")),
                  QStringLiteral("Ñandú Güemes"));
    }
}

// A first run that stopped after some notes: running the whole file again
// stores exactly the notes that were missing, each with its files once.
TEST_F(ImportacionSegura, ARunAgainStoresExactlyWhatIsMissing)
{
    // Gives each note three files (fields 20, 23 and 46), so each stored note adds three rows to
    // MV_PEDIDOS_ARCH.
    QStringList notas;
    for (int i = 1; i <= 5; ++i)
        notas << registro(61, {{0, std::to_string(i).c_str()}, {20, "p.pdf"}, {23, "q.pdf"}, {46, "b.png"}});
    archivo(QStringLiteral("NP.txt"), notas.mid(0, 2).join(QStringLiteral("\r\n")));
    ventana->ImportarNotasPedido();
    // Expects 2 notes × 3 files = 6 rows after the partial run.
    ASSERT_EQ(contar(QStringLiteral("MV_PEDIDOS_ARCH")), 6);

    archivo(QStringLiteral("NP.txt"), notas.join(QStringLiteral("\r\n")));
    // Uses a fresh window for the second run, so only the database carries over what the first run
    // stored.
    ventana = std::make_unique<frmZeltoInterface>();
    ventana->txtRuta->setText(carpeta.file(QStringLiteral("NP.txt")));
    ventana->ImportarNotasPedido();
    // Expects "3/2": notes 3 to 5 stored, and notes 1 and 2 refused as duplicates.
    EXPECT_EQ(cuenta(QStringLiteral("NP.txt")), QStringLiteral("3/2"));
    EXPECT_EQ(contar(QStringLiteral("MV_PEDIDOS")), 5);
    // Expects 5 × 3 = 15 rows: refused notes add no files.
    EXPECT_EQ(contar(QStringLiteral("MV_PEDIDOS_ARCH")), 15);
    // Note 1 still has its three files, not six.
    EXPECT_EQ(contar(QStringLiteral("MV_PEDIDOS_ARCH WHERE IdComprobante = 1")), 3);
}

// The companies taking part have no key of their own: the same company
// with the same contact in the same event is refused the second time.
TEST_F(ImportacionSegura, ACompanyTakingPartTwiceIsADuplicate)
{
    // Gives the lines an event to find by name; its ID 5 is stored with them.
    ejecutar(QStringLiteral("INSERT INTO MV_EVENTOS (ID, Nombre) VALUES (5, 'Expo Luz')"));
    archivo(QStringLiteral("EmPart.txt"),
            QStringLiteral("Expo Luz,Nadie,Ana\r\nExpo Luz,Nadie,Eva\r\nexpo luz,Nadie,ANA\r\n"));
    // Queues the answer before the call, since the import asks about the missing events file.
    guion.answer(ui::vbOK); // the missing "Eventos.txt"
    ventana->ImportarEventos();
    EXPECT_EQ(rechazos(),
              QStringList{
                  QStringLiteral("EmPart.txt:3: MV_EVENTOSEP: registro duplicado: la tabla ya tiene una fila igual")});
    EXPECT_EQ(contar(QStringLiteral("MV_EVENTOSEP")), 2);
}
