#ifndef SOUS_TITRES_H
#define SOUS_TITRES_H

#include <QString>
#include <QVector>

class QSound;

// Une phrase d'un enregistrement : ses bornes depuis le départ du son, en millisecondes.
struct PhraseSousTitree {
    int debut_ms;
    int fin_ms;
    QString texte;
};

// Un enregistrement en train de jouer, sous-titré ou non : l'option peut
// s'allumer en cours de route, la phrase suivante s'affiche alors.
// Chaque phrase est avancée par sa propre minuterie, réglée au départ du son.
struct LectureSousTitree {
    int numero;
    const QSound* son;
    QVector<PhraseSousTitree> phrases;
    int phrase_entendue;   // -1 avant la première phrase
};

namespace SousTitres {
// Les phrases d'un son des ressources, lues dans son fichier de temps (vide s'il n'en a pas).
QVector<PhraseSousTitree> phrases_du_son(const QString& chemin_son);
// Les phrases d'un fichier de temps : « début fin<tab>phrase » en secondes, # pour un commentaire.
QVector<PhraseSousTitree> lire_temps(const QByteArray& contenu);
// Un bruit ([Sonnerie], [Jingle], [Musique]) ne s'affiche que si personne ne parle.
bool est_un_bruit(const QString& texte);
}

#endif
