#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "accuse.h"
#include "constantes.h"
#include "textes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

// Le journal du vote en cours : ce qu'un bulletin remercié ne doit jamais
// perdre atteint le disque avant le remerciement. Une panne de courant reprend
// au dernier geste, avec le temps qui restait.

namespace {
// Identifiant de la soirée, que chaque ligne du journal recopie.
constexpr int chiffres_soiree = 12;
constexpr quint64 masque_soiree = (quint64(1) << (4 * chiffres_soiree)) - 1;
// Une sauvegarde tient en moins d'un kilo-octet : au-delà, son empreinte ne la reconnaîtra pas.
constexpr qint64 taille_max_sauvegarde = 1 << 16;

// Un fichier renommé n'est sûr qu'une fois son dossier écrit à son tour.
bool synchroniser_dossier(const QString& chemin)
{
#ifdef Q_OS_UNIX
    const int dossier = ::open(QFile::encodeName(QFileInfo(chemin).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dossier < 0)
        return false;
    const bool ecrit = ::fsync(dossier) == 0;
    ::close(dossier);
    return ecrit;
#else
    Q_UNUSED(chemin)
    return true;
#endif
}

QStringList en_textes(const QList<int>& valeurs)
{
    QStringList textes;
    for (int valeur : valeurs)
        textes.append(QString::number(valeur));
    return textes;
}
}

QString MainWindow::empreinte_sauvegarde() const
{
    QFile fichier(chemin_sauvegarde);
    if (!fichier.open(QIODevice::ReadOnly))
        return FichierJournal::sans_sauvegarde;
    return FichierJournal::empreinte(fichier.read(taille_max_sauvegarde));
}

FichierJournal::Calendrier MainWindow::calendrier() const
{
    FichierJournal::Calendrier calendrier;
    std::copy(temps_votes.begin(), temps_votes.end(), calendrier.temps_votes.begin());
    calendrier.temps_vote_final = temps_vote_final;
    calendrier.appel_ms = timer_appel_accuses->interval();
    return calendrier;
}

// Une durée que l'organisateur a changée dans les options avant de charger la
// partie l'emporte sur celle de la soirée reprise.
void MainWindow::adopter_calendrier(const FichierJournal::Calendrier& calendrier)
{
    for (int i = 0; i < temps_votes.size(); ++i)
        if (temps_votes[i] == temps_votes_initiaux[i])
            temps_votes[i] = calendrier.temps_votes[i];
    if (temps_vote_final == Duree::vote_final_s)
        temps_vote_final = calendrier.temps_vote_final;
    if (timer_appel_accuses->interval() == Duree::appel_accuses_ms)
        timer_appel_accuses->setInterval(calendrier.appel_ms);
}

// Un journal neuf pour le vote qui s'ouvre, lié à la sauvegarde qu'il prolonge ;
// remplacé d'un bloc, lisible par son seul propriétaire.
void MainWindow::ouvrir_journal()
{
    if (soiree.isEmpty()) {
        soiree = QString::number(QRandomGenerator::system()->generate64() & masque_soiree, 16)
                     .rightJustified(chiffres_soiree, QLatin1Char('0'));
        date_soiree = QDate::currentDate();
    }
    const QByteArray entete = FichierJournal::ligne(
        soiree, numero_vote, FichierJournal::Type::entete,
        FichierJournal::champs_entete(empreinte_sauvegarde(), date_soiree, calendrier()));
    QSaveFile fichier(chemin_journal);
    const bool ecrit = fichier.open(QIODevice::WriteOnly)
                       && fichier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                       && fichier.write(entete) == entete.size() && fichier.commit();
    if (!ecrit || !synchroniser_dossier(chemin_journal))
        alerter_journal(fichier.errorString());
}

// L'enregistrement est sur le disque au retour : le remerciement peut suivre.
void MainWindow::noter(const QString& type, const QStringList& champs)
{
    QString raison;
    if (!FichierJournal::ajouter(chemin_journal, FichierJournal::ligne(soiree, numero_vote, type, champs), raison))
        alerter_journal(raison);
}

// Une sauvegarde manquée, déjà dite, reste la ligne à l'écran : le journal
// d'après elle ne pourrait pas être repris non plus.
void MainWindow::alerter_journal(const QString& raison)
{
    if (ui->label_alerte_sauvegarde->isHidden())
        alerter_sauvegarde(Texte::journal_manque, raison);
}

// Au plus un relevé toutes les releve_temps_s secondes de compte à rebours.
void MainWindow::noter_temps_restant(int secondes)
{
    if (dernier_temps_note >= 0 && qAbs(dernier_temps_note - secondes) < Duree::releve_temps_s)
        return;
    dernier_temps_note = secondes;
    noter(FichierJournal::Type::temps, {QString::number(secondes)});
}

void MainWindow::noter_calendrier()
{
    if (soiree_en_cours)
        noter(FichierJournal::Type::calendrier, FichierJournal::champs_calendrier(calendrier()));
}

void MainWindow::noter_ordre_final(const QList<int>& ordre)
{
    noter(FichierJournal::Type::ordre_final, en_textes(ordre));
}

void MainWindow::noter_bulletin_final(const Accuse* votant)
{
    const QList<int> classement(bulletin_final.begin(), bulletin_final.end());
    noter(FichierJournal::Type::bulletin_final, QStringList{QString::number(votant->get_index())} + en_textes(classement));
}

// Le journal lu a été vérifié en entier : ses gestes s'appliquent comme en direct.
void MainWindow::appliquer_journal(const FichierJournal::Journal& journal)
{
    soiree = journal.soiree;
    date_soiree = journal.date;
    adopter_calendrier(journal.calendrier);
    for (const QPair<int, int>& bulletin : journal.bulletins)
        inscrire_bulletin(accuses[bulletin.first], bulletin.second);
    if (journal.utilisateur_seconde_chance >= 0) {
        etat_seconde_chance = journal.effet_seconde_chance;
        utilisateur_seconde_chance = journal.utilisateur_seconde_chance;
    }
    for (const FichierJournal::BulletinFinal& bulletin : journal.bulletins_finaux)
        inscrire_bulletin_final(accuses[bulletin.votant], bulletin.classement);
    // Une durée changée dans les options avant le chargement tient après une autre coupure.
    noter_calendrier();
}

// Aucun son ne contredit le temps restant : le vote repris continue en silence.
void MainWindow::reprendre_journal(const FichierJournal::Journal& journal)
{
    appliquer_journal(journal);
    if (phase_finale()) {
        reprendre_finale_du_journal(journal);
        return;
    }
    if (journal.clos || journal.temps_restant == 0) {
        ui->label_phase->setText(Texte::vote_numero + QString::number(numero_vote));
        fin_intervote();
    } else if (journal.temps_restant > 0) {
        afficher_vote_ouvert();
        lancer_compte_a_rebours_intervote(journal.temps_restant);
    } else {
        reprendre_vote_ordinaire();
    }
}

// L'ordre final noté n'est jamais tiré de nouveau ; annoncé, la soirée est finie.
void MainWindow::reprendre_finale_du_journal(const FichierJournal::Journal& journal)
{
    marquer_premier_sauve();
    ui->label_phase->setText(Texte::vote_final);
    if (!journal.ordre_final.isEmpty()) {
        penaliser_abstentions_finales();
        if (journal.annonce_finale) {
            accuses[journal.ordre_final.last()]->marquer_sauve();
            fin_jeu();
            return;
        }
        ui->stackedWidget->setCurrentIndex(Page::resultat_final);
        annoncer_classement_final(journal.ordre_final);
    } else if (journal.clos || journal.temps_restant == 0) {
        fin_intervote();
    } else if (journal.temps_restant > 0) {
        afficher_intervote();
        lancer_compte_a_rebours_intervote(journal.temps_restant);
    } else {
        reprendre_vote_final();
    }
}

// Le journal d'une soirée précédente suit sa sauvegarde de côté, jamais effacé.
void MainWindow::mettre_de_cote_journal(const char* nom)
{
    QFile journal(chemin_journal);
    if (!journal.exists())
        return;
    const QString a_cote = QFileInfo(chemin_journal).dir().filePath(QLatin1String(nom));
    QFile::remove(a_cote);
    if (!journal.rename(a_cote))
        alerter_sauvegarde(Texte::sauvegarde_pas_mise_de_cote, journal.errorString());
}
