/*
 * Starts a sibling program in four steps queued on ui::ErrorSteps and run in order: build the
 * parameter string from the connection values, compose the command line, launch it, then warn when
 * IdTarea is still 0. A VbError from a step goes to gUtil().DialogoError under the name MenuExes.
 */
#include "comun/MenuExes.h"

#include "comun/EstadoEjecucion.h"
#include "comun/ParametrosInicio.h"
#include "data/DB_Dll.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/Launch.h"
#include "toolkit/Globales.h"

void MenuExes(const QString& Opcion, const QString& ParametroAdicional, long& IdTarea)
{
    QString parametros;
    QString linea;
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) {
        return gUtil().DialogoError(e, std::nullopt, QStringLiteral("MenuExes"));
    });
    proc.step([&] {
        const DB_Dll& db = gBaseDatos();
        parametros = app::ParametrosHermano(
            {db.gServidor, db.gDBName, db.gUsuario, db.gUserPassWord, ParametroAdicional, gUsuarioLogeado, gCaja});
    });
    proc.step([&] {
        linea
            = app::LineaComandoHermano(Opcion, gUtil().CarpetaConBarra(gAplicacion().CarpetaAplicacion()), parametros);
    });
    proc.step([&] {
        // A zero task number means nothing started. It is raised as error 53, with a message built
        // from the line's first blank-separated word, and IdTarea keeps its old value.
        const long tarea = ui::Shell(linea, 1);
        if (tarea == 0)
            throw vb::VbError(53, app::ProgramaNoIniciado(linea.section(QLatin1Char(' '), 0, 0)),
                              QStringLiteral("MenuExes"));
        IdTarea = tarea;
    });
    proc.step([&] {
        // This tests IdTarea rather than the launch result, so a non-zero IdTarea passed in by the
        // caller shows no message.
        if (IdTarea == 0)
            ui::MsgBox(QStringLiteral("Opcion no Implementada!") + QChar(13)
                           + QStringLiteral("Comuniquese con su proveedor de sistemas"),
                       ui::vbCritical | ui::vbOKOnly, QStringLiteral("Atención"));
    });
    proc.run();
}
