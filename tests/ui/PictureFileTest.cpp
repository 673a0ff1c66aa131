#include "platform/ui/PictureFile.h"

#include "support/SmallMetafile.h"
#include "support/TempFolder.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A Windows metafile is drawn: its frame of one inch by half an inch at 96
// dots to the inch, blue, with the red rectangle in the middle; asked to
// cover a larger size it is drawn that large.
TEST(PictureFileTest, AWindowsMetafileIsDrawn)
{
    testsupport::TempFolder carpeta;
    const QString ruta = carpeta.write(QStringLiteral("dibujo.wmf"), testsupport::smallMetafile());
    const QImage imagen = ui::loadPicture(ruta);
    ASSERT_FALSE(imagen.isNull());
    EXPECT_EQ(imagen.size(), QSize(96, 48));
    EXPECT_EQ(QColor(imagen.pixel(48, 24)), QColor(Qt::red));
    EXPECT_EQ(QColor(imagen.pixel(6, 6)), QColor(Qt::blue));

    const QImage grande = ui::loadPicture(ruta, QSize(960, 300));
    EXPECT_EQ(grande.size(), QSize(960, 480));
    EXPECT_EQ(QColor(grande.pixel(480, 240)), QColor(Qt::red));
    EXPECT_EQ(QColor(grande.pixel(100, 40)), QColor(Qt::blue));
}

// PNG and SVG files are read by their content, whatever their name.
TEST(PictureFileTest, PngAndSvgAreReadByTheirContent)
{
    testsupport::TempFolder carpeta;
    QImage verde(8, 6, QImage::Format_RGB32);
    verde.fill(Qt::green);
    ASSERT_TRUE(verde.save(carpeta.file(QStringLiteral("verde.wmf")), "PNG"));
    const QImage png = ui::loadPicture(carpeta.file(QStringLiteral("verde.wmf")));
    EXPECT_EQ(png.size(), QSize(8, 6));
    EXPECT_EQ(QColor(png.pixel(4, 3)), QColor(Qt::green));

    const QString svg = carpeta.write(QStringLiteral("azul.wmf"),
                                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                                      "<rect x=\"10\" y=\"5\" width=\"20\" height=\"10\" fill=\"#0000ff\"/></svg>");
    const QImage vectorial = ui::loadPicture(svg);
    EXPECT_EQ(vectorial.size(), QSize(40, 20));
    EXPECT_EQ(QColor(vectorial.pixel(20, 10)), QColor(Qt::blue));
    EXPECT_EQ(qAlpha(vectorial.pixel(2, 2)), 0);
    EXPECT_EQ(ui::loadPicture(svg, QSize(80, 80)).size(), QSize(160, 80));
}

TEST(PictureFileTest, WhatIsNoPictureGivesANullImage)
{
    testsupport::TempFolder carpeta;
    QByteArray cortado = testsupport::smallMetafile();
    cortado.truncate(30);
    for (const QString& ruta : {carpeta.write(QStringLiteral("texto.wmf"), "no es una imagen"),
                                carpeta.write(QStringLiteral("cortado.wmf"), cortado),
                                carpeta.file(QStringLiteral("no_existe.wmf")), QString()})
        EXPECT_TRUE(ui::loadPicture(ruta).isNull()) << ruta.toStdString();
}

} // namespace
