#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vorquel::ui {

bool useQtTranslations()
{
    static const bool loaded = [] {
        if (!QCoreApplication::instance())
            return false;
        auto* qt = new QTranslator(QCoreApplication::instance());
        if (!qt->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete qt;
            return false;
        }
        QCoreApplication::installTranslator(qt);
        return true;
    }();
    return loaded;
}

} // namespace vorquel::ui
