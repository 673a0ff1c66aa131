// Import files that are not what they should be: a NUL byte, a quote left
// open, UTF-16 text, and something that is not a readable file in the place
// of one. Each bad line is refused on its own with its reason, no other line
// is touched, and what cannot be read is said, never taken as missing.

#include "EntornoImportacion.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TextBox.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <sys/stat.h>

namespace {

// The text with every "@" as a NUL byte.
QByteArray Nul(const QString& texto)
{
    QByteArray b = texto.toLatin1();
    return b.replace('@', '\0');
}

} // namespace

class ArchivosHostiles : public EntornoImportacion {
protected:
    void bytes(const QString& nombre, const QByteArray& contenido) const { carpeta.write(nombre, contenido); }
};

// A NUL byte refuses its line (it would cut the text at the database's
// client); the lines around it are stored, also when it is not the first
// record of a group, and the counts are true.
TEST_F(ArchivosHostiles, ANulByteRefusesItsLineOnly)
{
    const struct {
        const char* archivo;
        void (frmZeltoInterface::*importar)();
        QByteArray contenido;
        const char* rechazo;
        const char* tabla;
        long filas;
    } casos[] = {
        {"Empresa.txt", &frmZeltoInterface::ImportarEmpresas,
         Nul(registro(20, {{0, "Uno"}, {19, "1"}}) + QStringLiteral("\r\n")
             + registro(20, {{0, "Dos"}, {17, "Mal@dito"}, {19, "2"}}) + QStringLiteral("\r\n")
             + registro(20, {{0, "Tres"}, {19, "3"}}) + QStringLiteral("\r\n")),
         "Empresa.txt:2: campo 17: tiene un carácter nulo (código 0), que no se puede guardar", "MA_CUENTAS", 2},
        {"Especialidades.txt", &frmZeltoInterface::ImportarEspecialidades,
         Nul(QStringLiteral("Luz,x,1\r\n@Sonido,x,2\r\nAudio,x,3\r\n")),
         "Especialidades.txt:2: campo 0: tiene un carácter nulo (código 0), que no se puede guardar",
         "P_TA_CONOCIMIENTOS", 2},
        {"Actividades.txt", &frmZeltoInterface::ImportarActividades,
         Nul(QStringLiteral("Ferreteria,x,1\r\nPin@turas,x,2\r\nVidrios,x,3\r\n")),
         "Actividades.txt:2: campo 0: tiene un carácter nulo (código 0), que no se puede guardar", "TA_CATEGORIA", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo);
        ventana = std::make_unique<frmZeltoInterface>();
        ventana->txtRuta->setText(carpeta.file(QStringLiteral("x.txt")));
        bytes(QString::fromLatin1(c.archivo), c.contenido);
        (ventana.get()->*(c.importar))();
        EXPECT_TRUE(guion.shown().empty());
        EXPECT_EQ(rechazos(), QStringList{QString::fromUtf8(c.rechazo)});
        EXPECT_EQ(cuenta(QString::fromLatin1(c.archivo)), QStringLiteral("2/1"));
        EXPECT_EQ(contar(QString::fromLatin1(c.tabla)), c.filas);
    }
    EXPECT_EQ(contar(QStringLiteral("MA_CUENTAS WHERE Codigo IN ('112010001', '112010003')")), 2);
    EXPECT_EQ(contar(QStringLiteral("MA_CUENTASADIC")), 2);
}

