#include "EntornoPersonas.h"

#include "data/SqlLiteral.h"
#include "forms/people/frmMA_CONTACTOS2.h"
#include "grid/frmPlanillaDatos.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"

#include <QFile>

namespace {

// Box indexes of the window (named apart from the attendees window's).
struct CajaContacto {
    enum : int {
        Nombre = 0,
        Domicilio = 1,
        Localidad = 2,
        Provincia = 3,
        CPostal = 4,
        Telefono = 5,
        Fax = 6,
        Celular = 7,
        Especialidad = 15,
        Especialidad2 = 16,
        Asistente = 17,
        Cargo = 18,
        Empresa = 19
    };
};
// Description labels.
enum { LblProvincia = 0, LblEspecialidad = 1, LblEspecialidad2 = 2, LblEmpresa = 4 };

class Contactos : public EntornoPersonas {
protected:
    Contactos() { ejecutar("INSERT INTO MA_ASISTENTES (Nombre_y_Apellido) VALUES ('Juan Gómez')"); }
    ~Contactos() override { cerrar<frmMA_CONTACTOS2>(); }

    void contacto(const QString& nombre, const QString& cuenta, const QString& especialidad = "NULL")
    {
        ejecutar(QStringLiteral("INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, CuentaRel, Domicilio, Cargo, "
                                "IdEspecialidad) VALUES (%1, %2, 'Viejo 1', 'Gerente', %3)")
                     .arg(data::TextoSQL(nombre), data::TextoSQL(cuenta), especialidad));
    }
    static QStringList marco(frmMA_CONTACTOS2& w)
    {
        QStringList v;
        for (int i : {CajaContacto::Domicilio, CajaContacto::Localidad, CajaContacto::CPostal, CajaContacto::Provincia,
                      CajaContacto::Telefono, CajaContacto::Fax})
            v << w.txtFields(i).Text();
        return v << w.lblDetalle(LblProvincia).Caption();
    }
    // A click on button i of the documents' tool bar (1 adds a file).
    static void botonDocumentos(frmMA_CONTACTOS2& w, int i)
    {
        testsupport::clickToolBar(*w.Toolbar1, *w.Toolbar1->Button(i).action());
    }
    // A file to pick as a document.
    QString documento(const QString& nombre)
    {
        const QString ruta = base.folder().file(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return ruta;
    }
};

TEST_F(Contactos, NewContactTakesItsCompanyDataSpecialtiesAndAttendee)
{
    frmMA_CONTACTOS2& w = abrir<frmMA_CONTACTOS2>();
    EXPECT_EQ(w.Caption(), "Contactos");
    EXPECT_EQ(w.ListView1->ColumnCount(), 1);
    EXPECT_EQ(w.ListView1->ColumnText(1), "Archivo");
    EXPECT_FALSE(w.Frame1->Enabled());

    teclear(w.txtFields(CajaContacto::Nombre), " Ana Paz ");
    EXPECT_TRUE(w.Nuevo);
    EXPECT_EQ(w.txtFields(CajaContacto::Nombre).Text(), "Ana Paz");
    ASSERT_TRUE(w.txtFields(CajaContacto::Empresa).HasFocus()) << "the company is second in the tab order";

    // A known company fills its label and the frame at once.
    testsupport::typeText(w.txtFields(CajaContacto::Empresa), "11201");
    enter(w.txtFields(CajaContacto::Empresa));
    EXPECT_EQ(w.lblDetalle(LblEmpresa).Caption(), "Stands del Plata SA");
    EXPECT_EQ(marco(w), kMarcoPlata);

    // Both specialties may hold the same code, each with its own label; the
    // attendee's name is taken as stored.
    teclear(w.txtFields(CajaContacto::Especialidad), "2");
    teclear(w.txtFields(CajaContacto::Especialidad2), "2");
    EXPECT_EQ(w.lblDetalle(LblEspecialidad).Caption(), "Sonido");
    EXPECT_EQ(w.lblDetalle(LblEspecialidad2).Caption(), "Sonido");
    EXPECT_TRUE(w.txtFields(CajaContacto::Asistente).HasFocus());
    teclear(w.txtFields(CajaContacto::Asistente), "JUAN GÓMEZ");
    EXPECT_EQ(w.txtFields(CajaContacto::Asistente).Text(), "Juan Gómez");
    // A blank specialty passes and shows "...".
    teclear(w.txtFields(CajaContacto::Especialidad2), "");
    EXPECT_EQ(w.lblDetalle(LblEspecialidad2).Caption(), "...");
    w.txtFields(CajaContacto::Cargo).setText("Compras");

    testsupport::clickCommand(w, "GRABAR");
    EXPECT_EQ(
        fila("MA_CONTACTOS",
             "CuentaRel, Domicilio, C_Postal, Provincia, Telefono, IdEspecialidad, IdEspecialidad1, "
             "AsistenteRel, Cargo",
             "Ana Paz"),
        QStringList({"11201", "Av. Corrientes 1234", "1043", "B", "4555-1000", "2", "", "Juan Gómez", "Compras"}));
    EXPECT_EQ(w.txtFields(CajaContacto::Nombre).Text(), "");
    EXPECT_EQ(w.txtFields(CajaContacto::Domicilio).Text(), "");
    EXPECT_TRUE(w.txtFields(CajaContacto::Nombre).HasFocus());

    // The blank second specialty was stored as Null, so the contact shows
    // it blank and saves again without a complaint.
    EXPECT_EQ(contar("MA_CONTACTOS WHERE IdEspecialidad1 IS NULL"), 1);
    teclear(w.txtFields(CajaContacto::Nombre), "Ana Paz");
    EXPECT_EQ(w.txtFields(CajaContacto::Especialidad2).Text(), "");
    EXPECT_EQ(w.lblDetalle(LblEspecialidad2).Caption(), "");
    testsupport::clickCommand(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(contar("MA_CONTACTOS"), 1);
}

// A reset (CANCELAR from the bar, or the one after a save) clears the boxes
// but leaves every description label with what it last showed: only the
// checks of their boxes write them.
TEST_F(Contactos, AResetKeepsEachDescriptionLabelsLastText)
{
    contacto("Rosa Paz", "11201", "1");
    frmMA_CONTACTOS2& w = abrir<frmMA_CONTACTOS2>();
    teclear(w.txtFields(CajaContacto::Nombre), "Rosa Paz");
    ASSERT_TRUE(w.Modifica);
    teclear(w.txtFields(CajaContacto::Especialidad2), "2");
    const int etiquetas[] = {LblProvincia, LblEspecialidad, LblEspecialidad2, LblEmpresa};
    QStringList antes;
    for (const int i : etiquetas)
        antes << w.lblDetalle(i).Caption();
    ASSERT_EQ(antes, QStringList({"Buenos Aires", "Iluminación", "Sonido", "Stands del Plata SA"}));

    testsupport::clickCommand(w, "CANCELAR");
    EXPECT_FALSE(w.Modifica);
    EXPECT_EQ(w.txtFields(CajaContacto::Nombre).Text(), "");
    EXPECT_EQ(w.txtFields(CajaContacto::Empresa).Text(), "");
    QStringList despues;
    for (const int i : etiquetas)
        despues << w.lblDetalle(i).Caption();
    EXPECT_EQ(despues, antes);

    // The next check of a box writes its label again.
    teclear(w.txtFields(CajaContacto::Nombre), "Otra Persona");
    teclear(w.txtFields(CajaContacto::Empresa), "");
    EXPECT_EQ(w.lblDetalle(LblEmpresa).Caption(), "...");
}

TEST_F(Contactos, FoundContactIsShownWithItsLabelsAndChanged)
{
    contacto("Rosa Paz", "11201", "1");
    contacto("Luis Sosa", "");
    frmMA_CONTACTOS2& w = abrir<frmMA_CONTACTOS2>();
    teclear(w.txtFields(CajaContacto::Nombre), "rosa paz");
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(w.txtFields(CajaContacto::Cargo).Text(), "Gerente");
    EXPECT_EQ(marco(w), kMarcoPlata);
    EXPECT_EQ(w.lblDetalle(LblEmpresa).Caption(), "Stands del Plata SA");
    EXPECT_EQ(w.lblDetalle(LblEspecialidad).Caption(), "Iluminación");
    w.txtFields(CajaContacto::Cargo).setText("Director");
    testsupport::clickCommand(w, "GRABAR");
    EXPECT_EQ(fila("MA_CONTACTOS", "Cargo, Domicilio, Telefono", "Rosa Paz"),
              QStringList({"Director", "Av. Corrientes 1234", "4555-1000"}));

    // A contact with no company: the frame is emptied, but the row keeps its
    // copy at the next save (the user changed none of it).
    teclear(w.txtFields(CajaContacto::Nombre), "Luis Sosa");
    EXPECT_EQ(marco(w).mid(0, 6), QStringList({"", "", "", "", "", ""}));
    testsupport::clickCommand(w, "GRABAR");
    EXPECT_EQ(fila("MA_CONTACTOS", "Domicilio, Cargo", "Luis Sosa"), QStringList({"Viejo 1", "Gerente"}));
    EXPECT_EQ(contar("MA_CONTACTOS"), 2);
}

TEST_F(Contactos, BadCodesAreRefusedWithTheirMessages)
{
    struct Caso {
        int caja;
        QString texto, mensaje;
        int etiqueta; // -1: none
    };
    const Caso casos[] = {
        {CajaContacto::Empresa, "99999", "La empresa ingresada es incorrecta!!!", LblEmpresa},
        {CajaContacto::Especialidad, "7", "El código de especialidad informado es incorrecto!!!", LblEspecialidad},
        {CajaContacto::Especialidad2, "8", "El código de especialidad informado es incorrecto!!!", LblEspecialidad2},
        {CajaContacto::Asistente, "Nadie", "El asistente informado es incorrecto!!!", -1},
    };
    frmMA_CONTACTOS2& w = abrir<frmMA_CONTACTOS2>();
    teclear(w.txtFields(CajaContacto::Nombre), "Ana Paz");
    teclear(w.txtFields(CajaContacto::Empresa), "11201");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        ui::DialogScript s;
        s.answer(ui::vbOK);
        teclear(w.txtFields(c.caja), c.texto);
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.shown()[0].prompt, c.mensaje);
        EXPECT_EQ(s.shown()[0].title, "Aviso al operador...");
        EXPECT_EQ(s.shown()[0].buttons, ui::vbInformation);
        EXPECT_TRUE(w.HayError);
        EXPECT_TRUE(w.txtFields(c.caja).HasFocus());
        EXPECT_EQ(w.txtFields(c.caja).Text(), c.texto);
        if (c.etiqueta >= 0) {
            EXPECT_EQ(w.lblDetalle(c.etiqueta).Caption(), "...");
        }
    }
    EXPECT_EQ(marco(w), kMarcoPlata) << "a bad company leaves the frame as it was";

