#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// The language of Qt's own texts (the buttons of the standard dialogs, the
// file dialog, the calendar, the context menus of the text boxes): the
// system's locale when it is a Spanish one, Spanish otherwise.
QLocale IdiomaDeLosDialogos(const QLocale& sistema = QLocale::system());

// Installs Qt's translation for that language (qtbase_es from Qt's
// translations folder, or the folder given) in the application and makes the
// language the default locale of the widgets. False when no translation file
// was found: Qt's texts then stay in English.
bool CargarTraduccionQt(QCoreApplication& app, const QString& carpeta = {});
