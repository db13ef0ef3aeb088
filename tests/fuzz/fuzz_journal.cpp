// Cible libFuzzer : n'importe quels octets passent par la vérification du
// journal du vote en cours, sur une sauvegarde tirée des premiers octets. La
// moitié des essais recalcule la somme de contrôle de chaque ligne, pour que
// la vérification des enregistrements eux-mêmes soit éprouvée. Un journal
// accepté doit être une suite de gestes que le jeu a pu faire.
#include "fichier_journal.h"

#include <QBuffer>
#include <QByteArray>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void exiger(bool condition, const char* defaut)
{
    if (condition)
        return;
    std::fprintf(stderr, "Journal accepté mais incohérent : %s\n", defaut);
    std::abort();
}

// Chaque ligne reçoit sa somme : soirée, vote et type tels que donnés.
QByteArray resommer(const QByteArray& octets)
{
    QByteArray resultat;
    for (const QByteArray& ligne : octets.split('\n')) {
        QStringList champs = QString::fromLatin1(ligne).split(QLatin1Char(';'));
        if (champs.size() < 3)
            continue;
        const QString soiree = champs.takeFirst();
        const int vote = champs.takeFirst().toInt();
        const QString type = champs.takeFirst();
        resultat += FichierJournal::ligne(soiree, vote, type, champs);
    }
    return resultat;
}

void verifier(const FichierJournal::Journal& journal, const FichierJournal::Base& base)
{
    std::array<bool, Jeu::nombre_accuses> a_vote{};
    for (const auto& bulletin : journal.bulletins) {
        exiger(!a_vote[bulletin.first], "un votant a déposé deux bulletins");
        exiger(!base.ecartes[bulletin.second], "voix contre un écarté");
        a_vote[bulletin.first] = true;
    }
    for (const auto& bulletin : journal.bulletins_finaux) {
        exiger(!a_vote[bulletin.votant], "un votant a déposé deux classements");
        a_vote[bulletin.votant] = true;
        for (int accuse : bulletin.classement)
            exiger(accuse >= 0 && accuse < Jeu::nombre_accuses, "accusé hors du rôle");
    }
    exiger(journal.bulletins.isEmpty() || journal.bulletins_finaux.isEmpty(), "bulletins des deux sortes");
    exiger(!journal.annonce_finale || !journal.ordre_final.isEmpty(), "annonce sans ordre final");
    exiger(journal.ordre_final.isEmpty() || journal.clos, "ordre final avant la clôture");
    for (int accuse : journal.ordre_final)
        exiger(base.ecartes[accuse], "un accusé en jeu dans l'ordre final");
    exiger(journal.temps_restant >= -1, "temps restant négatif");
    exiger(journal.utilisateur_seconde_chance < 0
               || (journal.effet_seconde_chance >= SecondeChance::rehabilitation
                   && journal.effet_seconde_chance <= SecondeChance::sans_effet),
           "effet du code hors de 1 à 3");
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    if (taille < 3)
        return 0;
    FichierJournal::Base base;
    const unsigned masque = donnees[0] | (unsigned(donnees[1] & 1) << 8);
    for (int i = 0; i < Jeu::nombre_accuses; ++i)
        base.ecartes[i] = (masque >> i) & 1;
    base.numero_vote = 1 + donnees[2] % Jeu::nombre_votes_ordinaires;
    base.empreinte = (donnees[1] & 2) ? QStringLiteral("0123456789abcdef") : FichierJournal::sans_sauvegarde;
    QByteArray octets(reinterpret_cast<const char*>(donnees + 3), int(taille - 3));
    if (donnees[1] & 4)
        octets = resommer(octets);
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    const FichierJournal::Lecture lecture = FichierJournal::lire(tampon, base);
    if (lecture.etat == FichierJournal::Etat::valide)
        verifier(lecture.journal, base);
    return 0;
}