    // "GRABAR" reports the first failing box by index (the province copied
    // from a customer whose province is unknown comes first).
    teclear(w.txtFields(CajaContacto::Empresa), "11202");
    ui::DialogScript s;
    s.answer(ui::vbOK);
    testsupport::clickCommand(w, "GRABAR");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].prompt, "El valor ingresado es incorrecto");
    EXPECT_EQ(w.lblDetalle(LblProvincia).Caption(), "...");
    EXPECT_EQ(contar("MA_CONTACTOS"), 0);
}

TEST_F(Contactos, DocumentListFollowsTheDialogAndTheResets)
{
    contacto("Rosa Paz", "11201");
    frmMA_CONTACTOS2& w = abrir<frmMA_CONTACTOS2>();
    const QString plano = documento("plano.pdf");
    ui::DialogScript s;

    // Even idle a document may be added; picking it twice adds it twice.
    s.path(plano).path(plano).path("");
    botonDocumentos(w, 1);
    botonDocumentos(w, 1);
    botonDocumentos(w, 1); // cancelled
    ASSERT_EQ(s.shown().size(), 3u);
    EXPECT_EQ(s.shown()[0].kind, ui::DialogKind::OpenFile);
    EXPECT_EQ(s.shown()[0].filter, "*.* (Todos los Archivos)|*.*");
    ASSERT_EQ(w.ListView1->ItemCount(), 2);
    EXPECT_EQ(w.ListView1->Item(1).Text(), plano);
    // The other two buttons do nothing.
    botonDocumentos(w, 2);
    botonDocumentos(w, 3);
    EXPECT_EQ(w.ListView1->ItemCount(), 2);

    // "NUEVO", offered while idle, empties it.
    testsupport::clickCommand(w, "NUEVO");
    EXPECT_EQ(w.ListView1->ItemCount(), 0);
    EXPECT_EQ(w.ListView1->ColumnText(1), "Archivo");

    // A found contact keeps the list; a new name empties it.
    s.path(plano).path(plano);
    botonDocumentos(w, 1);
    botonDocumentos(w, 1);
    teclear(w.txtFields(CajaContacto::Nombre), "Rosa Paz");
    EXPECT_EQ(w.ListView1->ItemCount(), 2);
    teclear(w.txtFields(CajaContacto::Nombre), "Otro Nombre");
    EXPECT_EQ(w.ListView1->ItemCount(), 0);
    EXPECT_EQ(w.ListView1->ColumnText(1), "Archivo");
}

