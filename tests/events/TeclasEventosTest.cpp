// Command keys typed in the event window's boxes, as a user types them.

#include "forms/EntornoFormularios.h"

#include "events/CajasEvento.h"
#include "forms/events/FrmEventos.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "support/CommandBar.h"
#include "support/RealInput.h"

namespace {

class TeclasEventos : public EntornoFormularios {
protected:
    ~TeclasEventos() override { cerrar<FrmEventos>(); }
};

// F5 in a box of the "Informacion" frame, with the name (in the other frame)
// erased: one save, refused with one notice, the focus on the name.
TEST_F(TeclasEventos, F5InABoxOfAFrameRefusedOutsideItShowsOneNotice)
{
    FrmEventos& w = abrir<FrmEventos>();
    teclear(w.txtFields(Nombre), "Expo");
    ASSERT_TRUE(w.Nuevo);
    for (const int caja : {HoraArmado, FechaArmado, AlturaMax}) {
        SCOPED_TRACE(caja);
        vaciar(w.txtFields(Nombre));
        testsupport::click(w.txtFields(caja));
        ASSERT_TRUE(w.txtFields(caja).HasFocus());
        ui::DialogScript s;
        s.answer(ui::vbOK);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.shown()[0].prompt, "Debe informar un Evento!!!");
        EXPECT_TRUE(s.unexpected().isEmpty());
        EXPECT_TRUE(w.txtFields(Nombre).HasFocus());
        EXPECT_EQ(contar("MV_EVENTOS"), 0);
    }
}

} // namespace
