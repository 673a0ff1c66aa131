// Qt's own texts in Spanish: the language chosen from the system's locale
// and the standard buttons and menus once the translation is installed.

#include "app/IdiomaQt.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

TEST(IdiomaQt, FollowsASpanishSystemLocaleAndIsSpanishOtherwise)
{
    const std::pair<QLocale, QLocale> casos[] = {
        {QLocale(QLocale::Spanish, QLocale::Mexico), QLocale(QLocale::Spanish, QLocale::Mexico)},
        {QLocale(QLocale::Spanish, QLocale::Spain), QLocale(QLocale::Spanish, QLocale::Spain)},
        {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Spanish, QLocale::Argentina)},
        {QLocale::c(), QLocale(QLocale::Spanish, QLocale::Argentina)},
    };
    for (const auto& [sistema, esperado] : casos)
        EXPECT_EQ(IdiomaDeLosDialogos(sistema), esperado) << sistema.name().toStdString();
}

TEST(IdiomaQt, StandardButtonsAndTheTextMenuSpeakSpanish)
{
    const QLocale antes;
    ASSERT_TRUE(CargarTraduccionQt(*qApp)) << "qtbase_es is not installed (Debian qt6-translations-l10n)";
    QMessageBox caja(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("p"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QMessageBox reintento(QMessageBox::Critical, QStringLiteral("t"), QStringLiteral("p"),
                          QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
    QLineEdit caja2;
    std::unique_ptr<QMenu> menu(caja2.createStandardContextMenu());
    QStringList acciones;
    for (const QAction* a : menu->actions())
        acciones << a->text();
    const QStringList textos
        = {caja.button(QMessageBox::Yes)->text(),        caja.button(QMessageBox::No)->text(),
           caja.button(QMessageBox::Cancel)->text(),     reintento.button(QMessageBox::Abort)->text(),
           reintento.button(QMessageBox::Retry)->text(), reintento.button(QMessageBox::Ignore)->text()};
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    QLocale::setDefault(antes);

    EXPECT_EQ(textos, (QStringList{"&Sí", "&No", "Cancelar", "Interrumpir", "Reintentar", "Ignorar"}));
    EXPECT_TRUE(acciones.join('|').contains("&Copiar")) << acciones.join('|').toStdString();
    EXPECT_FALSE(acciones.join('|').contains("Paste")) << acciones.join('|').toStdString();
}

} // namespace