TEST_F(Contactos, DeleteAsksAndOnlyYesDeletesTheShownContact)
{
    contacto("Rosa Paz", "11201");
    contacto("Luis Sosa", "");
    frmMA_CONTACTOS2& w = abrir<frmMA_CONTACTOS2>();
    ui::DialogScript s;
    teclear(w.txtFields(CajaContacto::Nombre), "Rosa Paz");
    s.answer(ui::vbNo);
    testsupport::clickCommand(w, "BORRAR");
    EXPECT_EQ(contar("MA_CONTACTOS"), 2);
    EXPECT_EQ(w.txtFields(CajaContacto::Cargo).Text(), "Gerente");

    s.path(documento("a.txt"));
    botonDocumentos(w, 1);
    s.answer(ui::vbYes);
    testsupport::clickCommand(w, "BORRAR");
    EXPECT_EQ(contar("MA_CONTACTOS WHERE Nombre_y_Apellido = 'Rosa Paz'"), 0);
    EXPECT_EQ(contar("MA_CONTACTOS"), 1);
    EXPECT_EQ(w.txtFields(CajaContacto::Nombre).Text(), "");
    EXPECT_EQ(w.txtFields(CajaContacto::Domicilio).Text(), "");
    EXPECT_EQ(w.ListView1->ItemCount(), 0);

    // Reset after the save of another contact: the recordset still stands
    // on it, but nothing is shown and "BORRAR" is not offered: nothing is
    // asked, nothing deleted.
    teclear(w.txtFields(CajaContacto::Nombre), "Luis Sosa");
    testsupport::command(w, "GRABAR");
    const auto preguntas = s.shown().size();
    testsupport::clickCommand(w, "BORRAR");
    EXPECT_EQ(s.shown().size(), preguntas);
    EXPECT_EQ(contar("MA_CONTACTOS"), 1);
}

