#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "accuse.h"
#include "constantes.h"
#include "fichier_sauvegarde.h"
#include "textes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <QTimer>
#include <optional>

// Fichier de sauvegarde : écrit après chaque vote ordinaire pour qu'une soirée
// interrompue puisse reprendre au vote suivant.

namespace {
const QString titre_sans_sauvegarde = QStringLiteral("Pas de partie sauvegardée");
const QString texte_sans_sauvegarde = QStringLiteral("Il n'y a pas de fichier de sauvegarde.");
const QString texte_sauvegarde_illisible = QStringLiteral("Le fichier de sauvegarde est illisible.");
const QString titre_journal_abime = QStringLiteral("Vote interrompu");
const QString texte_journal_abime =
    QStringLiteral("Le journal du vote interrompu est abîmé : ses bulletins ne peuvent pas être repris.\n"
                   "Reprendre la partie au dernier résultat sauvegardé ?");
// Une sauvegarde tient en moins d'un kilo-octet : au-delà, elle est fausse de toute façon.
constexpr qint64 taille_max_sauvegarde = 1 << 16;

// Reprise au vote final : la présentation, puis la pause qui la suit en direct.
constexpr int presentation_vote_final_reprise_ms = Duree::presentation_vote_final_ms + Duree::temporisation_ms;

QString joindre(const QList<int>& valeurs)
{
    QStringList textes;
    for (int valeur : valeurs)
        textes.append(QString::number(valeur));
    return textes.join(QLatin1Char(';'));
}

QString ligne_joueur(const Accuse* accuse)
{
    return joindre({accuse->get_ecarte() ? 1 : 0, accuse->get_vote_ecartement(), accuse->get_vote_second_ecartement(),
                    accuse->get_vote_seconde_chance(), accuse->get_effet_seconde_chance()});
}

QString ligne_bulletins(const Accuse* accuse)
{
    QList<int> valeurs;
    for (int k = 0; k < Jeu::nombre_votes_ordinaires; ++k)
        valeurs.append(accuse->get_vote_emis(k));
    return joindre(valeurs);
}

QString ligne_votes_recus(const Accuse* accuse)
{
    QList<int> valeurs;
    for (int k = 0; k < Jeu::nombre_votes_ordinaires; ++k)
        valeurs.append(accuse->get_votes_recus(k));
    return joindre(valeurs);
}

QString ligne_vote_final(const Accuse* accuse)
{
    QList<int> valeurs;
    for (int k = 0; k < Jeu::nombre_cadres; ++k)
        valeurs.append(accuse->get_classement_donne(k));
    valeurs.append(accuse->get_votes_recus(Jeu::index_points_finaux));
    return joindre(valeurs);
}

void signaler_sauvegarde_inutilisable(QWidget* fenetre, const QString& texte)
{
    QMessageBox::question(fenetre, titre_sans_sauvegarde, texte, QMessageBox::Close);
}

FichierJournal::Base base_de(const FichierSauvegarde::Sauvegarde& sauvegarde, const QByteArray& octets)
{
    FichierJournal::Base base;
    base.empreinte = FichierJournal::empreinte(octets);
    base.numero_vote = sauvegarde.numero_vote;
    base.etat_seconde_chance = sauvegarde.etat_seconde_chance;
    for (int i = 0; i < Jeu::nombre_accuses; ++i)
        base.ecartes[i] = sauvegarde.joueurs[i].ecarte == 1;
    return base;
}
}

// Le fichier est remplacé d'un bloc : une écriture interrompue laisse la
// sauvegarde précédente intacte. Un échec se dit à l'écran sans arrêter la
// soirée ; la sauvegarde suivante est tentée comme d'habitude.
void MainWindow::sauvegarder_partie()
{
    QSaveFile fichier(chemin_sauvegarde);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Text)) {
        alerter_sauvegarde(Texte::sauvegarde_manquee, fichier.errorString());
        return;
    }
    QTextStream flux(&fichier);
    flux << numero_vote << '\n' << etat_seconde_chance << '\n';
    for (const Accuse* accuse : qAsConst(accuses))
        flux << ligne_joueur(accuse) << '\n';
    for (const Accuse* accuse : qAsConst(accuses))
        flux << ligne_bulletins(accuse) << '\n' << ligne_votes_recus(accuse) << '\n' << ligne_vote_final(accuse) << '\n';
    flux.flush();
    if (!fichier.commit()) {
        alerter_sauvegarde(Texte::sauvegarde_manquee, fichier.errorString());
        return;
    }
    ui->label_alerte_sauvegarde->hide();
}

