/*
 * Builds the main window: it resolves the data-file paths, tags widgets with style properties,
 * creates the timers and the default vote durations, then the accused, the sounds and the waiting
 * images, and releases them on destruction. bouton_candidat and etiquette_deplacable map an
 * accused's index to its widgets in roster order, the same order in which creer_accuses assigns
 * indices. The timer pointers are set only in creer_minuteurs, so it must run before anything
 * starts a timer.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "accuse.h"
#include "cadre_vote.h"
#include "constantes.h"
#include "sons_retenus.h"

#include <QDir>
#include <QSound>
#include <QStandardPaths>
#include <QTimer>

namespace {
// Retaining size keeps a hidden widget's space in its layout, so hiding and showing labels does
// not shift the rest of the page.
void garder_place_si_cache(QWidget* widget)
{
    QSizePolicy politique = widget->sizePolicy();
    politique.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(politique);
}
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);

    // The data folder is created first so that the save, journal, codes and admin-code files set
    // up below can be written later; mkpath also succeeds when the folder already exists.
    const QString dossier_donnees = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(QDir(dossier_donnees).absolutePath());
    chemin_sauvegarde = QDir(dossier_donnees).filePath(QLatin1String(Fichier::sauvegarde));
    chemin_journal = QDir(dossier_donnees).filePath(QLatin1String(Fichier::journal));
    chemin_codes = QDir(dossier_donnees).filePath(QLatin1String(Fichier::codes));
    chemin_code_admin = QDir(dossier_donnees).filePath(QLatin1String(Fichier::code_admin));

    setAcceptDrops(true);

    // Position i holds ui->cadre_{i+1}, so any index into cadres_vote follows the form's
    // numbering.
    cadres_vote = {ui->cadre_1, ui->cadre_2, ui->cadre_3, ui->cadre_4,
                   ui->cadre_5, ui->cadre_6, ui->cadre_7, ui->cadre_8};
    labels_classement = {ui->label_classement_1, ui->label_classement_2, ui->label_classement_3,
                         ui->label_classement_4, ui->label_classement_5, ui->label_classement_6,
                         ui->label_classement_7, ui->label_classement_8};

    for (int i = 0; i < Jeu::nombre_accuses; ++i) {
        // Dynamic properties that a style sheet can match by value; each draggable name label also
        // keeps its place when hidden.
        bouton_candidat(i)->setProperty("style", "boutonvote");
        etiquette_deplacable(i)->setProperty("style", "labeldeplacable");
        etiquette_deplacable(i)->setProperty("type", "deplacable");
        garder_place_si_cache(etiquette_deplacable(i));
    }
    const QList<QPushButton*> boutons_ok = {ui->bouton_ok, ui->bouton_ok_vote, ui->bouton_ok_code_sc,
                                            ui->bouton_oui, ui->bouton_non, ui->Bouton_annuler_1,
                                            ui->Bouton_annuler_2, ui->Bouton_annuler_3, ui->Bouton_annuler_4,
                                            ui->Bouton_annuler_5, ui->Bouton_annuler_6, ui->Bouton_annuler_7,
                                            ui->Bouton_annuler_8};
    for (QPushButton* bouton : boutons_ok)
        bouton->setProperty("style", "boutonok");

    // Removes the macOS focus ring from the three code fields.
    for (QLineEdit* champ : {ui->ligne_code, ui->ligne_code_sc, ui->ligne_code_sc_2})
        champ->setAttribute(Qt::WA_MacShowFocusRect, false);

    garder_place_si_cache(ui->label_vote_invalide);
    // The ranking labels start hidden but keep their slots in the layout.
    for (QLabel* label : qAsConst(labels_classement)) {
        garder_place_si_cache(label);
        label->hide();
    }
    garder_place_si_cache(ui->label_resultats);
    garder_place_si_cache(ui->label_presentation_resultats);
    // Cachée, la ligne d'une sauvegarde manquée ne prend aucune place aux pages.
    ui->label_alerte_sauvegarde->hide();
    preparer_sous_titres();

    // Starts on the home page with the vote button sub-page showing.
    ui->stackedWidget->setCurrentIndex(Page::accueil);
    ui->stackedWidget_intervote->setCurrentIndex(SousPage::bouton_vote);

    creer_minuteurs();

    curseur = cursor();
    // temps_votes can be changed later; the untouched copy lets jouer_annonce_vote tell whether
    // vote n still has its original duration, and therefore its own announcement.
    temps_votes = QList<int>(Duree::temps_votes_defaut.begin(), Duree::temps_votes_defaut.end());
    temps_votes_initiaux = temps_votes;
    temps_vote_final = Duree::vote_final_s;

    Sons::retenir_tous();
    creer_accuses();
    creer_sons();
    charger_images_attente();
}

// Les sons appartiennent au programme entier (sons_retenus.h) : la fenêtre
// arrête les siens sans les détruire.
MainWindow::~MainWindow()
{
    // The window owns the Accuse objects created in creer_accuses and deletes them; the sounds are
    // only stopped.
    qDeleteAll(accuses);
    for (QSound* son : {son_introduction, son_presentation_premier_vote, son_sonnerie, son_jingle,
                        son_jingle_musique, son_4min, son_appel_vote, son_elimine_vote, son_sc_bon_usage,
                        son_sc_usage_inutile, son_sc_mauvais_usage, son_elimine_sc, son_premier_sauve,
                        son_presentation_vote_final, son_resultat_vote_final, son_deuxieme_sauve,
                        son_conclusion})
        son->stop();
    // The + joins the two sound lists into a temporary list for this loop.
    for (QSound* son : qAsConst(sons_lancement_vote) + sons_minutes_avant_vote)
        son->stop();
    delete ui;
}

void MainWindow::creer_minuteurs()
{
    // Each timer is a child of the window, so it is deleted with it, and is connected to one slot
    // of the window.
    const auto creer = [this](int intervalle_ms, void (MainWindow::*slot)()) {
        auto* minuteur = new QTimer(this);
        // Les comptes à rebours se lisent à la seconde près sur l'écran : pas de dérive tolérée.
        minuteur->setTimerType(Qt::PreciseTimer);
        minuteur->setInterval(intervalle_ms);
        connect(minuteur, &QTimer::timeout, this, slot);
        return minuteur;
    };
    timer_discours_initial = creer(Duree::discours_initial_ms, &MainWindow::fin_discours_initial);
    timer_appel_accuses = creer(Duree::appel_accuses_ms, &MainWindow::fin_appel_accuses);
    // The one-second interval is only an initial value: programmer_battement restarts both
    // countdown timers with the delay to the next change on screen.
    timer_intervote = creer(Duree::seconde_ms, &MainWindow::compte_a_rebours_intervote);
    timer_vote = creer(Duree::seconde_ms, &MainWindow::compte_a_rebours_vote);
    // Chaque battement d'un compte à rebours est programmé depuis son échéance (decomptes.cpp).
    timer_intervote->setSingleShot(true);
    timer_vote->setSingleShot(true);
    timer_temporisation = creer(Duree::temporisation_ms, &MainWindow::fin_temporisation);
    // Both display timers end in the same slot; they differ only in how long the message stays,
    // 5000 ms for a code and 2000 ms for an error.
    timer_affichage_code_sc = creer(Duree::affichage_code_sc_ms, &MainWindow::fin_temps_affichage_resultats_code_sc);
    timer_affichage_erreur_code_sc =
        creer(Duree::affichage_erreur_code_sc_ms, &MainWindow::fin_temps_affichage_resultats_code_sc);
    timer_image_attente = creer(Duree::image_attente_ms, &MainWindow::changement_image_attente);
    timer_revelation = creer(Duree::pas_revelation_ms, &MainWindow::pas_de_revelation);
    // temps_restant_vote starts at Duree::bulletin_s, which is 30 seconds.
    temps_restant_intervote = 0;
    temps_restant_vote = Duree::bulletin_s;
}

// Accused i gets roster[i]'s name and code and index i, which matches the widget order used by
// bouton_candidat and etiquette_deplacable.
void MainWindow::creer_accuses()
{
    // Les codes d'origine, en attendant ceux que chaque soirée adopte en commençant.
    for (int i = 0; i < Jeu::nombre_accuses; ++i)
        accuses.append(new Accuse(QString::fromUtf8(roster[i].nom), i, QString::fromUtf8(roster[i].code)));
    code_seconde_chance = QString::fromUtf8(code_de_la_seconde_chance);

    // A blank first item means no one is chosen; accused i sits at combo position i+1, with its
    // index stored as item data.
    ui->comboBox_code_seconde_chance->addItem(QString());
    for (const Accuse* accuse : qAsConst(accuses))
        ui->comboBox_code_seconde_chance->addItem(accuse->get_nom(), accuse->get_index());
}

void MainWindow::charger_images_attente()
{
    // Frames 1 to 30 are loaded from resources into positions 0 to 29; index_image_attente points
    // to the frame being shown.
    for (int n = 1; n <= Jeu::nombre_images_attente; ++n)
        images_attente.append(QPixmap(QStringLiteral(":/Apparence/Images du fond animé/Fond animé%1.png").arg(n)));
    ui->label_image->setScaledContents(true);
    ui->label_image->setPixmap(images_attente.first());
    index_image_attente = 0;
}

void MainWindow::initialiser_affichage()
{
    // Resets the display for a new game: every vote frame accepts drops again and the home page
    // comes back.
    for (Cadre_vote* cadre : qAsConst(cadres_vote))
        cadre->setAcceptDrops(true);
    ui->stackedWidget->setCurrentIndex(Page::accueil);
    ui->stackedWidget_intervote->setCurrentIndex(SousPage::bouton_vote);
}

bool MainWindow::phase_finale() const
{
    // True when only one accused remains not set aside, for example nine accused with eight set
    // aside; nombre_ecartes must therefore count each set-aside accused exactly once.
    return accuses.size() == nombre_ecartes + 1;
}

QPushButton* MainWindow::bouton_candidat(int index) const
{
    // The array is rebuilt on each call; index 4 gives bouton_hyene, following roster order.
    const std::array<QPushButton*, Jeu::nombre_accuses> boutons = {
        ui->bouton_cafard, ui->bouton_chacal, ui->bouton_chien, ui->bouton_cochon, ui->bouton_hyene,
        ui->bouton_rat, ui->bouton_requin, ui->bouton_serpent, ui->bouton_vautour};
    // Any out-of-range index, including a negative one, gives nullptr, which callers must check.
    return index >= 0 && index < Jeu::nombre_accuses ? boutons[index] : nullptr;
}

QLabel* MainWindow::etiquette_deplacable(int index) const
{
    const std::array<QLabel*, Jeu::nombre_accuses> etiquettes = {
        ui->label_cafard_deplacable, ui->label_chacal_deplacable, ui->label_chien_deplacable,
        ui->label_cochon_deplacable, ui->label_hyene_deplacable, ui->label_rat_deplacable,
        ui->label_requin_deplacable, ui->label_serpent_deplacable, ui->label_vautour_deplacable};
    // Uses the same mapping and the same nullptr rule for the draggable name labels.
    return index >= 0 && index < Jeu::nombre_accuses ? etiquettes[index] : nullptr;
}
