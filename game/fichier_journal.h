#ifndef FICHIER_JOURNAL_H
#define FICHIER_JOURNAL_H

#include "constantes.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QIODevice;

// Le journal du vote en cours, écrit à côté de la sauvegarde : une ligne par
// bulletin, par usage du code de la seconde chance, par relevé du temps restant.
// Chaque ligne porte la soirée, le vote et sa propre somme de contrôle.
// La relecture ne dépend que de Qt Core, pour être éprouvée seule (tests/fuzz).
namespace FichierJournal {

namespace Type {
inline const QString entete = QStringLiteral("entete");
inline const QString calendrier = QStringLiteral("calendrier");
inline const QString bulletin = QStringLiteral("bulletin");
inline const QString seconde_chance = QStringLiteral("seconde_chance");
inline const QString temps = QStringLiteral("temps");
inline const QString clos = QStringLiteral("clos");
inline const QString bulletin_final = QStringLiteral("bulletin_final");
inline const QString ordre_final = QStringLiteral("ordre_final");
inline const QString annonce_finale = QStringLiteral("annonce_finale");
}

// La base d'un journal neuf quand aucune sauvegarde n'existe encore (vote 1).
inline const QString sans_sauvegarde = QStringLiteral("aucune");

struct Calendrier {
    std::array<int, Jeu::nombre_votes_ordinaires> temps_votes{};
    int temps_vote_final = 0;
    int appel_ms = 0;
};

struct BulletinFinal {
    int votant = 0;
    std::array<int, Jeu::nombre_cadres> classement{};
};

struct Journal {
    QString soiree;
    int numero_vote = 0;
    QDate date;
    Calendrier calendrier;
    QList<QPair<int, int>> bulletins;   // votant, cible
    int utilisateur_seconde_chance = -1;
    int effet_seconde_chance = SecondeChance::inutilise;
    int temps_restant = -1;   // -1 : le compte à rebours n'a pas commencé
    bool clos = false;
    QList<BulletinFinal> bulletins_finaux;
    QList<int> ordre_final;
    bool annonce_finale = false;
};

// Ce que dit la sauvegarde d'à côté : le journal ne vaut que s'il la prolonge.
struct Base {
    QString empreinte = sans_sauvegarde;
    int numero_vote = 1;
    int etat_seconde_chance = SecondeChance::inutilise;
    std::array<bool, Jeu::nombre_accuses> ecartes{};
};

enum class Etat { valide, etranger, abime };

struct Lecture {
    Etat etat = Etat::abime;
    Journal journal;
};

// Empreinte d'une sauvegarde, que l'en-tête du journal recopie.
QString empreinte(const QByteArray& octets);

// Une ligne complète, somme de contrôle et fin de ligne comprises.
QByteArray ligne(const QString& soiree, int vote, const QString& type, const QStringList& champs);
QStringList champs_calendrier(const Calendrier& calendrier);
QStringList champs_entete(const QString& base, const QDate& date, const Calendrier& calendrier);

// Ajoute la ligne au journal existant et la synchronise sur le disque : au
// retour, elle survit à une coupure. Sinon, la raison donnée par le système.
bool ajouter(const QString& chemin, const QByteArray& octets, QString& raison);

// Tout est vérifié avant que rien ne soit appliqué. Une dernière ligne coupée
// ou brouillée est ignorée sans un mot : elle n'a jamais été remerciée.
Lecture lire(QIODevice& fichier, const Base& base);
}

#endif
