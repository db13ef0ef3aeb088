/*
 * Builds the end-of-game report as one semicolon-separated text that reads as a table: column 0
 * holds the row label and column i+1 the accused of index i. Rapport::texte writes the header,
 * then one block per ordinary vote in order, then the final block. A single list of set-aside
 * flags passes through the blocks: each block prints it as the state before its vote, then
 * replaces it with the state after, so the final block shows who was set aside after the last
 * vote. Every figure comes from Releves.
 */
#include "rapport.h"

#include "accuse.h"
#include "constantes.h"
#include "releves.h"

#include <QDate>
#include <QStringList>

// Rapport de partie : qui a voté contre qui à chaque vote, l'usage du code de la
// seconde chance, les écartés, puis le vote final. Les textes fixes sont sans
// accent ; les noms restent tels quels ("Hyène").

namespace {
const QString titre = QStringLiteral("Rapport de partie Le Sordane");
const QString date_prefixe = QStringLiteral("Date : ");
const QString format_date = QStringLiteral("dd/MM/yyyy");
const QString joueurs = QStringLiteral("Joueurs et joueuses (a completer) :");
const QString a_completer = QStringLiteral(" :");
const QString bandeau = QStringLiteral("**********");
const QString vote = QStringLiteral("Vote ");
const QString vote_final = QStringLiteral("Vote final");
const QString statut_ecarte = QStringLiteral("ecarte;");
const QString vote_de = QStringLiteral("Vote de ");
// Each label ends with the separator so that the first value lands in column 1.
const QString fin_votant = QStringLiteral(" :;");
const QString total_contre = QStringLiteral("Total votes contre :;");
const QString total_pour = QStringLiteral("Total votes pour :;");
const QString sc_debut = QStringLiteral("Pendant le vote, ");
const QString sc_bon_usage = QStringLiteral(" a utilise le code de la seconde chance a bon escient et a donc ete rehabilite");
const QString sc_mauvais_usage = QStringLiteral(" a utilise le code de la seconde chance a mauvais escient et a donc ete ecarte");
const QString sc_sans_effet =
    QStringLiteral(" a utilise le code de la seconde chance mais, comme il n'etait pas ecarte, cela n'a eu aucun effet");
const QString un_ecarte = QStringLiteral("L'accuse ecarte a l'issue de ce vote est : ");
const QString plusieurs_ecartes = QStringLiteral("Les accuses ecartes a l'issue de ce vote sont : ");
const QString separateur_noms = QStringLiteral(", ");
const QString premier_sauve = QStringLiteral("A l'issue des premiers votes le premier accuse sauve est : ");
const QString deuxieme_sauve = QStringLiteral("A l'issue du vote final le deuxieme accuse sauve est : ");

constexpr QChar separateur = QLatin1Char(';');
constexpr QChar fin_ligne = QLatin1Char('\n');

QString titre_bloc(const QString& nom_du_vote)
{
    return bandeau + QLatin1Char(' ') + nom_du_vote + QLatin1Char(' ') + bandeau + fin_ligne + fin_ligne;
}

QString ligne_noms(const QList<Accuse*>& accuses)
{
    // The leading empty cell keeps each name above its data column: accused A, B, C give ;A;B;C;
    // on the line.
    QString ligne(separateur);
    for (const Accuse* accuse : accuses)
        ligne += accuse->get_nom() + separateur;
    return ligne + fin_ligne;
}

// Un drapeau levé : l'accusé était écarté avant le vote du bloc.
QString ligne_statut(const QList<bool>& ecartes)
{
    QString ligne(separateur);
    for (bool ecarte : ecartes)
        ligne += ecarte ? statut_ecarte : QString(separateur);
    return ligne + fin_ligne;
}

// Le total de chaque accusé, lu par la fonction donnée.
template <typename Total>
QString ligne_totaux(const QString& legende, const QList<Accuse*>& accuses, Total total)
{
    // The legend already ends with a separator, so the totals start in column 1.
    QString ligne = legende;
    for (const Accuse* accuse : accuses)
        ligne += QString::number(total(accuse)) + separateur;
    return ligne + fin_ligne;
}

// Le "1" tombe dans la colonne de l'accusé visé.
QString ligne_vote_ordinaire(const Accuse* votant, int numero)
{
    // vise separators fill the columns before the target: vise 2 gives "Vote de X :;;;1", which
    // puts the 1 in column 3, the accused of index 2. An abstention lands in the voter's own
    // column.
    return vote_de + votant->get_nom() + fin_votant + QString(Releves::vise(votant, numero), separateur)
        + QLatin1Char('1') + fin_ligne;
}

QString phrase_seconde_chance(const Accuse* utilisateur)
{
    const QString debut = sc_debut + utilisateur->get_nom();
    switch (utilisateur->get_effet_seconde_chance()) {
    case SecondeChance::rehabilitation:
        return debut + sc_bon_usage;
    case SecondeChance::ecartement:
        return debut + sc_mauvais_usage;
    // Any effect other than the two named ones yields the no-effect sentence.
    default:
        return debut + sc_sans_effet;
    }
}

QString phrase_ecartes(const QStringList& noms)
{
    // Exactly one name takes the singular phrase; any other count, zero included, takes the plural
    // one.
    return (noms.size() == 1 ? un_ecarte : plusieurs_ecartes) + noms.join(separateur_noms);
}

QString entete(const QList<Accuse*>& accuses, const QDate& date)
{
    // Title, date, then one "name :" line per accused, followed by two blank lines.
    QString texte = titre + fin_ligne + fin_ligne + date_prefixe + date.toString(format_date) + fin_ligne + fin_ligne
        + joueurs + fin_ligne + fin_ligne;
    for (const Accuse* accuse : accuses)
        texte += accuse->get_nom() + a_completer + fin_ligne;
    return texte + fin_ligne + fin_ligne;
}

// Bloc du vote numero ; les drapeaux passent à l'état d'après ce vote.
QString bloc_vote(const QList<Accuse*>& accuses, int numero, QList<bool>& ecartes)
{
    // The status line is written before the flags are updated, so it shows the state before this
    // vote.
    QString texte = titre_bloc(vote + QString::number(numero)) + ligne_noms(accuses) + ligne_statut(ecartes);
    for (const Accuse* votant : accuses)
        texte += ligne_vote_ordinaire(votant, numero);
    texte += ligne_totaux(total_contre, accuses,
                          [numero](const Accuse* accuse) { return Releves::voix_recues(accuse, numero); })
        + fin_ligne;

    // The second-chance sentence appears only when Releves finds a user of the code for this vote.
    const Accuse* utilisateur = Releves::utilisateur_du_code(accuses, numero);
    const QString seconde_chance = utilisateur ? phrase_seconde_chance(utilisateur) + fin_ligne + fin_ligne : QString();
    QStringList noms_ecartes;
    for (const Accuse* accuse : accuses)
        if (Releves::ecarte_au_vote(accuse, numero))
            noms_ecartes.append(accuse->get_nom());
    // The update comes after the names are gathered, so the next block, or the final one, starts
    // from the state after this vote.
    ecartes = Releves::ecartes_apres_le_vote(accuses, numero, ecartes);
    return texte + seconde_chance + phrase_ecartes(noms_ecartes) + QString(3, fin_ligne);
}

QString nom_de(const Accuse* accuse)
{
    return accuse ? accuse->get_nom() : QString();
}

QString bloc_final(const QList<Accuse*>& accuses, const QList<bool>& ecartes)
{
    const Accuse* premier = Releves::premier_sauve(accuses);
    // The final status line uses the flags left by the last ordinary vote.
    QString texte = QString(3, fin_ligne) + premier_sauve + nom_de(premier) + QString(3, fin_ligne)
        + titre_bloc(vote_final) + ligne_noms(accuses) + ligne_statut(ecartes);
    for (const Accuse* votant : accuses)
        texte += Rapport::ligne_vote_final(votant, accuses) + fin_ligne;
    texte += ligne_totaux(total_pour, accuses, Releves::points_finaux) + fin_ligne;
    return texte + deuxieme_sauve + nom_de(Releves::deuxieme_sauve(accuses));
}
}

