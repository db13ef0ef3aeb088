/*
 * Derives from the stored Accuse fields everything the game reports show: targets and counts for
 * each ordinary vote, who was out before each vote, what each vote changed, places given at the
 * final vote, and the final order. Vote numbers here start at 1 and are turned into 0-based array
 * slots by subtracting one. The removal state for each vote is not stored; ecartes_avant_le_vote
 * rebuilds it by replaying votes 1 to n − 1 through ecartes_apres_le_vote. Every function only
 * reads the records.
 */
#include "releves.h"

#include "accuse.h"
#include "constantes.h"
#include "textes.h"

#include <algorithm>

namespace Releves {

int vise(const Accuse* votant, int numero)
{
    // Vote number 1 reads slot 0.
    return votant->get_vote_emis(numero - 1);
}

// Un joueur sans bulletin est compté contre lui-même au dépouillement.
bool contre_soi_meme(const Accuse* votant, int numero)
{
    return vise(votant, numero) == votant->get_index();
}

int voix_recues(const Accuse* accuse, int numero)
{
    return accuse->get_votes_recus(numero - 1);
}

bool ecarte_au_vote(const Accuse* accuse, int numero)
{
    // A player can be removed twice, at two different votes. 0 means no removal, since vote
    // numbers start at 1.
    return accuse->get_vote_ecartement() == numero || accuse->get_vote_second_ecartement() == numero;
}

// Dans l'ordre du rôle, pour chacun le code de la seconde chance, puis l'écartement.
QList<bool> ecartes_apres_le_vote(const QList<Accuse*>& accuses, int numero, QList<bool> ecartes)
{
    // For each accused, the second-chance effect is applied before the removal at the same vote. A
    // player rehabilitated and removed in the same vote therefore ends up removed. Any other
    // effect leaves the flag unchanged.
    for (const Accuse* accuse : accuses) {
        if (accuse->get_vote_seconde_chance() == numero) {
            if (accuse->get_effet_seconde_chance() == SecondeChance::rehabilitation)
                ecartes[accuse->get_index()] = false;
            else if (accuse->get_effet_seconde_chance() == SecondeChance::ecartement)
                ecartes[accuse->get_index()] = true;
        }
        if (ecarte_au_vote(accuse, numero))
            ecartes[accuse->get_index()] = true;
    }
    return ecartes;
}

QList<bool> ecartes_avant_le_vote(const QList<Accuse*>& accuses, int numero)
{
    // Everyone starts in play, with one flag per entry in accuses.
    QList<bool> ecartes;
    for (int i = 0; i < accuses.size(); ++i)
        ecartes.append(false);
    // Only earlier votes are replayed. For vote 1 the loop does nothing and every flag stays
    // false.
    for (int precedent = 1; precedent < numero; ++precedent)
        ecartes = ecartes_apres_le_vote(accuses, precedent, ecartes);
    return ecartes;
}

const Accuse* utilisateur_du_code(const QList<Accuse*>& accuses, int numero)
{
    const Accuse* utilisateur = nullptr;
    // If several players used the code in the same vote, the last one in list order is returned.
    for (const Accuse* accuse : accuses)
        if (accuse->get_vote_seconde_chance() == numero)
            utilisateur = accuse;
    return utilisateur;
}

namespace {
QString noms(const QList<const Accuse*>& liste)
{
    QStringList resultat;
    for (const Accuse* accuse : liste)
        resultat.append(accuse->get_nom());
    return resultat.join(Texte::separateur_noms);
}

bool code_utilise(const Accuse* accuse, int numero, int effet)
{
    return accuse->get_vote_seconde_chance() == numero && accuse->get_effet_seconde_chance() == effet;
}
}

Issue issue_du_vote(const QList<Accuse*>& accuses, int numero)
{
    Issue issue;
    // A player can appear in several lists. A removal at this vote counts as caused by the code
    // only when their code had the removal effect at this vote; otherwise it counts as a vote
    // removal.
    for (const Accuse* accuse : accuses) {
        if (code_utilise(accuse, numero, SecondeChance::rehabilitation))
            issue.rehabilites.append(accuse);
        if (code_utilise(accuse, numero, SecondeChance::sans_effet))
            issue.code_sans_effet.append(accuse);
        if (ecarte_au_vote(accuse, numero))
            (code_utilise(accuse, numero, SecondeChance::ecartement) ? issue.ecartes_par_le_code
                                                                     : issue.ecartes_par_le_vote)
                .append(accuse);
    }
    return issue;
}

// Un votant sans bulletin final a son propre index en tête de son classement.
bool sans_bulletin_final(const Accuse* votant)
{
    // Slot 0 of the ranking holding the voter's own index is the mark of a missing final ballot.
    return votant->get_classement_donne(0) == votant->get_index();
}

// Un écarté classe sept noms, le premier sauvé huit ; les cases vides valent 0.
int place_donnee(const Accuse* votant, const Accuse* accuse)
{
    if (sans_bulletin_final(votant))
        return 0;
    // A removed voter's ranking is read over one slot fewer than a saved voter's. An accused found
    // at slot 2 gets place 3.
    const int places = votant->get_ecarte() ? Jeu::nombre_cadres - 1 : Jeu::nombre_cadres;
    for (int place = 0; place < places; ++place)
        if (votant->get_classement_donne(place) == accuse->get_index())
            return place + 1;
    return 0;
}

int points_finaux(const Accuse* accuse)
{
    // Final points are kept in the votes_recus slot at Jeu::index_points_finaux, not in a separate
    // field.
    return accuse->get_votes_recus(Jeu::index_points_finaux);
}

QList<const Accuse*> penalises(const QList<Accuse*>& accuses)
{
    QList<const Accuse*> resultat;
    for (const Accuse* accuse : accuses)
        if (sans_bulletin_final(accuse))
            resultat.append(accuse);
    return resultat;
}

QList<const Accuse*> ordre_final(const QList<Accuse*>& accuses)
{
    QList<const Accuse*> ecartes;
    for (const Accuse* accuse : accuses)
        if (accuse->get_ecarte())
            ecartes.append(accuse);
    // The sort is ascending by points. On a tie, a saved player comes first, and stable_sort keeps
    // roster order for any remaining ties.
    std::stable_sort(ecartes.begin(), ecartes.end(), [](const Accuse* a, const Accuse* b) {
        const int points_a = points_finaux(a);
        const int points_b = points_finaux(b);
        return points_a != points_b ? points_a < points_b : a->get_sauve() && !b->get_sauve();
    });
    return ecartes;
}

// This is the last player in list order who is not removed, or null if every player is removed.
const Accuse* premier_sauve(const QList<Accuse*>& accuses)
{
    const Accuse* sauve = nullptr;
    for (const Accuse* accuse : accuses)
        if (!accuse->get_ecarte())
            sauve = accuse;
    return sauve;
}

const Accuse* deuxieme_sauve(const QList<Accuse*>& accuses)
{
    // The player already returned by premier_sauve is skipped, so the same player cannot be both.
    const Accuse* premier = premier_sauve(accuses);
    const Accuse* sauve = nullptr;
    for (const Accuse* accuse : accuses)
        if (accuse->get_sauve() && accuse != premier)
            sauve = accuse;
    return sauve;
}

QStringList phrases_de_l_issue(const QList<Accuse*>& accuses, int numero)
{
    const Issue issue = issue_du_vote(accuses, numero);
    QStringList phrases;
    // The phrases always come in this order: rehabilitations, codes without effect, removals by
    // the code, then removals by the vote.
    if (!issue.rehabilites.isEmpty())
        phrases.append(Texte::rehabilite.arg(noms(issue.rehabilites)));
    if (!issue.code_sans_effet.isEmpty())
        phrases.append(Texte::code_sans_effet.arg(noms(issue.code_sans_effet)));
    if (!issue.ecartes_par_le_code.isEmpty())
        phrases.append(Texte::ecarte_par_le_code.arg(noms(issue.ecartes_par_le_code)));
    if (!issue.ecartes_par_le_vote.isEmpty())
        phrases.append(Texte::ecarte_par_le_vote.arg(noms(issue.ecartes_par_le_vote)));
    return phrases;
}

QString phrase_des_penalites(const QList<Accuse*>& accuses)
{
    const QList<const Accuse*> liste = penalises(accuses);
    return liste.isEmpty() ? Texte::aucune_penalite
                           : Texte::penalites.arg(Jeu::penalite_abstention_finale).arg(noms(liste));
}

}