// Une partie neuve ne doit pas pouvoir reprendre la soirée d'avant : son fichier
// est mis de côté (à la place d'un plus ancien), jamais effacé. S'il ne peut pas
// l'être, la partie commence quand même, et l'écran le dit.
void MainWindow::mettre_de_cote_sauvegarde()
{
    mettre_de_cote_journal(Fichier::journal_precedent);
    QFile ancienne(chemin_sauvegarde);
    if (!ancienne.exists())
        return;
    const QString precedente = QFileInfo(chemin_sauvegarde).dir().filePath(QLatin1String(Fichier::sauvegarde_precedente));
    QFile::remove(precedente);
    if (!ancienne.rename(precedente))
        alerter_sauvegarde(Texte::sauvegarde_pas_mise_de_cote, ancienne.errorString());
}

// La ligne reste jusqu'à la prochaine sauvegarde réussie.
void MainWindow::alerter_sauvegarde(const QString& texte, const QString& raison)
{
    ui->label_alerte_sauvegarde->setText(texte.arg(raison));
    ui->label_alerte_sauvegarde->show();
}

// Un chargement s'ajoute au rôle : il ne vaut que pour une partie qui n'a pas
// commencé, et ne relance jamais une attente déjà en cours.
void MainWindow::on_bouton_charger_clicked()
{
    if (attentes_en_cours > 0 || numero_vote != 0 || timer_discours_initial->isActive())
        return;
    std::optional<FichierJournal::Journal> journal;
    if (!adopter_codes_de_la_soiree() || !charger_partie(journal))
        return;
    soiree_en_cours = true;
    if (journal) {
        reprendre_journal(*journal);
        return;
    }
    ouvrir_journal();
    if (phase_finale())
        reprendre_vote_final();
    else
        reprendre_vote_ordinaire();
}

// La sauvegarde et le journal qui la prolonge sont vérifiés en entier avant
// que rien ne soit appliqué. Sans sauvegarde, un journal du vote 1 suffit.
bool MainWindow::charger_partie(std::optional<FichierJournal::Journal>& journal)
{
    QFile fichier(chemin_sauvegarde);
    const bool presente = fichier.open(QIODevice::ReadOnly);
    const QByteArray octets = presente ? fichier.read(taille_max_sauvegarde) : QByteArray();
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly | QIODevice::Text);
    const std::optional<FichierSauvegarde::Sauvegarde> sauvegarde = FichierSauvegarde::lire(tampon);
    if (presente && !sauvegarde) {
        signaler_sauvegarde_inutilisable(this, texte_sauvegarde_illisible);
        return false;
    }
    const FichierJournal::Lecture lecture = lire_journal(sauvegarde ? base_de(*sauvegarde, octets) : FichierJournal::Base());
    if (!presente && lecture.etat != FichierJournal::Etat::valide) {
        signaler_sauvegarde_inutilisable(this, texte_sans_sauvegarde);
        return false;
    }
    if (lecture.etat == FichierJournal::Etat::abime && !reprendre_au_dernier_resultat())
        return false;
    numero_vote = 1;
    if (sauvegarde) {
        numero_vote = sauvegarde->numero_vote;
        etat_seconde_chance = sauvegarde->etat_seconde_chance;
        FichierSauvegarde::rejouer(*sauvegarde, *this, accuses);
    }
    if (lecture.etat == FichierJournal::Etat::valide)
        journal = lecture.journal;
    return true;
}

// Un journal absent, ou qui prolonge une autre sauvegarde, est étranger à la reprise.
FichierJournal::Lecture MainWindow::lire_journal(const FichierJournal::Base& base) const
{
    QFile fichier(chemin_journal);
    if (!fichier.open(QIODevice::ReadOnly))
        return {FichierJournal::Etat::etranger, {}};
    return FichierJournal::lire(fichier, base);
}

// Le journal abîmé est gardé à côté, tel quel, si l'organisateur reprend quand même.
bool MainWindow::reprendre_au_dernier_resultat()
{
    if (QMessageBox::question(this, titre_journal_abime, texte_journal_abime, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    mettre_de_cote_journal(Fichier::journal_abime);
    return true;
}

void MainWindow::marquer_premier_sauve()
{
    for (Accuse* accuse : qAsConst(accuses))
        if (!accuse->get_ecarte())
            accuse->marquer_sauve();
}

// Là où la pause après les résultats se serait achevée : le vote suivant
// s'ouvre aussitôt, avec son compte à rebours entier.
void MainWindow::reprendre_vote_ordinaire()
{
    jouer_annonce_vote(numero_vote);
    lancer_intervote();
}

void MainWindow::reprendre_vote_final()
{
    marquer_premier_sauve();
    ui->label_phase->setText(Texte::vote_final);
    afficher_discours();
    ui->label_discours->setText(Texte::vote_final);
    dire(son_jingle, Duree::jingle_ms);
    dire(son_presentation_vote_final, presentation_vote_final_reprise_ms);
    lancer_intervote_final();
}
