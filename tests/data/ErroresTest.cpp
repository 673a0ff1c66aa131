/*
 * Tests how the data-access class handles errors. TratamientoErrores shows a dialog whose answer
 * comes from a DialogScript, returns that answer and appends one line to an error log. The log is
 * VMERR.LOG in the program folder, or the file given to setArchivoErrores. A fixture points
 * ZELTO_HOME at a temporary folder for each test, then puts back or unsets the old value. The log
 * helpers are also tested alone: answer words, the format of one line, and appends from several
 * threads.
 */
#include "support/QtPrinters.h"

#include "data/DB_Dll.h"
#include "data/RegistroErrores.h"

#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/variant/Conversions.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// An unreadable or missing file reads as an empty string, so a missing log fails the match below
// instead of throwing.
QString Leer(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The program folder is a temporary one while a test runs.
class ConCarpetaPrograma : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old value is kept for TearDown; an empty one is treated as unset there.
        anterior_ = qgetenv("ZELTO_HOME");
        qputenv("ZELTO_HOME", programa.path().toUtf8());
    }
    void TearDown() override
    {
        if (anterior_.isEmpty())
            qunsetenv("ZELTO_HOME");
        else
            qputenv("ZELTO_HOME", anterior_);
    }
    testsupport::TempFolder programa;
    QByteArray anterior_;
};

TEST_F(ConCarpetaPrograma, DialogoYLineaDelRegistro)
{
    DB_Dll db;
    ui::DialogScript script;
    script.answer(ui::vbRetry);
    const vb::VbError error(13, QStringLiteral(" Type mismatch "), QStringLiteral("Zelto"));
    EXPECT_EQ(db.TratamientoErrores(error, std::nullopt, QStringLiteral("VerificaCampos")), ui::vbRetry);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].prompt, QStringLiteral("Ha ocurrido el Siguiente Error (13) Type mismatch"));
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Zelto - VerificaCampos Aviso al operador!!! "));
    EXPECT_EQ(script.shown()[0].buttons, ui::vbAbortRetryIgnore | ui::vbCritical);

    // The pattern is anchored at both ends, so the log must hold exactly this one line. It has a
    // dd-mm-yyyy timestamp, "Rutina: - " before the routine name, the retry answer written as
    // Reintentar, and a CRLF ending.
    const QString registro = Leer(programa.file(QStringLiteral("VMERR.LOG")));
    const QRegularExpression linea(QStringLiteral(
        "^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d Rutina: - VerificaCampos Mensaje Ha ocurrido el Siguiente Error "
        "\\(13\\) Type mismatch Respondió : Reintentar\r\n$"));
    EXPECT_TRUE(linea.match(registro).hasMatch()) << registro.toStdString();
}

// With no routine name the title drops the " - VerificaCampos" part, and lines go to the chosen
// file instead of VMERR.LOG.
TEST_F(ConCarpetaPrograma, SinRutinaConOtroArchivoYErrorCero)
{
    testsupport::TempFolder otra;
    DB_Dll db;
    db.setArchivoErrores(vb::Variant(otra.file(QStringLiteral("mi.log"))));
    EXPECT_EQ(vb::CStr(db.ArchivoErrores()), otra.file(QStringLiteral("mi.log")));
    ui::DialogScript script;
    script.answer(ui::vbIgnore).answer(ui::vbYes);
    const vb::VbError error(5, QStringLiteral("Invalid"), QStringLiteral("Zelto"));
    EXPECT_EQ(db.TratamientoErrores(error), ui::vbIgnore);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Zelto Aviso al operador!!! "));
    // The second call passes explicit vbYesNo buttons and gets the second scripted answer back.
    EXPECT_EQ(db.TratamientoErrores(error, ui::vbYesNo), ui::vbYes);
    // An error numbered 0 shows and logs nothing.
    EXPECT_EQ(db.TratamientoErrores(vb::VbError(0, QString())), 0);
    // Still two dialogs, because the error numbered 0 showed none.
    EXPECT_EQ(script.shown().size(), 2u);

    const QStringList lineas
        = Leer(otra.file(QStringLiteral("mi.log"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_TRUE(lineas[0].contains(QStringLiteral(" Rutina:  Mensaje Ha ocurrido")));
    EXPECT_TRUE(lineas[0].endsWith(QStringLiteral(" Respondió : Ignorar")));
    EXPECT_TRUE(lineas[1].endsWith(QStringLiteral(" Respondió : Sí")));
    // Once another file is set, the default log in the program folder is never created.
    EXPECT_FALSE(QFile::exists(programa.file(QStringLiteral("VMERR.LOG"))));
}

TEST_F(ConCarpetaPrograma, UnRegistroQueNoSePuedeEscribirNoImpideLaRespuesta)
{
    DB_Dll db;
    // The log path points into folders that do not exist, so writing fails, yet the scripted abort
    // must still be returned.
    db.gLogErr = programa.file(QStringLiteral("no/existe/la/carpeta.log"));
    ui::DialogScript script;
    script.answer(ui::vbAbort);
    EXPECT_EQ(db.TratamientoErrores(vb::VbError(7, QStringLiteral("x"))), ui::vbAbort);
}

TEST(RegistroErrores, PalabrasYUnaLineaEntera)
{
    EXPECT_EQ(data::PalabraRespuesta(3), QStringLiteral("Abortar"));
    EXPECT_EQ(data::PalabraRespuesta(4), QStringLiteral("Reintentar"));
    EXPECT_EQ(data::PalabraRespuesta(5), QStringLiteral("Ignorar"));
    EXPECT_EQ(data::PalabraRespuesta(2), QStringLiteral("Cancelar"));
    EXPECT_EQ(data::PalabraRespuesta(6), QStringLiteral("Sí"));
    EXPECT_EQ(data::PalabraRespuesta(7), QStringLiteral("No"));
    EXPECT_EQ(data::PalabraRespuesta(1), QString());
    // The line writes month first: 7 March 2026 at 14:05:09 becomes "03-07-2026 14:05:09".
    const QDateTime momento(QDate(2026, 3, 7), QTime(14, 5, 9));
    EXPECT_EQ(data::LineaRegistroErrores(momento, QString(), QStringLiteral("m"), 3),
              QStringLiteral("03-07-2026 14:05:09 Rutina:  Mensaje m Respondió : Abortar"));

    // Lines appended by several writers stay whole and in UTF-8.
    testsupport::TempFolder carpeta;
    const QString ruta = carpeta.file(QStringLiteral("VMERR.LOG"));
    // A 3000-character filler makes each line long, so writes that interleave would show up as
    // broken lines. Four writers with 50 lines each give the 200 lines checked below.
    const QString larga(3000, QLatin1Char('x'));
    std::vector<std::thread> escritores;
    for (int t = 0; t < 4; ++t) {
        escritores.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                data::AgregarLineaRegistro(ruta,
                                           QStringLiteral("línea %1-%2 %3 Respondió : Sí").arg(t).arg(i).arg(larga));
        });
    }
    for (std::thread& e : escritores)
        e.join();
    const QStringList lineas = Leer(ruta).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 200);
    for (const QString& l : lineas)
        EXPECT_TRUE(l.startsWith(QStringLiteral("línea ")) && l.endsWith(larga + QStringLiteral(" Respondió : Sí")));
}

} // namespace
