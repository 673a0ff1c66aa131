/*
 * Tests the Util helpers that talk to the user or format values. These are DialogoError's prompt,
 * title, buttons and returned answer; RestablecerEstado's cursor reset; FechaSQL per SQL dialect;
 * ElegirFecha; DialogoArchivo; and PrepararFormulario. Every dialog is caught by a
 * ui::DialogScript, which records what would have been shown and replies with the scripted
 * answers, so no window opens.
 */
#include "RegionalScope.h"
#include "toolkit/Util.h"

#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

TEST(DialogoError, ShowsNumberDescriptionAndRoutineAndReturnsTheAnswer)
{
    toolkit::Util util;
    // Each answer is scripted in turn, and DialogoError must return it unchanged.
    for (int respuesta : {ui::vbAbort, ui::vbRetry, ui::vbIgnore}) {
        ui::DialogScript guion;
        guion.answer(respuesta);
        // The blanks around the description do not reach the prompt. The title is source, " - ",
        // routine, then the fixed warning text.
        const vb::VbError error(2627, QStringLiteral(" Clave duplicada "), QStringLiteral("Proveedor"));
        EXPECT_EQ(util.DialogoError(error, std::nullopt, QStringLiteral("AbrirRecordset")), respuesta);
        ASSERT_EQ(guion.shown().size(), 1u);
        const ui::ShownDialog& d = guion.shown()[0];
        EXPECT_EQ(d.prompt,
                  QStringLiteral("Ha ocurrido el Siguiente Error (2627) Clave duplicada\nRutina: AbrirRecordset"));
        EXPECT_EQ(d.title, QStringLiteral("Proveedor - AbrirRecordset Aviso al operador!!! "));
        // With no buttons given (std::nullopt), the dialog offers Abort/Retry/Ignore with the
        // critical icon.
        EXPECT_EQ(d.buttons, ui::vbAbortRetryIgnore | ui::vbCritical);
    }
}

TEST(DialogoError, WithoutRoutineAndWithOwnButtons)
{
    toolkit::Util util;
    ui::DialogScript guion;
    guion.answer(ui::vbOK);
    // With no routine, the prompt has no "Rutina" line and the title has no " - ". The fourth
    // argument replaces the default buttons.
    EXPECT_EQ(util.DialogoError(13, QStringLiteral("Type mismatch"), QStringLiteral("Zelto"), ui::vbOKOnly), ui::vbOK);
    EXPECT_EQ(guion.shown()[0].prompt, QStringLiteral("Ha ocurrido el Siguiente Error (13) Type mismatch"));
    EXPECT_EQ(guion.shown()[0].title, QStringLiteral("Zelto Aviso al operador!!! "));
    EXPECT_EQ(guion.shown()[0].buttons, ui::vbOKOnly);
}

TEST(DialogoError, ErrorZeroShowsNothing)
{
    toolkit::Util util;
    ui::DialogScript guion; // any dialog would throw UnexpectedDialog
    // Error number 0 returns 0 without showing anything.
    EXPECT_EQ(util.DialogoError(0, QString(), QString()), 0);
    EXPECT_TRUE(guion.shown().empty());
}

