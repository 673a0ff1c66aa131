// Attendees, contacts, events with their companies, and order notes with
// their attached files.

#include "EntornoImportacion.h"

#include "platform/ado/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/variant/Conversions.h"
#include "support/QtPrinters.h"

// Each test starts with one customer account and two specialties, on top of the base fixture.
class ImportacionPersonas : public EntornoImportacion {
protected:
    ImportacionPersonas()
    {
        // The stored name uses an acute accent (´) where the import files write an apostrophe, and
        // every test that links to this company expects the two to match and give account
        // 112010007.
        cliente("112010007", "Luces O´Brien");
        ejecutar(
            QStringLiteral("INSERT INTO P_TA_CONOCIMIENTOS (IdConocimiento, Descripcion) VALUES (1, 'Iluminación')"));
        // The doubled quote is SQL quoting, so the stored description is D'Angelo with id 2.
        ejecutar(
            QStringLiteral("INSERT INTO P_TA_CONOCIMIENTOS (IdConocimiento, Descripcion) VALUES (2, 'D''Angelo')"));
    }
    // The code and the name go into the SQL text as they are, so neither may contain a single
    // quote.
    void cliente(const char* codigo, const char* nombre)
    {
        ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('%1', '%2', 0)")
                     .arg(QString::fromUtf8(codigo), QString::fromUtf8(nombre)));
    }
    // Attendees are looked up by first and last name joined with a blank: the fields "Ana" and
    // "Paz" give "Ana Paz".
    QString asistente(const char* columna, const char* nombre)
    {
        return valor(QStringLiteral("SELECT %1 FROM MA_ASISTENTES WHERE Nombre_y_Apellido = '%2'")
                         .arg(QLatin1String(columna), QString::fromUtf8(nombre)));
    }
    QString contacto(const char* columna, const char* nombre)
    {
        return valor(QStringLiteral("SELECT %1 FROM MA_CONTACTOS WHERE Nombre_y_Apellido = '%2'")
                         .arg(QLatin1String(columna), QString::fromUtf8(nombre)));
    }
};

// Each line reads: company, first name, last name, phone, mobile, fax, email, private phone,
// private email, remarks. The second line names a company with no account.
TEST_F(ImportacionPersonas, AttendeesAreLinkedToTheirCompanyByName)
{
    archivo(QStringLiteral("Asistentes.txt"),
            QStringLiteral("Luces O'Brien,Ana,Paz,t1,c1,f1,a@x,tp,ap,Vino en '24\r\n"
                           "Nadie SA,Juan,Gil,t2,c2,f2,j@x,tp2,ap2,null\r\n"
                           "\r\n"));
    ventana->ImportarAsistentes();
    // No dialog appears, even though one company is unknown and the file ends with a blank line.
    EXPECT_TRUE(guion.shown().empty());
    EXPECT_EQ(asistente("CuentaRel", "Ana Paz"), QStringLiteral("112010007"));
    EXPECT_EQ(asistente("Telefono", "Ana Paz") + asistente("Celular", "Ana Paz") + asistente("Fax", "Ana Paz")
                  + asistente("email", "Ana Paz") + asistente("TelefonoPart", "Ana Paz")
                  + asistente("emailPart", "Ana Paz"),
              QStringLiteral("t1c1f1a@xtpap"));
    // The line end is no part of the last field, so a last "null" is Null.
    EXPECT_EQ(asistente("Observaciones", "Ana Paz"), QStringLiteral("Vino en '24"));
    // An unknown company leaves the link as an empty text rather than Null; valor would give
    // "<null>" for Null.
    EXPECT_EQ(asistente("CuentaRel", "Juan Gil"), QString());
    EXPECT_EQ(asistente("Observaciones", "Juan Gil"), QStringLiteral("<null>"));
    // The 4 counts two data lines, the blank line, and the empty record that the final line end
    // adds.
    EXPECT_EQ(ventana->ContadorAvance, 4);
}

