#include "cartes.h"
#include "codes_soiree.h"
#include "constantes.h"
#include "demarrage.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextStream>

// Les cartes des joueurs, écrites à la construction pour les codes en vigueur :
// ceux que l'organisateur a tirés (codes.txt dans le dossier de données du jeu),
// sinon ceux d'origine. Usage : cartes_des_accuses <fichier pdf>
namespace {
constexpr int code_erreur = 1;

// Le fichier des codes du jeu, dans son dossier de données, pas dans celui de cet outil.
QString chemin_des_codes()
{
    QCoreApplication::setApplicationName(QLatin1String(Fichier::nom_du_jeu));
    const QDir donnees(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    return donnees.filePath(QLatin1String(Fichier::codes));
}

// Un fichier abîmé n'arrête pas la construction du jeu, qui dira lui-même quoi
// faire ; aucune carte n'est écrite, pas même celles des codes publics.
int ecrire_les_cartes(const QString& pdf, QTextStream& sortie, QTextStream& erreurs)
{
    const QString chemin_codes = chemin_des_codes();
    QString defaut;
    const std::optional<CodesSoiree::Codes> codes = CodesSoiree::codes_en_vigueur(chemin_codes, defaut);
    if (!codes) {
        QFile::remove(pdf);
        erreurs << QStringLiteral("Cartes des accusés non écrites : le fichier %1 est abîmé (%2). "
                                  "Tirez de nouveaux codes dans les options du jeu, ou supprimez ce fichier.\n")
                       .arg(chemin_codes, defaut);
        return 0;
    }
    if (!Cartes::ecrire(pdf, *codes)) {
        erreurs << QStringLiteral("Impossible d'écrire %1\n").arg(pdf);
        return code_erreur;
    }
    if (QFile::exists(chemin_codes))
        sortie << QStringLiteral("Cartes des codes de la soirée, tirés dans %1\n").arg(chemin_codes);
    else
        sortie << QStringLiteral("Cartes des codes d'origine, publics : "
                                 "tirez ceux de la soirée dans les options du jeu\n");
    return 0;
}
}

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    sortie.setCodec("UTF-8");
    erreurs.setCodec("UTF-8");
    if (argc != 2) {
        erreurs << QStringLiteral("Usage : cartes_des_accuses <fichier pdf>\n");
        return code_erreur;
    }
    Demarrage::charger_polices();
    return ecrire_les_cartes(QString::fromLocal8Bit(argv[1]), sortie, erreurs);
}