TEST(RestablecerEstado, PutsTheMousePointerBack)
{
    toolkit::Util util;
    // The cursor is pushed twice, so RestablecerEstado must remove every override cursor, not just
    // the top one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    util.RestablecerEstado(0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(FechaSQL, WritesAnUnambiguousLiteralPerDialect)
{
    RegionalScope regional(QLatin1Char(','), QLatin1Char('.'));
    toolkit::Util util;
    // The text is read day first. The default dialect writes 'yyyymmdd', and a time is given
    // seconds.
    EXPECT_EQ(util.FechaSQL(QStringLiteral("31/12/2026")), QStringLiteral("'20261231'"));
    EXPECT_EQ(util.FechaSQL(QStringLiteral("5/1/2026 10:30")), QStringLiteral("'20260105 10:30:00'"));
    EXPECT_EQ(util.FechaSQL(QStringLiteral("")), QStringLiteral("NULL"));
    // Text that is no valid date gives NULL rather than an error.
    EXPECT_EQ(util.FechaSQL(QStringLiteral("31/02/x")), QStringLiteral("NULL"));
    // a quote in the text can never reach the statement
    EXPECT_EQ(util.FechaSQL(QStringLiteral("1/1/2026' or '1'='1")), QStringLiteral("NULL"));
    // setDialecto changes the format for later calls on the same Util.
    util.setDialecto(toolkit::DialectoSQL::Oracle);
    EXPECT_EQ(util.FechaSQL(QStringLiteral("31/12/2026")), QStringLiteral("TO_DATE('2026-12-31','YYYY-MM-DD')"));
    util.setDialecto(toolkit::DialectoSQL::Access);
    EXPECT_EQ(util.FechaSQL(QStringLiteral("31/12/2026")), QStringLiteral("#12/31/2026#"));
}

TEST(ElegirFecha, StartsOnTheTypedDateAndReturnsThePickedOne)
{
    toolkit::Util util;
    ui::DialogScript guion;
    // The first reply is a picked date. The second is a null date, which counts as cancelling.
    guion.date(QDate(2026, 3, 9)).date(QDate());
    QString texto = QStringLiteral("15/02/2026");
    EXPECT_TRUE(util.ElegirFecha(texto));
    // The picker starts on the date typed in texto, and the pick is written back as dd/MM/yyyy.
    EXPECT_EQ(guion.shown()[0].date, QDate(2026, 2, 15));
    EXPECT_EQ(texto, QStringLiteral("09/03/2026"));
    // cancelled: the text stays
    EXPECT_FALSE(util.ElegirFecha(texto));
    EXPECT_EQ(texto, QStringLiteral("09/03/2026"));
}

} // namespace

#include "support/TempFolder.h"
#include "toolkit/DialogoArchivo.h"

namespace {

TEST(DialogoArchivo, ShowsTitleAndFilterAndReportsTheChoice)
{
    testsupport::TempFolder carpeta;
    const QString existente = carpeta.write(QStringLiteral("nota.txt"), "x");
    toolkit::DialogoArchivo dlg;
    dlg.setDialogTitle(QStringLiteral("Buscar Base de Datos"));
    dlg.setFilter(QStringLiteral("Base de Datos de Microsoft Access |*.MDB"));
    ui::DialogScript guion;
    // The first reply picks an existing file, and the empty second reply cancels. A cancel keeps
    // the previous FileName.
    guion.path(existente).path(QString());
    dlg.ShowOpen();
    EXPECT_FALSE(dlg.Cancelado());
    EXPECT_EQ(dlg.FileName(), existente);
    EXPECT_EQ(guion.shown()[0].kind, ui::DialogKind::OpenFile);
    EXPECT_EQ(guion.shown()[0].title, QStringLiteral("Buscar Base de Datos"));
    EXPECT_EQ(guion.shown()[0].filter, QStringLiteral("Base de Datos de Microsoft Access |*.MDB"));
    dlg.ShowOpen();
    EXPECT_TRUE(dlg.Cancelado());
    EXPECT_EQ(dlg.FileName(), existente);
}

TEST(DialogoArchivo, WithTheOptionAMissingFileCountsAsCancelled)
{
    toolkit::DialogoArchivo dlg;
    // With this option, picking a path that does not exist counts as cancelled and leaves FileName
    // empty.
    dlg.setArchivoDebeExistir(true);
    dlg.setFilter(QStringLiteral("*.* (Todos los Archivos)|*.*"));
    ui::DialogScript guion;
    guion.path(QStringLiteral("/no/such/file.doc"));
    dlg.ShowOpen();
    EXPECT_TRUE(dlg.Cancelado());
    EXPECT_EQ(dlg.FileName(), QString());
}

} // namespace

#include "platform/ui/Form.h"

namespace {

TEST(PrepararFormulario, GivesTheFormTheKeysFirst)
{
    ui::Form ventana(QStringLiteral("frmPrueba"), 3000, 2000);
    ASSERT_FALSE(ventana.KeyPreview());
    // PrepararFormulario turns on KeyPreview, so the form gets keys before its controls.
    toolkit::Util().PrepararFormulario(ventana);
    EXPECT_TRUE(ventana.KeyPreview());
}

} // namespace
