#include "EntornoPersonas.h"

#include "forms/catalogs/FrmActividades.h"
#include "forms/people/frmMA_Asistentes.h"
#include "forms/people/frmMA_CONTACTOS2.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/TextBox.h"
#include "platform/variant/Conversions.h"

#include <functional>

// Another workstation changes the shown record while the catalogue and
// people windows hold it: F5 writes only the box the user changed, so the
// other's change to another column stays, committed before F5 or held while
// the save waits (then Retry); a column both changed is told and shown again.
namespace {

struct Ventana {
    const char* nombre;
    std::function<FormularioEdicion&()> abrir;
    QString tabla;
    QString clave; // the key column and the shown record's key
    QString valorClave;
    int cajaUsuario; // the box the user types over, and its column
    QString columnaUsuario;
    QString columnaOtra; // a column the window shows that the user leaves alone ("" none)
    QString otraFila;    // for a window without one: a row the other session changes instead
    // A stored column whose box the window shows empty (the company's
    // address with no company): F5 leaves it as stored ("" none).
    QString columnaOculta;
};

const Ventana kVentanas[] = {
    {"actividades", []() -> FormularioEdicion& { return ui::SharedForm<FrmActividades>::get(); }, "TA_CATEGORIA",
     "IdCategoria", "3", 1, "Descripcion", "", "4", ""},
    {"asistentes", []() -> FormularioEdicion& { return ui::SharedForm<frmMA_Asistentes>::get(); }, "MA_ASISTENTES",
     "Nombre_y_Apellido", "'Ana Paz'", 7, "Celular", "email", "", "Localidad"},
    {"contactos", []() -> FormularioEdicion& { return ui::SharedForm<frmMA_CONTACTOS2>::get(); }, "MA_CONTACTOS",
     "Nombre_y_Apellido", "'Ana Paz'", 7, "Celular", "email", "", "Localidad"},
};

class GrabacionConcurrente : public EntornoPersonas {
protected:
    GrabacionConcurrente()
    {
        ejecutar("INSERT INTO TA_CATEGORIA (IdCategoria, Descripcion) VALUES (3, 'Pintura')");
        ejecutar("INSERT INTO TA_CATEGORIA (IdCategoria, Descripcion) VALUES (4, 'Sonido')");
        for (const char* tabla : {"MA_ASISTENTES", "MA_CONTACTOS"})
            ejecutar(QStringLiteral("INSERT INTO %1 (Nombre_y_Apellido, Celular, email, Localidad) VALUES ("
                                    "'Ana Paz', '15-0000', 'ana@x.com', 'Tandil')")
                         .arg(QLatin1String(tabla)));
    }
    ~GrabacionConcurrente() override
    {
        cerrar<FrmActividades>();
        cerrar<frmMA_Asistentes>();
        cerrar<frmMA_CONTACTOS2>();
    }