// Records end at LF only. Fields 3 and 4 are two specialties. Fields 5 to 12, 14 and 16 fill the
// columns concatenated below, in that order; fields 13 and 15 stay empty.
TEST_F(ImportacionPersonas, ContactsLookUpEachSpecialtyOnItsOwn)
{
    archivo(QStringLiteral("Contactos.txt"),
            registro(17,
                     {{0, "Luces O'Brien"},
                      {1, "Luis"},
                      {2, "Sol"},
                      {3, "Iluminación"},
                      {4, "Pintura"},
                      {5, "Jefe"},
                      {6, "t"},
                      {7, "12"},
                      {8, "c"},
                      {9, "f"},
                      {10, "e"},
                      {11, "Ana Paz"},
                      {12, "tp"},
                      {14, "ep"},
                      {16, "obs"}})
                + QStringLiteral("\n") + registro(17, {{0, "Otra"}, {1, "Rosa"}, {2, "Mar"}, {4, "D'Angelo"}})
                + QStringLiteral("\n"));
    ventana->ImportarContactos();
    EXPECT_TRUE(guion.shown().empty());
    EXPECT_EQ(contacto("CuentaRel", "Luis Sol"), QStringLiteral("112010007"));
    EXPECT_EQ(contacto("IdEspecialidad", "Luis Sol"), QStringLiteral("1"));
    // "Pintura" matches no specialty. This check only rules out the first specialty's id being
    // reused for the second.
    EXPECT_NE(contacto("IdEspecialidad1", "Luis Sol"), QStringLiteral("1"));
    EXPECT_EQ(contacto("Cargo", "Luis Sol") + contacto("Telefono", "Luis Sol") + contacto("Tel_Interno", "Luis Sol")
                  + contacto("Celular", "Luis Sol") + contacto("Fax", "Luis Sol") + contacto("email", "Luis Sol")
                  + contacto("AsistenteRel", "Luis Sol") + contacto("TelefonoPart", "Luis Sol")
                  + contacto("emailPart", "Luis Sol") + contacto("Observaciones", "Luis Sol"),
              QStringLiteral("Jefet12cfeAna Paztpepobs"));
    // A specialty named with an apostrophe is found as it is written.
    EXPECT_EQ(contacto("IdEspecialidad1", "Rosa Mar"), QStringLiteral("2"));
}

// Same data as the attendee fixture, grouped under its own name.
class ImportacionEventos : public ImportacionPersonas { };

