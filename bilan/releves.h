#ifndef RELEVES_H
#define RELEVES_H

#include <QList>
#include <QStringList>

class Accuse;

// Ce que les fiches disent de la soirée finie, lu une seule fois pour toutes ses
// vues : le rapport, le récapitulatif et la soirée revécue à l'écran. Les votes
// ordinaires sont numérotés à partir de 1, les accusés rangés dans l'ordre du rôle.
namespace Releves {

// Vote ordinaire : l'index de l'accusé visé par ce votant (le sien s'il n'a pas voté)
// et les voix reçues par un accusé.
int vise(const Accuse* votant, int numero);
bool contre_soi_meme(const Accuse* votant, int numero);
int voix_recues(const Accuse* accuse, int numero);

// Écarté à l'issue de ce vote, par le vote ou par le code de la seconde chance.
bool ecarte_au_vote(const Accuse* accuse, int numero);
// Qui est écarté après ce vote, sachant qui l'était avant (un drapeau par accusé).
QList<bool> ecartes_apres_le_vote(const QList<Accuse*>& accuses, int numero, QList<bool> ecartes);
QList<bool> ecartes_avant_le_vote(const QList<Accuse*>& accuses, int numero);

// Qui a utilisé le code de la seconde chance pendant ce vote (nul si personne).
const Accuse* utilisateur_du_code(const QList<Accuse*>& accuses, int numero);
// Ce que le vote a changé.
struct Issue {
    QList<const Accuse*> rehabilites;
    QList<const Accuse*> code_sans_effet;
    QList<const Accuse*> ecartes_par_le_code;
    QList<const Accuse*> ecartes_par_le_vote;
};
Issue issue_du_vote(const QList<Accuse*>& accuses, int numero);

// Vote final : un votant sans bulletin porte la pénalité ; sinon, la place qu'il
// a donnée à un accusé (de 1 au nombre de cadres, 0 s'il ne l'a pas classé).
bool sans_bulletin_final(const Accuse* votant);
int place_donnee(const Accuse* votant, const Accuse* accuse);
int points_finaux(const Accuse* accuse);
QList<const Accuse*> penalises(const QList<Accuse*>& accuses);
// Les écartés du moins au plus de points ; à égalité, le deuxième sauvé d'abord.
QList<const Accuse*> ordre_final(const QList<Accuse*>& accuses);

// Le premier sauvé, seul resté en jeu, et le deuxième, l'autre sauvé (nul avant la fin).
const Accuse* premier_sauve(const QList<Accuse*>& accuses);
const Accuse* deuxieme_sauve(const QList<Accuse*>& accuses);

// Les mêmes phrases à l'écran et sur papier : ce que le vote a changé, phrase par
// phrase (sans les phrases vides), et les pénalités du vote final.
QStringList phrases_de_l_issue(const QList<Accuse*>& accuses, int numero);
QString phrase_des_penalites(const QList<Accuse*>& accuses);
}

#endif