    // The window open, the record loaded by its key and Enter, the user's
    // box typed over (no Enter).
    FormularioEdicion& mostrarYCambiar(const Ventana& v, const QString& texto)
    {
        FormularioEdicion& w = v.abrir();
        w.Show();
        testsupport::activate(w);
        QString clave = v.valorClave;
        clave.remove(QLatin1Char('\''));
        teclear(w.txtFields(0), clave);
        EXPECT_TRUE(w.Modifica) << v.nombre;
        escribir(w.txtFields(v.cajaUsuario), texto);
        return w;
    }
    static void escribir(ui::TextBox& caja, const QString& texto)
    {
        vaciar(caja);
        testsupport::typeText(caja, texto);
    }
    QString deOtra(const ado::ConnectionPtr& otra, const Ventana& v, const QString& columna, const QString& clave)
    {
        const ado::RecordsetPtr rs
            = otra->Execute(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(columna, v.tabla, v.clave, clave));
        const vb::Variant valor = (*rs)[0].Value();
        return valor.isNull() ? QString() : vb::CStr(valor).trimmed();
    }
    // The other session's change: the column the user left alone; in a
    // catalogue, with none, another row, the shown one locked as well.
    static void cambioAjeno(const ado::ConnectionPtr& otra, const Ventana& v)
    {
        if (v.columnaOtra.isEmpty()) {
            otra->Execute(QStringLiteral("UPDATE %1 SET %2 = 'De otro' WHERE %3 = %4")
                              .arg(v.tabla, v.columnaUsuario, v.clave, v.otraFila));
            otra->Execute(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = %3").arg(v.tabla, v.clave, v.valorClave));
        } else {
            otra->Execute(QStringLiteral("UPDATE %1 SET %2 = 'otro@x.com' WHERE %3 = %4")
                              .arg(v.tabla, v.columnaOtra, v.clave, v.valorClave));
        }
    }
    void esperarAmbos(const ado::ConnectionPtr& otra, const Ventana& v, const QString& texto)
    {
        EXPECT_EQ(deOtra(otra, v, v.columnaUsuario, v.valorClave), texto) << v.nombre;
        if (v.columnaOtra.isEmpty())
            EXPECT_EQ(deOtra(otra, v, v.columnaUsuario, v.otraFila), "De otro") << v.nombre;
        else
            EXPECT_EQ(deOtra(otra, v, v.columnaOtra, v.valorClave), "otro@x.com") << v.nombre;
        if (!v.columnaOculta.isEmpty()) {
            EXPECT_EQ(deOtra(otra, v, v.columnaOculta, v.valorClave), "Tandil") << v.nombre;
        }
    }
};

TEST_F(GrabacionConcurrente, AnotherSessionsCommittedChangeStaysBesideTheUsersOne)
{
    for (const Ventana& v : kVentanas) {
        FormularioEdicion& w = mostrarYCambiar(v, "Mio 1");
        const ado::ConnectionPtr otra = base.openAnother();
        cambioAjeno(otra, v);
        testsupport::command(w, "GRABAR");
        EXPECT_FALSE(w.HayError) << v.nombre;
        esperarAmbos(otra, v, "Mio 1");
    }
}

// The other session still holds its change at F5: the save waits out its
// timeout, the other commits, and Retry writes the user's column alone.
TEST_F(GrabacionConcurrente, ARetryAfterTheLockWaitKeepsTheOtherSessionsChange)
{
    base.connection()->setCommandTimeout(1);
    for (const Ventana& v : kVentanas) {
        FormularioEdicion& w = mostrarYCambiar(v, "Mio 2");
        const ado::ConnectionPtr otra = base.openAnother();
        otra->BeginTrans();
        cambioAjeno(otra, v);
        ui::DialogScript s;
        s.answerEveryMessage([otra](const ui::ShownDialog&) {
            ui::ResumeNext([&otra] { otra->CommitTrans(); });
            return int(ui::vbRetry);
        });
        testsupport::command(w, "GRABAR");
        ASSERT_GE(s.shown().size(), 1u) << v.nombre;
        EXPECT_TRUE(s.shown()[0].prompt.contains("Query timeout expired")) << s.shown()[0].prompt.toStdString();
        EXPECT_EQ(s.shown().size(), 1u) << s.shown().back().prompt.toStdString();
        EXPECT_FALSE(w.HayError) << v.nombre;
        esperarAmbos(otra, v, "Mio 2");
    }
}

TEST_F(GrabacionConcurrente, TheSameColumnChangedElsewhereIsToldAndShownAgain)
{
    for (const Ventana& v : kVentanas) {
        FormularioEdicion& w = mostrarYCambiar(v, "Mio 3");
        const ado::ConnectionPtr otra = base.openAnother();
        otra->Execute(QStringLiteral("UPDATE %1 SET %2 = 'Suyo' WHERE %3 = %4")
                          .arg(v.tabla, v.columnaUsuario, v.clave, v.valorClave));
        ui::DialogScript s;
        s.answer(ui::vbOK);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), 1u) << v.nombre;
        EXPECT_TRUE(s.shown()[0].prompt.startsWith("El registro fue modificado por otro usuario"))
            << s.shown()[0].prompt.toStdString();
        EXPECT_EQ(w.txtFields(v.cajaUsuario).Text().trimmed(), "Suyo") << v.nombre << ": shown as stored";
        EXPECT_EQ(deOtra(otra, v, v.columnaUsuario, v.valorClave), "Suyo") << v.nombre;

        // Typed again over what is shown now, the save goes through.
        escribir(w.txtFields(v.cajaUsuario), "Mio 4");
        testsupport::command(w, "GRABAR");
        EXPECT_FALSE(w.HayError) << v.nombre;
        EXPECT_EQ(deOtra(otra, v, v.columnaUsuario, v.valorClave), "Mio 4") << v.nombre;
    }
}

} // namespace