// Field 20 holds the event ID (5), field 8 the confirmed flag, and fields 6 and 7 the dates. The
// second record has only 20 fields. EmPart.txt pairs an event name with a company and a contact.
TEST_F(ImportacionEventos, EventsThenTheirCompaniesFoundByName)
{
    archivo(QStringLiteral("Eventos.txt"),
            registro(21,
                     {{0, "Expo Luz"},
                      {5, "Rural"},
                      {6, "10/03/2026"},
                      {7, "12/03/2026"},
                      {8, "1"},
                      {9, "Camara"},
                      {10, "Ferias SA"},
                      {13, "08:00"},
                      {17, "Lamparas"},
                      {18, "4m"},
                      {19, "220V"},
                      {20, "5"}})
                + QStringLiteral("\r\n") + registro(20, {{0, "Sin numero"}}) + QStringLiteral("\r\n"));
    archivo(QStringLiteral("EmPart.txt"),
            QStringLiteral("Expo Luz,Luces O'Brien,Ana Paz\r\nExpo Nada,Luces O'Brien,Eva\r\n"));
    ventana->ImportarEventos();
    EXPECT_TRUE(guion.shown().empty());
    // The short record is refused and reported with its file and line, without a dialog, and the
    // import goes on.
    EXPECT_EQ(
        rechazos(),
        QStringList{QStringLiteral("Eventos.txt:2: campo 20: faltan campos: la línea tiene 20 y se necesitan 21")});
    EXPECT_EQ(contar(QStringLiteral("MV_EVENTOS")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT Nombre FROM MV_EVENTOS WHERE ID = 5")), QStringLiteral("Expo Luz"));
    EXPECT_EQ(contar(QStringLiteral("MV_EVENTOS WHERE ID = 5 AND Confirmado = 1")), 1);
    // This concatenates fields 5, 10, 13 and 18 of the first record.
    EXPECT_EQ(valor(QStringLiteral("SELECT Lugar + Organizador + HoraArmado + AlturaMax FROM MV_EVENTOS")),
              QStringLiteral("RuralFerias SA08:004m"));
    // Style 103 prints the date as dd/mm/yyyy, so this confirms that field 6 was read day first.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONVERT(varchar(10), FhDesde, 103) FROM MV_EVENTOS")),
              QStringLiteral("10/03/2026"));
    // Empty dates are no dates.
    EXPECT_EQ(valor(QStringLiteral("SELECT FhArmado FROM MV_EVENTOS")), QStringLiteral("<null>"));
    // The event name resolves to the stored event's ID 5, and the company name, written with an
    // apostrophe, resolves to account 112010007.
    EXPECT_EQ(valor(QStringLiteral("SELECT IdEvento FROM MV_EVENTOSEP WHERE Contacto = 'Ana Paz'")),
              QStringLiteral("5"));
    EXPECT_EQ(valor(QStringLiteral("SELECT IdEmpresa FROM MV_EVENTOSEP WHERE Contacto = 'Ana Paz'")),
              QStringLiteral("112010007"));
    // An event that was not stored gives no event number.
    EXPECT_EQ(valor(QStringLiteral("SELECT IdEvento FROM MV_EVENTOSEP WHERE Contacto = 'Eva'")),
              QStringLiteral("<null>"));
    // Both EmPart lines are stored, including the one whose event is unknown.
    EXPECT_EQ(contar(QStringLiteral("MV_EVENTOSEP")), 2);
}

TEST_F(ImportacionEventos, WithoutTheEventsFileTheCompaniesAreStillRead)
{
    archivo(QStringLiteral("EmPart.txt"), QStringLiteral("Expo Luz,Luces O'Brien,Ana Paz\r\n"));
    // The answer is queued before the call, so the script expects the one dialog about the missing
    // file.
    guion.answer(ui::vbOK);
    ventana->ImportarEventos();
    ASSERT_EQ(guion.shown().size(), 1u);
    EXPECT_EQ(guion.shown()[0].prompt,
              QStringLiteral("El archivo ") + carpeta.file(QStringLiteral("Eventos.txt"))
                  + QStringLiteral(" es inexistente!!!"));
    EXPECT_EQ(contar(QStringLiteral("MV_EVENTOSEP")), 1);
}

// Event 5 is inserted directly so that order notes can find it by the name "Expo Luz".
class ImportacionPedidos : public ImportacionPersonas {
protected:
    ImportacionPedidos() { ejecutar(QStringLiteral("INSERT INTO MV_EVENTOS (ID, Nombre) VALUES (5, 'Expo Luz')")); }
    // Returns one note's attachments as "TipoArchivo|NroArchivo|Fecha|Ruta". Sorting the type
    // descending puts PRE rows before BOC rows. The note number goes into the SQL without quotes.
    QStringList adjuntos(const char* nota)
    {
        QStringList r;
        auto rs = ado::Recordset::create();
        rs->Open(QStringLiteral("SELECT TipoArchivo, NroArchivo, Fecha, Ruta FROM MV_PEDIDOS_ARCH "
                                "WHERE IdComprobante = %1 ORDER BY TipoArchivo DESC, Fecha")
                     .arg(QLatin1String(nota)),
                 base.connection());
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList fila;
            for (int i = 0; i < 4; ++i)
                fila << vb::CStr(rs->fields().Item(i).Value());
            r << fila.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_F(ImportacionPedidos, AnOrderNoteCarriesItsFilesSlotBySlot)
{
    // For a PRE slot, the number, date and path come three fields in a row: 18–20, 21–23 (blank
    // path), 42–44. A BOC row takes its date and path from fields 51 and 52 and has no number. The
    // second 901 record repeats a key; 902 carries only its number.
    archivo(QStringLiteral("NP.txt"),
            registro(61, {{0, "900"},           {1, "Luces"},         {2, "01/02/2026"},
                          {3, "Luces O'Brien"}, {4, "Ana"},           {5, "Expo Luz"},
                          {6, "Obs"},           {7, "100"},           {8, "02/02/26"},
                          {9, "150"},           {10, "03/02/26"},     {17, "Abierta"},
                          {18, "P1"},           {19, "a1"},           {20, "C:\\\\\\\\Presup\\\\\\\\p1.pdf"},
                          {22, "a2"},           {23, "   "},          {42, "P9"},
                          {43, "a9"},           {44, "C:\\\\p9.pdf"}, {51, "b13"},
                          {52, "boceto.png"},   {55, "Stand"},        {56, "Propia"},
                          {57, "3x3"},          {60, "Llamar"}})
                + QStringLiteral("\n") + registro(61, {{0, "901"}, {3, "Nadie"}, {5, "Otro"}, {52, " b.png "}})
                + QStringLiteral("\n") + registro(61, {{0, "901"}, {1, "Repetida"}}) + QStringLiteral("\n")
                + registro(61, {{0, "902"}}) + QStringLiteral("\n"));
    ventana->ImportarNotasPedido();
    EXPECT_TRUE(guion.shown().empty());
    EXPECT_EQ(rechazos(),
              QStringList{
                  QStringLiteral("NP.txt:3: campo 0 (IdComprobante): clave duplicada: MV_PEDIDOS ya tiene esa clave")});
    const auto nota = [this](const char* columna, const char* numero) {
        return valor(QStringLiteral("SELECT %1 FROM MV_PEDIDOS WHERE IdComprobante = %2")
                         .arg(QLatin1String(columna), QLatin1String(numero)));
    };
    EXPECT_EQ(nota("IdEmpresa", "900"), QStringLiteral("112010007"));
    EXPECT_EQ(nota("IdEvento", "900"), QStringLiteral("5"));
    // Field 1 fills Empresa, while the company link above comes from field 3's name. The dates in
    // fields 8 and 10 are kept as written ("02/02/26").
    EXPECT_EQ(nota("Empresa", "900") + nota("Contacto", "900") + nota("Medidas_Stand", "900")
                  + nota("Produccion", "900") + nota("Observaciones", "900") + nota("Producto", "900")
                  + nota("Presupuesto_Inicial", "900") + nota("Presupuesto_Fecha", "900")
                  + nota("Presupuesto_Final", "900") + nota("PresupuestoF_Fecha", "900") + nota("Estado", "900")
                  + nota("Seguimiento", "900"),
              QStringLiteral("LucesAna3x3PropiaObsStand10002/02/2615003/02/26AbiertaLlamar"));
    // Four backslashes become two, two stay; a blank path writes no row.
    EXPECT_EQ(adjuntos("900"),
              (QStringList{QStringLiteral("PRE|P1|a1|C:\\\\Presup\\\\p1.pdf"), QStringLiteral("PRE|P9|a9|C:\\\\p9.pdf"),
                           QStringLiteral("BOC||b13|boceto.png")}));
    // Unknown company and event stay empty; only slot 13's path gives one sketch.
    EXPECT_EQ(nota("IdEmpresa", "901"), QString());
    // The path keeps its blanks as written; PostgreSQL stores a text without
    // its trailing blanks (SQL Server keeps them).
    EXPECT_EQ(adjuntos("901"),
              QStringList{testsupport::onServer() ? QStringLiteral("BOC||| b.png") : QStringLiteral("BOC||| b.png ")});
    // The stored 901 is the first record, whose field 1 is empty, so "Repetida" never appears.
    EXPECT_EQ(nota("Empresa", "901"), QString()); // the repeated number was refused
    // A record with only its number is still stored as a note.
    EXPECT_EQ(contar(QStringLiteral("MV_PEDIDOS WHERE IdComprobante = 902")), 1);
    // With every path field empty, note 902 gets no attachment rows.
    EXPECT_TRUE(adjuntos("902").isEmpty());
}
