#include "demarrage.h"

#include "constantes.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

namespace Demarrage {

// Les textes du formulaire sont en points, dessinés comme à la conception ;
// l'écran met ensuite l'image entière à son échelle. Un bureau réglé à 192 points
// par pouce (Xft.dpi) doublerait sinon les textes seuls, pas le reste de l'image.
void fixer_resolution_des_polices()
{
    qputenv("QT_FONT_DPI", QByteArray::number(Conception::points_par_pouce));
}

void charger_polices()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/Apparence/Xolonium-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/Apparence/Xolonium-Bold.ttf"));
}

void appliquer_feuille_de_style(QApplication& application)
{
    QFile feuille(QStringLiteral(":/Apparence/Style.qss"));
    feuille.open(QFile::ReadOnly);
    application.setStyleSheet(QLatin1String(feuille.readAll().constData()));
}

// Les boutons standard de Qt (Oui, Non, Fermer...) en français, quand Qt en a la traduction.
void installer_traductions(QApplication& application)
{
    const QString dossier = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    for (const char* nom : {"qt_fr", "qtbase_fr"}) {
        auto* traduction = new QTranslator(&application);
        traduction->load(QLatin1String(nom), dossier);
        application.installTranslator(traduction);
    }
}

}
