/*
 * Runs the evening's sequence: on start, the codes are adopted, then the introduction plays while
 * a timer counts the time until the first vote. Each vote then goes through the same cycle. It
 * opens with a countdown, then is closed and noted in the journal, the accused are called, and the
 * results or final closure follow. A pause then leads to the next vote. The timer handlers below
 * chain these steps, and `phase_finale()` chooses between an ordinary vote and the final vote. The
 * waiting-screen background is also animated here, with only the tiles that change from one image
 * to the next being repainted.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "cadre_vote.h"
#include "constantes.h"
#include "textes.h"

#include <QSound>
#include <QTimer>

#include <cstring>

// Le déroulement de la soirée : introduction, comptes à rebours, clôture des
// votes, pauses entre les résultats et le vote suivant.

void MainWindow::on_bouton_demarrer_clicked()
{
    if (adopter_codes_de_la_soiree())
        demarrer_partie();
}

// Mode test : votes courts, appel court ; l'introduction garde sa durée réelle.
void MainWindow::on_bouton_test_clicked()
{
    // The codes are adopted before the durations are shortened: if the codes file is refused, the
    // test mode leaves no trace.
    if (!adopter_codes_de_la_soiree())
        return;
    for (int& temps : temps_votes)
        temps = Duree::vote_test_s;
    temps_vote_final = Duree::vote_final_test_s;
    timer_appel_accuses->setInterval(Duree::appel_accuses_test_ms);
    demarrer_partie();
}

void MainWindow::demarrer_partie()
{
    soiree_en_cours = true;
    mettre_de_cote_sauvegarde();
    afficher_discours();
    jouer(son_sonnerie);
    // The timer starts before the two spoken steps, whose waits block in their own event loops, so
    // its duration counts from the bell and not from the end of the speech.
    timer_discours_initial->start();
    dire(son_introduction, Duree::introduction_ms);
    dire(son_presentation_premier_vote, Duree::presentation_premier_vote_ms);
    // L'annonce du vote 1 tient dans les secondes qui restent avant l'ouverture du vote.
    jouer(sons_lancement_vote[0]);
}

void MainWindow::fin_discours_initial()
{
    timer_discours_initial->stop();
    // The vote number goes from 0 to 1 here, before the journal and the countdown, which both
    // depend on it.
    ++numero_vote;
    ouvrir_journal();
    lancer_intervote();
}

void MainWindow::lancer_intervote()
{
    afficher_vote_ouvert();
    // Votes are numbered from 1: vote 1 takes `temps_votes[0]`.
    lancer_compte_a_rebours_intervote(temps_votes[numero_vote - 1]);
}

void MainWindow::afficher_vote_ouvert()
{
    const QString numero = QString::number(numero_vote);
    ui->label_phase->setText(Texte::vote_numero + numero);
    ui->label_fin_vote->setText(Texte::fin_du_vote + numero + Texte::dans);
    afficher_intervote();
}

void MainWindow::lancer_intervote_final()
{
    ui->label_phase->setText(Texte::vote_final);
    afficher_intervote();
    lancer_compte_a_rebours_intervote(temps_vote_final);
}

// Clôture : un bulletin encore ouvert est abandonné sans rien compter. Notée
// au journal, elle se rejoue à la reprise avec les bulletins déjà déposés.
void MainWindow::fin_intervote()
{
    // The closure reaches the journal before anything is reset.
    noter(FichierJournal::Type::clos);
    timer_vote->stop();
    fermer_bulletin(FinBulletin::coupe);
    reinitialiser_vote_final();
    reinitialiser_seconde_chance();
    reinitialiser_code_vote();
    ui->label_annonce_resultats->setText(phase_finale() ? Texte::vote_final
                                                        : Texte::vote_numero + QString::number(numero_vote));
    ui->label_presentation_resultats->setText(Texte::vote_termine);
    ui->label_resultats->setText(Texte::rejoindre_places);
    ui->stackedWidget->setCurrentIndex(Page::resultats);
    jouer(son_sonnerie);
    // The call to the accused sounds only after this wait, and their timer starts only after the
    // call.
    attendre(Duree::sonnerie_fin_vote_ms);
    jouer(son_appel_vote);
    timer_appel_accuses->start();
}

void MainWindow::fin_appel_accuses()
{
    timer_appel_accuses->stop();
    if (!phase_finale())
        resultats_vote();
    else
        cloturer_vote_final();
}

void MainWindow::fin_temporisation()
{
    timer_temporisation->stop();
    if (phase_finale())
        lancer_intervote_final();
    else
        lancer_intervote();
}

void MainWindow::fin_temps_affichage_resultats_code_sc()
{
    // Both timers are stopped because either one may have started the message display; the one
    // that did not fire must not cut off a later message.
    timer_affichage_code_sc->stop();
    timer_affichage_erreur_code_sc->stop();
    reinitialiser_seconde_chance();
    ui->stackedWidget_intervote->setCurrentIndex(SousPage::bouton_vote);
}

void MainWindow::fin_jeu()
{
    soiree_en_cours = false;
    ui->stackedWidget->setCurrentIndex(Page::fin);
}

namespace {
bool memes_pixels(const QImage& a, const QImage& b, const QRect& carreau)
{
    // Compares byte by byte, which assumes 4 bytes per pixel, as the ARGB32 conversion below
    // guarantees. A tile at x = 64 that is 32 wide compares 128 bytes per row, starting at byte
    // 256.
    const int octets = carreau.width() * int(sizeof(QRgb));
    const int debut = carreau.left() * int(sizeof(QRgb));
    for (int y = carreau.top(); y <= carreau.bottom(); ++y)
        if (std::memcmp(a.constScanLine(y) + debut, b.constScanLine(y) + debut, size_t(octets)) != 0)
            return false;
    return true;
}

// Les carreaux où deux images diffèrent ; toute l'image si leurs tailles diffèrent.
QRegion carreaux_differents(const QPixmap& avant, const QPixmap& apres)
{
    const QImage a = avant.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = apres.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (a.size() != b.size())
        return QRegion(b.rect());
    constexpr int cote = Jeu::cote_carreau_image_attente;
    QRegion zone;
    for (int y = 0; y < b.height(); y += cote)
        for (int x = 0; x < b.width(); x += cote) {
            // Edge tiles are clipped to the image: 100 pixels wide with a side of 32, the last
            // column starts at 96 and keeps 4 pixels.
            const QRect carreau = QRect(x, y, cote, cote) & b.rect();
            if (!memes_pixels(a, b, carreau))
                zone += carreau;
        }
    return zone;
}
}

void MainWindow::changement_image_attente()
{
    // Outside the speech page the animation stops and will restart from the first image.
    if (ui->stackedWidget->currentIndex() != Page::discours) {
        timer_image_attente->stop();
        index_image_attente = 0;
        return;
    }
    // Seule la partie qui change d'une image à la suivante est à repeindre, si
    // l'image montrée est bien la précédente du cycle.
    const bool a_la_suite = ui->label_image->pixmap(Qt::ReturnByValue).cacheKey() == images_attente[index_image_attente].cacheKey();
    // The index moves forward only after the comparison, which is made with the image expected
    // before the advance.
    index_image_attente = (index_image_attente + 1) % images_attente.size();
    ui->label_image->setPixmap(images_attente[index_image_attente]);
    if (a_la_suite)
        emit zone_changee(ui->label_image, zone_changee_attente(index_image_attente));
}

// Ce qui distingue une image du fond animé de la précédente du cycle, compté la
// première fois qu'elle est montrée.
QRegion MainWindow::zone_changee_attente(int index)
{
    if (!zones_changees_attente.contains(index)) {
        // The predecessor wraps around the cycle: with 5 images, that of image 0 is image 4.
        const int precedente = (index + images_attente.size() - 1) % images_attente.size();
        zones_changees_attente.insert(index, carreaux_differents(images_attente[precedente], images_attente[index]));
    }
    return zones_changees_attente.value(index);
}

void MainWindow::afficher_discours()
{
    ui->stackedWidget->setCurrentIndex(Page::discours);
    timer_image_attente->start();
}

void MainWindow::afficher_intervote()
{
    ui->stackedWidget->setCurrentIndex(Page::intervote);
    ui->stackedWidget_intervote->setCurrentIndex(SousPage::bouton_vote);
}

void MainWindow::afficher_code_vote()
{
    ui->ligne_code->setFocus(Qt::OtherFocusReason);
    ui->stackedWidget_intervote->setCurrentIndex(SousPage::code_vote);
}

void MainWindow::reinitialiser_code_vote()
{
    ui->ligne_code->clear();
    // Focus goes back to the window so that the code field does not keep typing.
    setFocus(Qt::OtherFocusReason);
    ui->stackedWidget_intervote->setCurrentIndex(SousPage::bouton_vote);
}

void MainWindow::reinitialiser_seconde_chance()
{
    // Going back to index 0 empties the accused choice, whose `currentData()` then makes the
    // second-chance buttons do nothing.
    ui->comboBox_code_seconde_chance->setCurrentIndex(0);
    ui->ligne_code_sc_2->clear();
    ui->ligne_code_sc->clear();
    setFocus(Qt::OtherFocusReason);
    ui->stackedWidget_intervote->setCurrentIndex(SousPage::bouton_vote);
}

void MainWindow::reinitialiser_vote_final()
{
    for (int i = 0; i < Jeu::nombre_accuses; ++i)
        etiquette_deplacable(i)->show();
    for (Cadre_vote* cadre : qAsConst(cadres_vote))
        cadre->vider();
}