// A quote that is never closed refuses the value's line and nothing more:
// the lines after it are read as they are.
TEST_F(ArchivosHostiles, AQuoteLeftOpenSwallowsNoOtherLine)
{
    const QString razon
        = QStringLiteral("comillas sin cerrar: el valor abre comillas que no se cierran hasta el final del archivo");
    const struct {
        const char* nombre;
        const char* texto;
        QStringList rechazos;
        QList<int> guardadas;
    } casos[] = {
        {"first value",
         "Ferreteria,x,1\r\n\"Pinturas,x,2\r\nVidrios,y,3\r\nMaderas,z,4\r\n",
         {QStringLiteral("Actividades.txt:2: campo 0: ") + razon},
         {1, 3, 4}},
        {"last value", "Luz,x,\"5\r\nSonido,y,6\r\n", {QStringLiteral("Actividades.txt:1: campo 2: ") + razon}, {6}},
        {"last line", "Luz,x,5\r\nSonido,y,\"6", {QStringLiteral("Actividades.txt:2: campo 2: ") + razon}, {5}},
        // A closed quote may still hold a line end.
        {"closed across lines", "\"Pinturas\r\ny barnices\",x,7\r\nLuz,x,8\r\n", {}, {7, 8}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ejecutar(QStringLiteral("DELETE FROM TA_CATEGORIA"));
        ventana = std::make_unique<frmZeltoInterface>();
        ventana->txtRuta->setText(carpeta.file(QStringLiteral("x.txt")));
        bytes(QStringLiteral("Actividades.txt"), QByteArray(c.texto));
        ventana->ImportarActividades();
        EXPECT_EQ(rechazos(), c.rechazos);
        QStringList ids;
        for (int id : c.guardadas)
            ids << QString::number(id);
        EXPECT_EQ(contar(QStringLiteral("TA_CATEGORIA")), c.guardadas.size());
        EXPECT_EQ(contar(QStringLiteral("TA_CATEGORIA WHERE IdCategoria IN (%1)").arg(ids.join(QLatin1Char(',')))),
                  c.guardadas.size());
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM TA_CATEGORIA WHERE IdCategoria = 7")),
              QStringLiteral("Pinturas\r\ny barnices"));
}

// UTF-16 files, with or without their byte-order mark, read like any other:
// the accents, the company's lone LF and the value stream alike.
TEST_F(ArchivosHostiles, Utf16FilesAreRead)
{
    const QString empresas = registro(20, {{0, "José Muñoz"}, {17, "Línea 1\nLínea 2"}, {19, "1"}})
        + QStringLiteral("\r\n") + registro(20, {{0, "Ñandú"}, {19, "2"}}) + QStringLiteral("\r\n");
    const QString actividades = QStringLiteral("Cerámica,x,1\r\n\"Tejas, ladrillos\",y,2\r\n");
    const struct {
        const char* nombre;
        QStringEncoder::Encoding codificacion;
        bool marca;
    } casos[] = {
        {"UTF-16LE with mark", QStringEncoder::Utf16LE, true},
        {"UTF-16BE with mark", QStringEncoder::Utf16BE, true},
        {"UTF-16LE without mark", QStringEncoder::Utf16LE, false},
        {"UTF-16BE without mark", QStringEncoder::Utf16BE, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ejecutar(QStringLiteral("DELETE FROM MA_CUENTASADIC"));
        ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS"));
        ejecutar(QStringLiteral("DELETE FROM TA_CATEGORIA"));
        const auto codificar = [&](const QString& texto) {
            QStringEncoder e(c.codificacion, c.marca ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
            return QByteArray(e.encode(texto));
        };
        bytes(QStringLiteral("Empresa.txt"), codificar(empresas));
        bytes(QStringLiteral("Actividades.txt"), codificar(actividades));
        ventana = std::make_unique<frmZeltoInterface>();
        ventana->txtRuta->setText(carpeta.file(QStringLiteral("x.txt")));
        ventana->ImportarEmpresas();
        ventana->ImportarActividades();
        EXPECT_TRUE(rechazos().isEmpty()) << rechazos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(
            valor(QStringLiteral("SELECT Descripcion + '|' + OBSERVACIONES FROM MA_CUENTAS c JOIN MA_CUENTASADIC a "
                                 "ON a.Codigo = c.Codigo WHERE c.Codigo = '112010001'")),
            QStringLiteral("José Muñoz|Línea 1\nLínea 2"));
        EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '112010002'")),
                  QStringLiteral("Ñandú"));
        EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM TA_CATEGORIA WHERE IdCategoria = 2")),
                  QStringLiteral("Tejas, ladrillos"));
        EXPECT_EQ(contar(QStringLiteral("TA_CATEGORIA")), 2);
    }
}

// What sits in a file's place but cannot be read is said so, and the run
// goes on; a FIFO is never opened, so nothing waits on it.
TEST_F(ArchivosHostiles, WhatCannotBeReadIsSaidAndTheRunGoesOn)
{
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("Actividades.txt")));
    ASSERT_EQ(mkfifo(carpeta.file(QStringLiteral("Especialidades.txt")).toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(carpeta.file(QStringLiteral("no-such.txt")), carpeta.file(QStringLiteral("Empresa.txt"))));
    archivo(QStringLiteral("Asistentes.txt"), registro(10, {{1, "Ana"}, {2, "Paz"}}) + QStringLiteral("\r\n"));
    ventana->chkActividades->setValue(1);
    ventana->chkEspecialidades->setValue(1);
    ventana->chkEmpresas->setValue(1);
    ventana->chkAsistentes->setValue(1);
    guion.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    ventana->ProcesarImportacion();
    QStringList mostrados;
    for (const ui::ShownDialog& d : guion.shown()) {
        mostrados << d.prompt;
        EXPECT_EQ(d.title, QStringLiteral("Aviso al Usuario"));
    }
    const auto ilegible = [this](const char* nombre, const char* razon) {
        return QStringLiteral("El archivo ") + carpeta.file(QString::fromLatin1(nombre))
            + QStringLiteral(" no se puede leer: ") + QString::fromUtf8(razon);
    };
    EXPECT_EQ(mostrados,
              (QStringList{
                  ilegible("Actividades.txt", "es una carpeta, no un archivo"),
                  ilegible("Especialidades.txt",
                           "no es un archivo común (una tubería, un dispositivo o un socket); se omite"),
                  ilegible("Empresa.txt", "es un enlace a un archivo que no existe"),
                  QStringLiteral("Proceso Finalizado!!!"),
              }));
    EXPECT_EQ(guion.shown().at(0).buttons, ui::vbExclamation);
    EXPECT_EQ(contar(QStringLiteral("MA_ASISTENTES")), 1);
    EXPECT_EQ(ventana->Importacion()->ArchivosIlegibles(), 3);
}
