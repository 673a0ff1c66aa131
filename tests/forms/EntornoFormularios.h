#pragma once

#include "platform/ui/DialogScript.h"
#include "platform/ui/SharedForm.h"
#include "support/CommandBar.h"
#include "support/RealInput.h"
#include "support/ScopedEnvironment.h"
#include "support/db/TestDatabase.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>

namespace ui {
class TextBox;
}

// A fresh database of the project's schema as the run's connection, the
// program folder in the test's temporary folder (with the look-up mask file
// there), customers under the title account "112", and a script that fails
// the test on any dialog it did not expect.
class EntornoFormularios : public ::testing::Test {
protected:
    EntornoFormularios();
    ~EntornoFormularios() override;

    void ejecutar(const QString& sql);
    // The first column of the first row, as text ("" when no row or Null).
    QString valor(const QString& sql);
    long contar(const QString& tablaYCondicion);
    // A customer account with its address block.
    void cliente(const QString& codigo, const QString& nombre, const QString& calle, const QString& numero,
                 const QString& localidad, const QString& cpostal, const QString& provincia, const QString& telefono,
                 const QString& fax);

    // Focus, the text typed over what the box held, and Enter, as a user does.
    static void teclear(ui::TextBox& caja, const QString& texto);
    static void enter(ui::TextBox& caja);
    static void clicDerecho(ui::TextBox& caja);
    // A click into the box, all of its text selected and erased; no Enter.
    static void vaciar(ui::TextBox& caja);

    // Queues a look-up list: its statement is kept in sqlConsulta, and the
    // row one of whose columns reads `elegida` is chosen ("" or a value no
    // row shows cancels).
    void elegirEnConsulta(ui::DialogScript& s, const QString& elegida);
    // The last dialog shown is the operator's notice of a refused field.
    static void esperarAviso(const ui::DialogScript& s, const QString& texto);
    // The one dialog shown is the question before a removal.
    static void esperarPreguntaBaja(const ui::DialogScript& s);

    // Opens a window as the main window does; it is the active window.
    template <class T>
    static T& abrir()
    {
        T& w = ui::SharedForm<T>::get();
        w.Show();
        testsupport::activate(w);
        return w;
    }
    template <class T>
    static void cerrar()
    {
        if (ui::SharedForm<T>::exists())
            ui::SharedForm<T>::get().Unload();
        liberar();
    }
    static void liberar();
    // "CERRAR" is not offered while a row is edited: clicked, the window
    // stays with its edit; once the edit is cancelled it releases the window.
    template <class T>
    static void cerrarCancelando(T& w)
    {
        ASSERT_TRUE(w.Modifica || w.Nuevo) << "a row is being edited";
        testsupport::clickCommand(w, QStringLiteral("CERRAR"));
        liberar();
        ASSERT_TRUE(ui::SharedForm<T>::exists());
        EXPECT_TRUE(w.Modifica || w.Nuevo);
        testsupport::command(w, QStringLiteral("CANCELAR"));
        testsupport::command(w, QStringLiteral("CERRAR"));
        liberar();
        EXPECT_FALSE(ui::SharedForm<T>::exists());
    }

    testsupport::TestDatabase base;
    ui::DialogScript sinDialogos;
    QString sqlConsulta;

private:
    std::optional<testsupport::ScopedEnvironment> home_; // ZELTO_HOME: the test database's folder
};
