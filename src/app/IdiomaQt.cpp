#include "app/IdiomaQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

QLocale IdiomaDeLosDialogos(const QLocale& sistema)
{
    if (sistema.language() == QLocale::Spanish)
        return sistema;
    return QLocale(QLocale::Spanish, QLocale::Argentina);
}

bool CargarTraduccionQt(QCoreApplication& app, const QString& carpeta)
{
    const QLocale idioma = IdiomaDeLosDialogos();
    QLocale::setDefault(idioma);
    const QString donde = carpeta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : carpeta;
    auto traductor = std::make_unique<QTranslator>();
    if (!traductor->load(idioma, QStringLiteral("qtbase"), QStringLiteral("_"), donde))
        return false;
    // From here the application owns it and keeps it installed for the run.
    traductor->setParent(&app);
    return QCoreApplication::installTranslator(traductor.release());
}