TEST_F(Contactos, LookUpsByTag)
{
    contacto("Rosa Paz", "11201");
    frmMA_CONTACTOS2& w = abrir<frmMA_CONTACTOS2>();
    ui::DialogScript s;

    // The contacts' list shows each contact with its company's name.
    elegirEnConsulta(s, "Rosa Paz");
    clicDerecho(w.txtFields(CajaContacto::Nombre));
    EXPECT_TRUE(sqlConsulta.contains("LEFT JOIN (SELECT CODIGO,RAZON_SOCIAL AS EMPRESA FROM VT_CLIENTES)"))
        << sqlConsulta.toStdString();
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(w.txtFields(CajaContacto::Cargo).Text(), "Gerente");

    elegirEnConsulta(s, "Iluminación");
    clicDerecho(w.txtFields(CajaContacto::Especialidad));
    EXPECT_TRUE(sqlConsulta.contains("P_TA_CONOCIMIENTOS")) << sqlConsulta.toStdString();
    EXPECT_EQ(w.txtFields(CajaContacto::Especialidad).Text(), "1");
    EXPECT_EQ(w.lblDetalle(LblEspecialidad).Caption(), "Iluminación");

    w.txtFields(CajaContacto::Asistente).SetFocus();
    elegirEnConsulta(s, "Juan Gómez");
    testsupport::command(w, "CONSULTAR");
    EXPECT_TRUE(sqlConsulta.contains("MA_ASISTENTES")) << sqlConsulta.toStdString();
    EXPECT_EQ(w.txtFields(CajaContacto::Asistente).Text(), "Juan Gómez");

    // The company: the LIKE look-up seeded with the box's text when the
    // setting is on, and a cancelled look-up changes nothing.
    ejecutar("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('UsaConsultaLIKE', 'Si')");
    w.txtFields(CajaContacto::Empresa).setText("Luces");
    elegirEnConsulta(s, "");
    clicDerecho(w.txtFields(CajaContacto::Empresa));
    EXPECT_TRUE(sqlConsulta.contains("LIKE", Qt::CaseInsensitive) && sqlConsulta.contains("Luces"))
        << sqlConsulta.toStdString();
    EXPECT_EQ(w.txtFields(CajaContacto::Empresa).Text(), "Luces");
    EXPECT_EQ(s.pending(), 0u);

    // The frame's boxes take no click.
    EXPECT_FALSE(w.txtFields(CajaContacto::Provincia).Enabled());
}

TEST_F(Contactos, DataSheetShowsTheWholeTable)
{
    frmMA_CONTACTOS2& w = abrir<frmMA_CONTACTOS2>();
    ui::DialogScript s;
    QString sql, clave = "sin leer";
    s.windowOf<frmPlanillaDatos>([&](frmPlanillaDatos& p) {
        sql = p.SQL;
        clave = p.PrimaryKey;
    });
    testsupport::clickCommand(w, "PLANILLA");
    EXPECT_EQ(sql, "SELECT * FROM MA_CONTACTOS");
    EXPECT_EQ(clave, "Nombre_y_Apellido");
}

TEST_F(Contactos, Screenshot)
{
    contacto("Rosa Paz", "11201", "1");
    frmMA_CONTACTOS2& w = abrir<frmMA_CONTACTOS2>();
    teclear(w.txtFields(CajaContacto::Nombre), "Rosa Paz");
    ui::DialogScript s;
    s.path(documento("plano-stand.pdf"));
    botonDocumentos(w, 1);
    testsupport::TempFolder carpeta;
    EXPECT_TRUE(ui::SaveScreenshot(w, carpeta.file("contactos.png")));
    if (qEnvironmentVariableIsSet("ZELTO_UPDATE_SCREENSHOTS")) {
        EXPECT_TRUE(ui::SaveScreenshot(w, testsupport::sourcePath("docs/contactos.png")));
    }
}

} // namespace