namespace Rapport {

QString texte(const QList<Accuse*>& accuses, int numero_vote, const QDate& date)
{
    // The flags start at the state before vote 1; with numero_vote 0 the report holds only the
    // header and the final block.
    QList<bool> ecartes = Releves::ecartes_avant_le_vote(accuses, 1);
    QString texte = entete(accuses, date);
    for (int numero = 1; numero <= numero_vote; ++numero)
        texte += bloc_vote(accuses, numero, ecartes);
    return texte + bloc_final(accuses, ecartes);
}

// Un votant sans bulletin final a son propre index en tête : sa ligne porte la
// pénalité dans sa colonne. Sinon chaque accusé classé porte sa place.
QString ligne_vote_final(const Accuse* votant, const QList<Accuse*>& accuses)
{
    const bool penalise = Releves::sans_bulletin_final(votant);
    QString ligne = vote_de + votant->get_nom() + fin_votant;
    for (const Accuse* accuse : accuses) {
        const int place = Releves::place_donnee(votant, accuse);
        // Every column ends with a separator, filled or not, so the columns stay aligned: for
        // three accused with B penalised and places 2 and 0 given to A and C, the line is "Vote de
        // B :;2;P;;" where P is penalite_abstention_finale.
        if (penalise && accuse == votant)
            ligne += QString::number(Jeu::penalite_abstention_finale);
        else if (place > 0)
            ligne += QString::number(place);
        ligne += separateur;
    }
    return ligne;
}

}
