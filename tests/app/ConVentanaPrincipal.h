#pragma once

#include "app/MDIZelto.h"
#include "app/VentanasMenu.h"
#include "data/DB_Dll.h"
#include "platform/ui/Form.h"
#include "support/RealInput.h"
#include "support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <memory>

// The main window shown on a fresh database as the program's run state
// holds it; at the end every window its menu opened is unloaded and the run
// state let go of the database.
class ConVentanaPrincipal : public ::testing::Test {
protected:
    ConVentanaPrincipal()
    {
        gBaseDatos().setgCnn(base.connection());
        gBaseDatos().gConnString = base.connectionString();
        principal = std::make_unique<MDIZelto>(AccionesMenuPrincipal());
        principal->resize(1100, 650);
        testsupport::activate(*principal);
    }
    ~ConVentanaPrincipal() override
    {
        for (QMdiSubWindow* sub : principal->area()->subWindowList())
            if (auto* form = dynamic_cast<ui::Form*>(sub->widget()))
                form->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
        gBaseDatos().setgCnn(nullptr);
        gBaseDatos().gConnString.clear();
    }

    testsupport::TestDatabase base;
    std::unique_ptr<MDIZelto> principal;
};
