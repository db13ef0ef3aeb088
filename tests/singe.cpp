/*
 * Drives the running game window at random, like an unruly organiser, and checks the game's state
 * after each gesture. planifier arms a single-shot timer for etape, and etape re-arms it before
 * acting, so steps keep firing inside any nested wait a gesture opens (modal dialog, ballot,
 * drag). Each step first answers an active modal window after a drawn thinking time; otherwise it
 * presses a key, clicks a random button or plays the current page. A hook on the stacked widget
 * checks every page change against the allowed transitions. verifier and changement_de_page share
 * the flags arret, fin_vue, partie_lancee and glisser_en_cours, and signaler records each kind of
 * defect once, with the last gestures from noter attached.
 */
#include "singe.h"

#include "accuse.h"
#include "cadre_vote.h"
#include "constantes.h"
#include "fenetre_options.h"
#include "rapport.h"
#include "textes.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QSet>
#include <QRegularExpression>
#include <QTextStream>
#include <QVector>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace {
// Un geste toutes les quelques dixièmes de seconde à deux secondes et demie de jeu.
constexpr int pas_min_ms = 200;
// The delay between steps is pas_min_ms plus a draw of tirer(pas_max_ms - pas_min_ms), so this
// bounds the random part from above.
constexpr int pas_max_ms = 2500;
// noter keeps only this many latest gesture lines, and signaler quotes them in each defect.
constexpr int taille_journal = 15;
// Gestes joués sur la page de fin avant de rendre la main (rapport compris).
constexpr int gestes_sur_la_fin = 8;
// Temps de réflexion devant une fenêtre modale (temps du jeu).
constexpr int reflexion_courte_max_ms = 3000;
// The thinking-time constants are tier bounds for reflexion_au_hasard: short up to 3 s, medium
// 3–20 s, long 20–90 s, very long 20–200 s.
constexpr int reflexion_moyenne_max_ms = 20000;
constexpr int reflexion_longue_max_ms = 90000;
constexpr int reflexion_tres_longue_max_ms = 200000;
// Au-delà de ce temps restant, l'organisateur pense à raccourcir le vote.
constexpr int temps_restant_long_s = 60;
// Messages du greffon de plate-forme minimal, sans rapport avec le jeu.
const QString greffon_minimal = QStringLiteral("This plugin does not support");
// repondre_options closes the options window with Escape once gestes_dans_la_modale exceeds this,
// which is on the seventh answer, so one options visit can't loop forever.
constexpr int gestes_max_dans_les_options = 6;
// rapports_ecrits rises only when a file name is submitted in the dialog, so cancelled dialogs
// don't count toward this cap.
constexpr int rapports_max = 3;
// Once this many distinct kinds of defect are recorded, signaler drops everything else.
constexpr int defauts_max = 10;
// Compared with the currentIndex of the options window's own stackedWidget, not the main window's.
constexpr int sous_page_options_code = 0;
constexpr int sous_page_options_panneau = 1;
constexpr int sous_page_options_temps_votes = 2;
constexpr int sous_page_options_temps_instant = 3;
// repondre_options types this exactly, in capitals, or with its last letter missing.
const QString code_admin = QStringLiteral("margot");
const QString code_seconde_chance = QStringLiteral("sursis");
// Matched as a substring of the Qt warnings collected by the soiree.
const QString boucle_relancee = QStringLiteral("already called exec");

// verifier_tableau indexes this array with Accuse::get_index(), so the order must follow the
// accused indices.
const char* const etiquettes[] = {"label_cafard_deplacable", "label_chacal_deplacable", "label_chien_deplacable",
                                  "label_cochon_deplacable", "label_hyene_deplacable", "label_rat_deplacable",
                                  "label_requin_deplacable", "label_serpent_deplacable", "label_vautour_deplacable"};

// Gives readable page names for logs and defects.
QString nom_de_page(int page)
{
    // The list is indexed by page number, so its order must follow the stacked widget's pages.
    static const QStringList noms = {"accueil",  "intervote", "résultats",       "vote",         "vote final",
                                     "fin",      "discours",  "résultat final", "annonce des sauvés",
                                     "arrivée du présentateur", "soirée revécue"};
    // An index outside the list, e.g. -1, comes back as the number itself, "-1".
    return page >= 0 && page < noms.size() ? noms[page] : QString::number(page);
}

// Pages où le jeu peut passer depuis chacune : tout autre passage est un défaut.
const QMap<int, QSet<int>>& passages_permis()
{
    // Built once on first call. A page missing as a key gets an empty set from value(), so every
    // passage away from it is flagged.
    static const QMap<int, QSet<int>> passages = {
        {Page::accueil, {Page::discours}},
        {Page::discours, {Page::intervote}},
        {Page::intervote, {Page::resultats, Page::vote, Page::vote_final}},
        {Page::vote, {Page::intervote, Page::resultats}},
        {Page::vote_final, {Page::intervote, Page::resultats}},
        {Page::resultats, {Page::intervote, Page::discours, Page::resultat_final, Page::annonce_sauves}},
        {Page::resultat_final, {Page::resultats}},
        {Page::annonce_sauves, {Page::arrivee_presentateur}},
        {Page::arrivee_presentateur, {Page::fin}},
        {Page::fin, {Page::revelation}},
        {Page::revelation, {Page::fin}},
    };
    return passages;
}

// QTest events on the QWindow take coordinates in the main window, so centres of nested widgets
// are mapped up to it.
QPoint centre_dans(const QWidget* widget, const QWidget* fenetre)
{
    return widget->mapTo(fenetre, widget->rect().center());
}
}

// The soiree must outlive the Singe, which keeps references to it and to its window.
Singe::Singe(Soiree& soiree, quint32 graine, const QString& dossier_rapports)
    : soiree(soiree), fenetre(soiree.fenetre()), graine(graine), dossier_rapports(dossier_rapports), hasard(graine)
{
    // Seeds the source page, so the first page change has something to compare with.
    page_precedente = soiree.page();
    // Using this as the context object cuts the connection when the Singe is destroyed.
    connect(soiree.widget<QStackedWidget>("stackedWidget"), &QStackedWidget::currentChanged, this,
            [this](int page) { changement_de_page(page); });
}

// Blocks in soiree.attendre until arret turns true or limite_ms runs out, while the timer chain
// plays inside that wait.
void Singe::jouer(int limite_ms)
{
    // Kept in seconds so it can be compared with soiree.maintenant() and shown in messages.
    limite_s = limite_ms / 1000.0;
    planifier();
    soiree.attendre([this] { return arret; }, limite_ms);
    // Reaching this through a timeout gives the same text etape reports, so signaler's kind check
    // keeps it from being recorded twice.
    if (!fin_vue)
        signaler(QStringLiteral("la page de fin n'est pas atteinte après %1 s de jeu").arg(limite_s));
    // The timer chain keeps running afterwards, but etape then only closes modal windows.
    arret = true;
}

// Le geste suivant est programmé avant d'agir : si ce geste ouvre une attente
// (bulletin, message, fenêtre modale), les gestes suivants s'y jouent.
void Singe::planifier()
{
    // The callback is bound to this, so no step fires after the Singe is destroyed.
    QTimer::singleShot(pas_min_ms + tirer(pas_max_ms - pas_min_ms), this, [this] { etape(); });
}

// Each step re-arms the timer, checks, acts, then checks again. A step that fires while an earlier
// one is still blocked in a nested loop runs the same sequence.
void Singe::etape()
{
    // Re-armed before anything that can block, so a modal exec or drag opened by this step is
    // still driven by later steps.
    planifier();
    // After arret no gestures are played and no checks run. Only modal windows are answered, so
    // that waits holding the call stack can unwind.
    if (arret) {
        // Plus de gestes : seules les fenêtres modales sont fermées, pour que les attentes se défassent.
        if (QWidget* modale = QApplication::activeModalWidget())
            repondre(modale);
        return;
    }
    ++numero_etape;
    // Catches state changed by game timers since the last step, before the new gesture muddies the
    // log.
    verifier(QStringLiteral("avant le geste"));
    // soiree.maintenant() and limite_s are both in seconds.
    if (soiree.maintenant() > limite_s) {
        signaler(QStringLiteral("la page de fin n'est pas atteinte après %1 s de jeu").arg(limite_s));
        arret = true;
        return;
    }
    agir();
    verifier(QStringLiteral("après le geste de l'étape %1").arg(numero_etape));
    // The counter only advances once fin_vue is set, because of short-circuit evaluation. The
    // eighth step after the end page stops play.
    if (fin_vue && ++etapes_apres_fin >= gestes_sur_la_fin)
        arret = true;
}

void Singe::agir()
{
    // A modal window takes all input, so it is answered before anything else is tried.
    if (QWidget* modale = QApplication::activeModalWidget()) {
        repondre(modale);
        return;
    }
    // Forgets the last modal, so a window reopened later, even at the same address, gets a new
    // thinking time.
    modale_vue = nullptr;
    // Le glisser en cours mène lui-même son lâcher.
    if (glisser_en_cours)
        return;
    // Sans gestionnaire de fenêtres, rien ne réactive la fenêtre quand une boîte
    // se ferme : le singe le fait, pour que le clavier retrouve le champ qui avait le focus.
    if (QApplication::activeWindow() != &fenetre)
        QApplication::setActiveWindow(&fenetre);
    // Any key gesture goes to cible_clavier(), which is why the window is made active first.
    agir_sur_la_fenetre();
}

void Singe::agir_sur_la_fenetre()
{
    // tirage is read as a percentage with cumulative thresholds. Escape gets extra weight in two
    // cases, and those cases take draws that would have gone to S, Return or a random button.
    const int tirage = tirer(100);
    // With more than 60 s left, Escape is drawn more often, and the quit box it leads to offers
    // Options, where the time can be cut.
    const bool vote_long = soiree.page() == Page::intervote && fenetre.get_temps_restant_intervote() > temps_restant_long_s;
    // Échap tombe aussi pendant un message du kiosque ou un bulletin : la fenêtre
    // modale s'ouvre alors au-dessus d'une attente du jeu.
    const bool attente_en_cours = (soiree.page() == Page::intervote && soiree.sous_page() == SousPage::message)
        || soiree.page() == Page::vote || soiree.page() == Page::vote_final;
    // Worked example: on a long intervote, draws 0–7 all give Escape, so S is never pressed and
    // Return only on 8. During a wait, draws 0–14 give Escape and only 15–19 a random button.
    if (tirage < 3 || (vote_long && tirage < 8) || (attente_en_cours && tirage < 15))
        touche(Qt::Key_Escape, QStringLiteral("Échap"));
    else if (tirage < 6)
        touche(Qt::Key_S, QStringLiteral("S"));
    else if (tirage < 9)
        touche(Qt::Key_Return, QStringLiteral("Entrée"));
    else if (tirage < 20)
        geste_au_hasard();
    else if (soiree.page() == Page::accueil)
        agir_a_l_accueil();
    else if (soiree.page() == Page::intervote)
        agir_au_kiosque();
    else if (soiree.page() == Page::vote)
        agir_au_bulletin();
    else if (soiree.page() == Page::vote_final)
        agir_au_tableau();
    else if (soiree.page() == Page::fin)
        agir_a_la_fin();
    else
        noter(QStringLiteral("regarde la page ") + nom_de_page(soiree.page()));
}

// 60 % launch a test game, 20 % open options, 20 % ask to quit, which repondre_quitter always
// refuses.
void Singe::agir_a_l_accueil()
{
    const int tirage = tirer(100);
    if (tirage < 60) {
        // L'introduction se joue pendant ce clic : la partie est lancée dès l'appui.
        partie_lancee = true;
        cliquer(soiree.bouton("bouton_test"), QStringLiteral("Lancer un test"));
    } else if (tirage < 80) {
        cliquer(soiree.bouton("bouton_option"), QStringLiteral("Options"));
    } else {
        cliquer(soiree.bouton("bouton_quitter"), QStringLiteral("Quitter"));
    }
}

void Singe::agir_au_kiosque()
{
    // Each kiosk sub-page gets its own gesture. Any other sub-page, such as a thank-you message,
    // is only read.
    switch (soiree.sous_page()) {
    case SousPage::bouton_vote:
        if (chance(80))
            cliquer(soiree.bouton("bouton_voter"), QStringLiteral("Voter"));
        else
            touche(Qt::Key_S, QStringLiteral("S"));
        break;
    case SousPage::code_vote: {
        // The voter list holds everyone who has not voted, plus each who has with a 25 % chance,
        // so repeat voters are also tried.
        QList<const Accuse*> votants;
        for (const Accuse* accuse : fenetre.get_accuses())
            if (!accuse->get_a_vote() || chance(25))
                votants.append(accuse);
        // If the list came out empty, any accused is drawn, so a code is always typed.
        const Accuse* votant = votants.isEmpty() ? fenetre.get_accuses()[tirer(Jeu::nombre_accuses)]
                                                 : votants[tirer(votants.size())];
        taper_code(code_au_hasard(votant->get_code()), "bouton_ok_vote");
        break;
    }
    case SousPage::code_seconde_chance:
        taper_code(code_au_hasard(code_seconde_chance), "bouton_ok");
        break;
    case SousPage::confirmation_code_sc: {
        // Moves down zero or more times from the current entry, so the choice may be unchanged or
        // end on the last entry.
        auto* liste = soiree.widget<QComboBox>("comboBox_code_seconde_chance");
        const int descentes = tirer(Jeu::nombre_accuses + 1);
        for (int i = 0; i < descentes; ++i)
            QTest::keyClick(liste, Qt::Key_Down);
        noter(QStringLiteral("choisit « %1 »").arg(liste->currentText()));
        if (chance(75))
            cliquer(soiree.bouton("bouton_oui"), QStringLiteral("Oui"));
        else
            cliquer(soiree.bouton("bouton_non"), QStringLiteral("Non"));
        break;
    }
    case SousPage::validation_code_sc: {
        const QVariant choix = soiree.widget<QComboBox>("comboBox_code_seconde_chance")->currentData();
        // The right code is that of the accused picked in the combo box. With no item data it is
        // empty, and code_au_hasard then gives "", "" , "x" or "".
        const QString juste = choix.isValid() ? fenetre.get_accuses()[choix.toInt()]->get_code() : QString();
        taper_code(code_au_hasard(juste), "bouton_ok_code_sc");
        break;
    }
    default:
        noter(QStringLiteral("lit le message « %1 »").arg(soiree.label("label_remerciement")->text()));
        break;
    }
}

// 75 % vote against an enabled candidate. With no enabled candidate, those draws fall to "vote
// later", making it 90 %.
void Singe::agir_au_bulletin()
{
    const int tirage = tirer(100);
    QList<QPushButton*> candidats;
    for (int i = 0; i < Jeu::nombre_accuses; ++i)
        if (soiree.bouton_candidat(i)->isEnabled())
            candidats.append(soiree.bouton_candidat(i));
    if (tirage < 75 && !candidats.isEmpty()) {
        QPushButton* choisi = candidats[tirer(candidats.size())];
        cliquer(choisi, QStringLiteral("vote contre ") + choisi->text());
    } else if (tirage < 90) {
        cliquer(soiree.bouton("bouton_reporter_vote"), QStringLiteral("Voter plus tard"));
    } else {
        noter(QStringLiteral("hésite devant le bulletin"));
    }
}

void Singe::agir_au_tableau()
{
    // The table counts as complete when every shown frame holds a name. A hidden eighth frame does
    // not count.
    bool complet = true;
    for (int position = 1; position <= Jeu::nombre_cadres; ++position) {
        const auto* une_case = soiree.widget<Cadre_vote>(qPrintable(QStringLiteral("cadre_%1").arg(position)));
        if (!une_case->isHidden() && une_case->get_index_accuse() == Jeu::aucun_accuse)
            complet = false;
    }
    const int tirage = tirer(100);
    // Validating is tried 70 % of the time on a full table and 10 % on a partial one. Dragging
    // then takes 15 % or 75 %, removing 10 %, postponing 5 %.
    const int seuil_valider = complet ? 70 : 10;
    if (tirage < seuil_valider) {
        cliquer(soiree.bouton("bouton_valider_vote_final"),
                complet ? QStringLiteral("Valider") : QStringLiteral("Valider un tableau incomplet"));
    } else if (tirage < 85) {
        glisser_au_hasard();
    } else if (tirage < 95) {
        const int position = 1 + tirer(Jeu::nombre_cadres);
        QPushButton* retirer = soiree.bouton(qPrintable(QStringLiteral("Bouton_annuler_%1").arg(position)));
        // A remove button that is not visible is skipped silently, so that draw plays nothing.
        if (retirer->isVisible())
            cliquer(retirer, QStringLiteral("Retirer la case %1").arg(position));
    } else {
        cliquer(soiree.bouton("bouton_reporter_vote_final"), QStringLiteral("Voter plus tard (final)"));
    }
}

void Singe::agir_a_la_fin()
{
    // Clicking opens the save dialog, which later steps answer inside the click. By the time
    // cliquer returns, the dialog has closed.
    if (rapports_ecrits < rapports_max && chance(50)) {
        cliquer(soiree.bouton("bouton_rapport"), QStringLiteral("Enregistrer le rapport"));
        verifier_fichier_rapport();
        return;
    }
    noter(QStringLiteral("regarde la page de fin"));
}

// Le fichier écrit par le dialogue, s'il a été écrit, est le rapport de la partie.
void Singe::verifier_fichier_rapport()
{
    // chemin_rapport is the last name typed into a dialog. If no name was ever submitted, nothing
    // is checked.
    QFile fichier(chemin_rapport);
    if (!fichier.exists())
        return;
    if (!fichier.open(QIODevice::ReadOnly | QIODevice::Text)) {
        signaler(QStringLiteral("le rapport %1 ne se relit pas").arg(chemin_rapport));
        return;
    }
    QTextStream flux(&fichier);
    // The expected text is rebuilt from the current accused list and vote number with today's
    // date, and must match the file exactly.
    const QString attendu = Rapport::texte(fenetre.get_accuses(), fenetre.get_numero_vote(), QDate::currentDate());
    if (flux.readAll() != attendu)
        signaler(QStringLiteral("le fichier %1 n'est pas le rapport de la partie").arg(chemin_rapport));
}

void Singe::geste_au_hasard()
{
    // A random enabled button anywhere in the window, to reach paths the page-specific gestures
    // never take.
    const QList<QPushButton*> boutons = boutons_actifs();
    if (boutons.isEmpty()) {
        noter(QStringLiteral("cherche un bouton"));
        return;
    }
    QPushButton* choisi = boutons[tirer(boutons.size())];
    cliquer(choisi, choisi->objectName());
}

// Tout bouton visible et actif, sauf les deux qui ne mènent pas à une partie en
// mode test : « Commencer une partie » (votes de 25 minutes) et « Charger une partie ».
QList<QPushButton*> Singe::boutons_actifs() const
{
    QList<QPushButton*> boutons;
    // findChildren also returns buttons on hidden pages, and the isVisible test filters them out.
    for (QPushButton* bouton : fenetre.findChildren<QPushButton*>()) {
        const QString nom = bouton->objectName();
        if (bouton->isVisible() && bouton->isEnabled() && nom != QLatin1String("bouton_demarrer")
            && nom != QLatin1String("bouton_charger"))
            boutons.append(bouton);
    }
    return boutons;
}

void Singe::repondre(QWidget* modale)
{
    // A new modal window gets a fresh answer deadline, and that is logged. The same window keeps
    // its deadline from step to step.
    if (modale != modale_vue) {
        modale_vue = modale;
        reponse_prevue = soiree.maintenant() + reflexion_au_hasard();
        gestes_dans_la_modale = 0;
        noter(QStringLiteral("voit la fenêtre « %1 », répondra vers %2 s")
                  .arg(modale->windowTitle())
                  .arg(reponse_prevue, 0, 'f', 1));
    }
    // Until the deadline this step does nothing. Game timers keep running under the modal window.
    // After arret the deadline is ignored.
    if (!arret && soiree.maintenant() < reponse_prevue)
        return;
    ++gestes_dans_la_modale;
    // Chaque page de la fenêtre a sa propre réflexion, le plus souvent courte.
    reponse_prevue = soiree.maintenant() + (chance(60) ? tirer(reflexion_courte_max_ms) / 1000.0 : reflexion_au_hasard());
    // QMessageBox and QFileDialog are QDialog subclasses, so they are tested before the generic
    // QDialog case. A modal widget of no listed type gets no answer.
    if (auto* boite = qobject_cast<QMessageBox*>(modale))
        repondre_quitter(boite);
    else if (auto* options = qobject_cast<Fenetre_options*>(modale))
        repondre_options(options);
    else if (auto* dialogue = qobject_cast<QFileDialog*>(modale))
        repondre_dialogue_rapport(dialogue);
    else if (auto* autre = qobject_cast<QDialog*>(modale)) {
        noter(QStringLiteral("ferme la fenêtre inattendue « %1 »").arg(autre->windowTitle()));
        autre->reject();
    }
}

// Le plus souvent on répond vite ; parfois on réfléchit, les minuteurs du jeu
// tournant dessous : assez pour qu'un vote se ferme, ou que ses résultats passent.
// Une fenêtre ouverte pendant un bulletin attend plus souvent longtemps : le
// bulletin reste alors ouvert dessous pendant que le vote se ferme.
double Singe::reflexion_au_hasard()
{
    // During a ballot: 40 % very long, then 10 % short, 30 % medium, 20 % long. Elsewhere: 50 %
    // short, 30 % medium, 20 % long.
    const bool pendant_un_bulletin = soiree.page() == Page::vote || soiree.page() == Page::vote_final;
    const int tirage = tirer(100);
    if (pendant_un_bulletin && tirage < 40)
        return (reflexion_moyenne_max_ms + tirer(reflexion_tres_longue_max_ms - reflexion_moyenne_max_ms)) / 1000.0;
    if (tirage < 50)
        return tirer(reflexion_courte_max_ms) / 1000.0;
    if (tirage < 80)
        return (reflexion_courte_max_ms + tirer(reflexion_moyenne_max_ms - reflexion_courte_max_ms)) / 1000.0;
    return (reflexion_moyenne_max_ms + tirer(reflexion_longue_max_ms - reflexion_moyenne_max_ms)) / 1000.0;
}

// On ne quitte jamais : « Non », ou « Options ».
void Singe::repondre_quitter(QMessageBox* boite)
{
    // A message box other than the quit question is recorded as a defect, then dismissed by its
    // first button so play can go on.
    if (boite->text() != Texte::quitter_question) {
        signaler(QStringLiteral("boîte de message inattendue : « %1 »").arg(boite->text()));
        boite->buttons().first()->click();
        return;
    }
    QAbstractButton* options = nullptr;
    // The Options button is found by its text, because it is not a standard button.
    for (QAbstractButton* bouton : boite->buttons())
        if (bouton->text() == QLatin1String("Options"))
            options = bouton;
    // After arret, or when the box has no Options button, the answer is always No. Otherwise it is
    // No 40 % of the time and Options 60 %.
    if (arret || !options || chance(40)) {
        noter(QStringLiteral("répond Non à « Quitter »"));
        boite->button(QMessageBox::No)->click();
    } else {
        noter(QStringLiteral("répond Options à « Quitter »"));
        options->click();
    }
}

void Singe::repondre_options(Fenetre_options* options)
{
    // Selects the gesture by the options window's current page.
    const int page = options->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex();
    const auto bouton = [options](const char* nom) { return options->findChild<QPushButton*>(QLatin1String(nom)); };
    if (arret || gestes_dans_la_modale > gestes_max_dans_les_options) {
        noter(QStringLiteral("ferme les options par Échap"));
        QTest::keyClick(options, Qt::Key_Escape);
        return;
    }
    switch (page) {
    case sous_page_options_code: {
        // Draws on the code page: 10 % Escape, 60 % the right code, 10 % in capitals, 20 % one
        // letter short.
        const int tirage = tirer(100);
        if (tirage < 10) {
            noter(QStringLiteral("ferme les options par Échap"));
            QTest::keyClick(options, Qt::Key_Escape);
            return;
        }
        const QString code = tirage < 70 ? code_admin : tirage < 80 ? code_admin.toUpper() : QStringLiteral("margo");
        auto* champ = options->findChild<QLineEdit*>(QStringLiteral("ligne_code_admin"));
        // The field is cleared first, so earlier attempts don't add up in it.
        champ->clear();
        QTest::keyClicks(champ, code);
        noter(QStringLiteral("tape le code admin « %1 »").arg(code));
        bouton("bouton_ok_code_admin")->click();
        break;
    }
    case sous_page_options_panneau: {
        const int tirage = tirer(100);
        if (tirage < 65) {
            noter(QStringLiteral("ouvre « temps du vote en cours »"));
            bouton("bouton_changer_temps_instant")->click();
        } else if (tirage < 80) {
            noter(QStringLiteral("ouvre « temps des votes »"));
            bouton("bouton_changer_temps_votes")->click();
        } else {
            noter(QStringLiteral("ferme les options"));
            bouton("bouton_fermer")->click();
        }
        break;
    }
    case sous_page_options_temps_votes:
        if (chance(90)) {
            noter(QStringLiteral("revient sans changer les temps des votes"));
            bouton("bouton_retour_modif_votes")->click();
        } else {
            // Picks a vote from 2 up to the last ordinary vote, then a random entry in that vote's
            // combo box.
            const int vote = 2 + tirer(Jeu::nombre_votes_ordinaires - 1);
            auto* boite = options->findChild<QComboBox*>(QStringLiteral("comboBox_vote_%1").arg(vote));
            boite->setCurrentIndex(tirer(boite->count()));
            noter(QStringLiteral("met le vote %1 à %2 et valide").arg(vote).arg(boite->currentText()));
            bouton("bouton_valider_modif_votes")->click();
        }
        break;
    case sous_page_options_temps_instant: {
        // The repeats weight the draw: "0" twice, "1" three times, "2" and "3" once, and an empty
        // entry that submits a blank field.
        static const QStringList minutes = {"0", "0", "1", "1", "1", "2", "3", ""};
        const QString saisie = minutes[tirer(minutes.size())];
        auto* champ = options->findChild<QLineEdit*>(QStringLiteral("ligne_nombre_minutes"));
        champ->clear();
        QTest::keyClicks(champ, saisie);
        if (chance(85)) {
            noter(QStringLiteral("met le temps restant à « %1 » minutes").arg(saisie));
            bouton("bouton_valider_temps_en_cours")->click();
        } else {
            noter(QStringLiteral("revient sans changer le temps restant"));
            bouton("bouton_retour_temps_en_cours")->click();
        }
        break;
    }
    default:
        break;
    }
}

void Singe::repondre_dialogue_rapport(QFileDialog* dialogue)
{
    // The dialog is cancelled 40 % of the time, and always after arret. Cancelling leaves
    // chemin_rapport and rapports_ecrits as they were.
    if (arret || chance(40)) {
        noter(QStringLiteral("annule le dialogue du rapport"));
        dialogue->reject();
        return;
    }
    // Un nom neuf à chaque fois, quel que soit le clic qui a ouvert le dialogue :
    // un nom déjà pris ferait demander au dialogue s'il faut remplacer le fichier.
    chemin_rapport = QStringLiteral("%1/rapport_%2_%3.csv").arg(dossier_rapports).arg(graine).arg(++rapports_ecrits);
    noter(QStringLiteral("enregistre le rapport sous ") + chemin_rapport);
    // The name is typed into the dialog's file name field, and Return accepts the dialog.
    auto* champ = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    champ->setText(chemin_rapport);
    QTest::keyClick(champ, Qt::Key_Return);
}

void Singe::cliquer(QPushButton* bouton, const QString& nom)
{
    noter(QStringLiteral("clique « %1 »").arg(nom));
    QTest::mouseClick(bouton, Qt::LeftButton);
}

void Singe::touche(Qt::Key cle, const QString& nom)
{
    noter(QStringLiteral("appuie sur %1").arg(nom));
    // The key goes to cible_clavier(), so it reaches whatever widget has focus.
    QTest::keyClick(cible_clavier(), cle);
}

// Les touches vont où va le clavier : au widget qui a le focus, sinon à la fenêtre.
QWidget* Singe::cible_clavier() const
{
    QWidget* focus = QApplication::focusWidget();
    // Focus outside the main window is ignored, and the key goes to the window itself.
    if (focus && (focus == &fenetre || fenetre.isAncestorOf(focus)))
        return focus;
    return &fenetre;
}

void Singe::taper(const QString& texte)
{
    // cible_clavier() is asked again for each character, so a focus change in the middle of typing
    // is followed.
    for (const QChar lettre : texte)
        QTest::keyClick(cible_clavier(), lettre.toLatin1());
}

// Le code tapé, puis Entrée, OK, ou rien (le texte reste dans le champ).
void Singe::taper_code(const QString& texte, const char* ok)
{
    taper(texte);
    const int tirage = tirer(100);
    // 70 % Return, 20 % the OK button if it is visible, and otherwise the text is left
    // unsubmitted. A hidden OK turns that 20 % into no submission.
    if (tirage < 70) {
        noter(QStringLiteral("tape « %1 » et Entrée").arg(texte));
        QTest::keyClick(cible_clavier(), Qt::Key_Return);
    } else if (tirage < 90 && soiree.bouton(ok)->isVisible()) {
        cliquer(soiree.bouton(ok), QStringLiteral("OK après « %1 »").arg(texte));
    } else {
        noter(QStringLiteral("tape « %1 » sans valider").arg(texte));
    }
}

// Le bon code, en capitales, un faux ou rien.
QString Singe::code_au_hasard(const QString& juste)
{
    // 55 % the right code, 15 % in capitals, 15 % a wrong one, 15 % empty.
    const int tirage = tirer(100);
    if (tirage < 55)
        return juste;
    if (tirage < 70)
        return juste.toUpper();
    if (tirage < 85)
        return juste.left(qMax(1, juste.size() - 1)) + QLatin1Char('x');
    return QString();
}

// Un nom de la réserve ou d'une case remplie, lâché sur une case, la réserve, le fond, ou annulé.
void Singe::glisser_au_hasard()
{
    QList<const QWidget*> reserve;
    QList<const QWidget*> cases_remplies;
    QList<const QWidget*> cases;
    for (const char* nom : etiquettes)
        if (soiree.label(nom)->isVisible())
            reserve.append(soiree.label(nom));
    for (int position = 1; position <= Jeu::nombre_cadres; ++position) {
        const auto* une_case = soiree.widget<Cadre_vote>(qPrintable(QStringLiteral("cadre_%1").arg(position)));
        if (!une_case->isVisible())
            continue;
        cases.append(une_case);
        if (une_case->get_index_accuse() != Jeu::aucun_accuse)
            cases_remplies.append(une_case);
    }
    // Starts from the reserve whenever no frame is filled, and otherwise 65 % of the time. With an
    // empty reserve it starts from a filled frame.
    const bool depuis_la_reserve = !reserve.isEmpty() && (cases_remplies.isEmpty() || chance(65));
    const QList<const QWidget*>& departs = depuis_la_reserve ? reserve : cases_remplies;
    if (departs.isEmpty() || cases.isEmpty()) {
        noter(QStringLiteral("ne trouve rien à glisser"));
        return;
    }
    const QWidget* depart = departs[tirer(departs.size())];
    const int tirage = tirer(100);
    // The default target is a random visible frame. It stays that way for draws of 70–79 when the
    // reserve is empty.
    QPoint arrivee = centre_dans(cases[tirer(cases.size())], &fenetre);
    QString destination = QStringLiteral("une case");
    if (tirage >= 70 && tirage < 80 && !reserve.isEmpty()) {
        arrivee = centre_dans(reserve[tirer(reserve.size())], &fenetre);
        destination = QStringLiteral("la réserve");
    } else if (tirage >= 80 && tirage < 90) {
        arrivee = centre_dans(soiree.label("label_demande_vote_2"), &fenetre);
        destination = QStringLiteral("le fond");
    }
    // Draws of 90 and above press Escape in mid-drag instead of dropping.
    const bool annuler = tirage >= 90;
    noter(QStringLiteral("glisse « %1 » de %2 vers %3")
              .arg(qobject_cast<const QLabel*>(depart)->text(), depuis_la_reserve ? QStringLiteral("la réserve")
                                                                                  : QStringLiteral("une case"),
                   annuler ? QStringLiteral("Échap") : destination));
    glisser(depart, arrivee, annuler);
}

// Un vrai glisser, mené par la souris sur la QWindow : l'appui ne rend la main
// qu'au lâcher, programmé avant lui.
void Singe::glisser(const QWidget* depart, const QPoint& arrivee, bool annuler)
{
    // Events go to the QWindow, because the drag is driven by real mouse input rather than
    // widget-level clicks.
    QWindow* fenetre_qt = fenetre.windowHandle();
    const QPoint prise = centre_dans(depart, &fenetre);
    // While true, agir plays nothing and verifier_tableau is skipped, because steps firing inside
    // the drag loop would find the table half-changed.
    glisser_en_cours = true;
    // Queued before the press, because the press starts a drag loop that only returns once it is
    // dropped or cancelled. The moves and the drop run inside that loop.
    QTimer::singleShot(0, this, [=] {
        QTest::mouseMove(fenetre_qt, (prise + arrivee) / 2);
        QTest::mouseMove(fenetre_qt, arrivee);
        if (annuler)
            QTest::keyClick(fenetre_qt, Qt::Key_Escape);
        else
            QTest::mouseRelease(fenetre_qt, Qt::LeftButton, Qt::NoModifier, arrivee);
    });
    QTest::mousePress(fenetre_qt, Qt::LeftButton, Qt::NoModifier, prise);
    // A drag cancelled with Escape got no release, so one is sent here to end the press.
    if (annuler)
        QTest::mouseRelease(fenetre_qt, Qt::LeftButton, Qt::NoModifier, arrivee);
    glisser_en_cours = false;
}

void Singe::verifier(const QString& moment)
{
    // After arret no checks run, so gestures that unwind waits add no defects.
    if (arret)
        return;
    // Defects added by this pass get the moment appended. Only new kinds are added, because
    // signaler drops repeats. The line already printed by signaler lacks the moment.
    const int avant = defauts.size();
    verifier_etat();
    verifier_page();
    verifier_tableau();
    verifier_avertissements();
    for (int i = avant; i < defauts.size(); ++i)
        defauts[i] += QStringLiteral("\n(constaté %1)").arg(moment);
}

// Le compte des écartés, le test de la phase finale et le numéro du vote.
void Singe::verifier_etat()
{
    // Recounts exclusions from the accused themselves and compares them with the window's own
    // counter.
    int ecartes = 0;
    for (const Accuse* accuse : fenetre.get_accuses())
        ecartes += accuse->get_ecarte() ? 1 : 0;
    if (fenetre.get_nombre_ecartes() != ecartes)
        signaler(QStringLiteral("nombre_ecartes vaut %1 pour %2 accusés écartés").arg(fenetre.get_nombre_ecartes()).arg(ecartes));
    // The final phase must hold exactly when all accused but one are excluded.
    if (fenetre.phase_finale() != (ecartes == Jeu::nombre_accuses - 1))
        signaler(QStringLiteral("phase_finale() vaut %1 avec %2 écartés").arg(fenetre.phase_finale()).arg(ecartes));
    const int numero = fenetre.get_numero_vote();
    // The highest vote number seen is remembered across steps, so any drop is caught even across
    // page changes.
    if (numero < plus_haut_numero_vote)
        signaler(QStringLiteral("le numéro du vote redescend de %1 à %2").arg(plus_haut_numero_vote).arg(numero));
    if (numero > Jeu::nombre_votes_ordinaires)
        signaler(QStringLiteral("numéro de vote %1 au-delà du dernier vote ordinaire").arg(numero));
    plus_haut_numero_vote = qMax(plus_haut_numero_vote, numero);
}

// La page affichée doit appartenir à l'état de la partie.
void Singe::verifier_page()
{
    const int page = soiree.page();
    const bool finale = fenetre.phase_finale();
    const QString ici = QStringLiteral("page « %1 »").arg(nom_de_page(page));
    // Once the test game is launched, the home page must not come back.
    if (partie_lancee && page == Page::accueil)
        signaler(ici + QStringLiteral(" après le lancement de la partie"));
    if (fin_vue && page != Page::fin && page != Page::revelation)
        signaler(ici + QStringLiteral(" après la page de fin"));
    // The speech page may show only before the first vote or in the final phase.
    if (page == Page::discours && fenetre.get_numero_vote() != 0 && !finale)
        signaler(ici + QStringLiteral(" pendant le vote %1").arg(fenetre.get_numero_vote()));
    if (page == Page::vote && finale)
        signaler(ici + QStringLiteral(" (bulletin ordinaire) pendant le vote final"));
    const QSet<int> pages_finales = {Page::vote_final, Page::resultat_final, Page::annonce_sauves,
                                     Page::arrivee_presentateur, Page::fin, Page::revelation};
    if (pages_finales.contains(page) && !finale)
        signaler(ici + QStringLiteral(" hors de la phase finale"));
    if (page == Page::intervote) {
        // The intervote title must name the current vote, or the final vote, or its countdown was
        // not started.
        const QString attendu = finale ? Texte::vote_final : Texte::vote_numero + QString::number(fenetre.get_numero_vote());
        const QString affiche = soiree.label("label_phase")->text();
        if (affiche != attendu)
            signaler(ici + QStringLiteral(" titrée « %1 » au lieu de « %2 » : aucun compte à rebours de ce vote n'est lancé")
                               .arg(affiche, attendu));
    }
    // The end page must come with exactly two saved accused.
    if (page == Page::fin) {
        int sauves = 0;
        for (const Accuse* accuse : fenetre.get_accuses())
            sauves += accuse->get_sauve() ? 1 : 0;
        if (sauves != 2)
            signaler(ici + QStringLiteral(" avec %1 sauvés").arg(sauves));
    }
}

// Pendant un bulletin final, chaque nom à classer est dans la réserve ou dans
// une seule case ; le votant et le premier sauvé ne sont nulle part.
void Singe::verifier_tableau()
{
    // Checked only on the final ballot, and not in mid-drag.
    if (soiree.page() != Page::vote_final || glisser_en_cours)
        return;
    const QString question = soiree.label("label_demande_vote_2")->text();
    const Accuse* votant = nullptr;
    // The voter is found by matching the question label against each name plus the final-vote
    // question suffix.
    for (const Accuse* accuse : fenetre.get_accuses())
        if (question == accuse->get_nom() + Texte::question_vote_final)
            votant = accuse;
    if (!votant) {
        signaler(QStringLiteral("bulletin final sans votant : « %1 »").arg(question));
        return;
    }
    const auto* huitieme = soiree.widget<Cadre_vote>("cadre_8");
    // The eighth frame is hidden exactly when the voter is excluded, since an excluded voter ranks
    // one fewer.
    if (huitieme->isHidden() != votant->get_ecarte())
        signaler(QStringLiteral("huitième case %1 pour le votant %2").arg(huitieme->isHidden() ? "cachée" : "montrée",
                                                                          votant->get_nom()));
    for (const Accuse* accuse : fenetre.get_accuses()) {
        // A name counts once for its visible reserve label, plus once for each frame holding its
        // index.
        int presences = soiree.label(etiquettes[accuse->get_index()])->isHidden() ? 0 : 1;
        for (int position = 1; position <= Jeu::nombre_cadres; ++position) {
            const auto* une_case = soiree.widget<Cadre_vote>(qPrintable(QStringLiteral("cadre_%1").arg(position)));
            if (une_case->get_index_accuse() == accuse->get_index())
                ++presences;
        }
        // Each excluded accused other than the voter must show exactly once. The voter and anyone
        // not excluded must show nowhere.
        const int attendu = accuse->get_ecarte() && accuse != votant ? 1 : 0;
        if (presences != attendu)
            signaler(QStringLiteral("tableau de %1 : %2 présent %3 fois au lieu de %4")
                         .arg(votant->get_nom(), accuse->get_nom()).arg(presences).arg(attendu));
    }
}

// Une boucle d'attente relancée pendant qu'elle tourne déjà : Qt le dit, et l'attente n'a pas lieu.
void Singe::verifier_avertissements()
{
    const QStringList& alertes = soiree.avertissements();
    // avertissements_lus remembers how far the list was read, so each warning is handled only
    // once.
    for (; avertissements_lus < alertes.size(); ++avertissements_lus) {
        const QString& alerte = alertes[avertissements_lus];
        if (alerte.contains(boucle_relancee))
            signaler(QStringLiteral("boucle d'attente relancée : ") + alerte);
        else if (!alerte.startsWith(greffon_minimal))
            autres_avertissements.append(alerte);
    }
}

void Singe::changement_de_page(int page)
{
    const int depuis = page_precedente;
    // Updated even after arret, so the source page stays right if checks resume.
    page_precedente = page;
    if (arret)
        return;
    noter(QStringLiteral("(le jeu passe de « %1 » à « %2 »)").arg(nom_de_page(depuis), nom_de_page(page)));
    // Example: going from the ballot straight to the end page is not in the table, so it is
    // flagged.
    if (!passages_permis().value(depuis).contains(page))
        signaler(QStringLiteral("passage interdit de la page « %1 » à la page « %2 »").arg(nom_de_page(depuis), nom_de_page(page)));
    const QSet<int> pages_du_vote = {Page::intervote, Page::vote, Page::vote_final};
    // Results reached from a voting page must find the countdown at zero.
    if (page == Page::resultats && pages_du_vote.contains(depuis)
        && fenetre.get_temps_restant_intervote() > 0)
        signaler(QStringLiteral("résultats affichés avec %1 s encore au compte à rebours")
                     .arg(fenetre.get_temps_restant_intervote()));
    // Set before the checks below, so verifier_page already holds the end page to its rule.
    if (page == Page::fin)
        fin_vue = true;
    verifier_etat();
    verifier_page();
    verifier_avertissements();
}

// Chaque sorte de défaut est notée une fois par partie (adresses et nombres mis
// à part) ; la partie continue, pour trouver les suivants.
void Singe::signaler(const QString& probleme)
{
    // Hex addresses and runs of digits become #, so "vaut 3 pour 4" and "vaut 5 pour 6" are one
    // kind.
    static const QRegularExpression variable(QStringLiteral("0x[0-9a-f]+|[0-9]+"));
    const QString sorte = QString(probleme).replace(variable, QStringLiteral("#"));
    // A kind seen before, or any defect once the cap is reached, is dropped, and play continues.
    if (sortes_de_defauts.contains(sorte) || sortes_de_defauts.size() >= defauts_max)
        return;
    sortes_de_defauts.append(sorte);
    const QString defaut = QStringLiteral("graine %1, étape %2 (%3 s de jeu), page « %4 », vote %5 : %6\nderniers gestes :\n  %7")
                         .arg(graine)
                         .arg(numero_etape)
                         .arg(soiree.maintenant(), 0, 'f', 1)
                         .arg(nom_de_page(soiree.page()))
                         .arg(fenetre.get_numero_vote())
                         .arg(probleme, journal.join(QStringLiteral("\n  ")));
    // Printed and flushed at once, so the message survives if the process dies later.
    std::printf("DÉFAUT %s\n", qPrintable(defaut));
    std::fflush(stdout);
    defauts.append(defaut);
}

// SINGE_BAVARD=1 affiche chaque geste au fil de la partie, pour suivre une graine rejouée.
void Singe::noter(const QString& geste)
{
    // The environment is read once per process, on the first note.
    static const bool bavard = qEnvironmentVariableIntValue("SINGE_BAVARD") != 0;
    // Each line carries the step number and game time, so a defect's journal can be matched to the
    // replay.
    journal.append(QStringLiteral("étape %1, %2 s : %3").arg(numero_etape).arg(soiree.maintenant(), 0, 'f', 1).arg(geste));
    if (bavard)
        std::printf("  %s\n", qPrintable(journal.last()));
    while (journal.size() > taille_journal)
        journal.removeFirst();
}

namespace {
// Les neuf colonnes d'une ligne du rapport, après sa légende.
QStringList colonnes(const QString& ligne)
{
    // Example: "Vote de X;;1" gives ["", "1"] after the legend is dropped, then padding up to
    // Jeu::nombre_accuses empty fields. Longer lines are cut to that size.
    QStringList champs = ligne.split(QLatin1Char(';'));
    champs.removeFirst();
    while (champs.size() < Jeu::nombre_accuses)
        champs.append(QString());
    return champs.mid(0, Jeu::nombre_accuses);
}

QString verifier_bloc_ordinaire(const QStringList& lignes, int numero)
{
    // Needs one "Vote de" line per accused and exactly one total line, or the block is rejected
    // before any counting.
    const QStringList votes = lignes.filter(QRegularExpression(QStringLiteral("^Vote de ")));
    const QStringList totaux = lignes.filter(QRegularExpression(QStringLiteral("^Total votes contre :")));
    if (votes.size() != Jeu::nombre_accuses || totaux.size() != 1)
        return QStringLiteral("vote %1 : %2 bulletins et %3 totaux").arg(numero).arg(votes.size()).arg(totaux.size());
    QVector<int> comptes(Jeu::nombre_accuses, 0);
    for (const QString& ligne : votes) {
        const QStringList champs = colonnes(ligne);
        // A ballot must hold exactly one "1", with every other column empty.
        if (champs.count(QStringLiteral("1")) != 1 || champs.count(QString()) != Jeu::nombre_accuses - 1)
            return QStringLiteral("vote %1 : bulletin « %2 » sans une seule voix").arg(numero).arg(ligne);
        // The column of the "1" is the target of that ballot's vote.
        ++comptes[champs.indexOf(QStringLiteral("1"))];
    }
    const QStringList champs = colonnes(totaux.first());
    int somme = 0;
    for (int i = 0; i < Jeu::nombre_accuses; ++i) {
        somme += champs[i].toInt();
        // Each total column must equal the ballots counted against that accused.
        if (champs[i].toInt() != comptes[i])
            return QStringLiteral("vote %1 : « %2 » ne compte pas les bulletins").arg(numero).arg(totaux.first());
    }
    // Every accused casts exactly one vote, so the totals must add up to the number of accused.
    if (somme != Jeu::nombre_accuses)
        return QStringLiteral("vote %1 : %2 voix au lieu de 9 (« %3 »)").arg(numero).arg(somme).arg(totaux.first());
    // An empty string means the block passed.
    return {};
}

// Un votant sans bulletin porte 15 dans sa colonne ; sinon il donne chaque place
// de 1 à 8 (premier sauvé) ou à 7 (écarté), une fois, à d'autres que lui et le premier sauvé.
QString verifier_ligne_finale(const QString& ligne, const Accuse* votant, int premier_sauve)
{
    const QStringList champs = colonnes(ligne);
    QList<int> places;
    for (int i = 0; i < Jeu::nombre_accuses; ++i) {
        if (champs[i].isEmpty())
            continue;
        // An abstention is accepted only as the penalty in the voter's own column, with every
        // other column empty. A filled column before it makes places non-empty, and the voter's
        // column is then rejected.
        if (champs[i].toInt() == Jeu::penalite_abstention_finale && i == votant->get_index() && places.isEmpty()
            && champs.count(QString()) == Jeu::nombre_accuses - 1)
            return {};
        if (i == votant->get_index() || i == premier_sauve)
            return QStringLiteral("vote final : « %1 » place le votant ou le premier sauvé").arg(ligne);
        places.append(champs[i].toInt());
    }
    // Sorted places must read 1, 2, 3… with no gap. Example: [1,2,2,4,…] fails at the third entry,
    // which should be 3.
    std::sort(places.begin(), places.end());
    // An excluded voter gives one place fewer than a saved one.
    const int nombre = votant->get_ecarte() ? Jeu::nombre_cadres - 1 : Jeu::nombre_cadres;
    for (int place = 0; place < places.size(); ++place)
        if (places[place] != place + 1)
            return QStringLiteral("vote final : « %1 » ne donne pas chaque place une fois").arg(ligne);
    if (places.size() != nombre)
        return QStringLiteral("vote final : « %1 » donne %2 places au lieu de %3").arg(ligne).arg(places.size()).arg(nombre);
    return {};
}

QString verifier_bloc_final(const QStringList& lignes, const QList<Accuse*>& accuses)
{
    const QStringList votes = lignes.filter(QRegularExpression(QStringLiteral("^Vote de ")));
    const QStringList totaux = lignes.filter(QRegularExpression(QStringLiteral("^Total votes pour :")));
    if (votes.size() != Jeu::nombre_accuses || totaux.size() != 1)
        return QStringLiteral("vote final : %1 bulletins et %2 totaux").arg(votes.size()).arg(totaux.size());
    int premier_sauve = Jeu::aucun_accuse;
    // Only one accused is still not excluded at the final vote. That one is taken as the first
    // saved.
    for (const Accuse* accuse : accuses)
        if (!accuse->get_ecarte())
            premier_sauve = accuse->get_index();
    QVector<int> sommes(Jeu::nombre_accuses, 0);
    // Each "Vote de" line is matched with the accused at the same position, so the report must
    // list voters in index order.
    for (int v = 0; v < Jeu::nombre_accuses; ++v) {
        const QString probleme = verifier_ligne_finale(votes[v], accuses[v], premier_sauve);
        if (!probleme.isEmpty())
            return probleme;
        const QStringList champs = colonnes(votes[v]);
        for (int i = 0; i < Jeu::nombre_accuses; ++i)
            sommes[i] += champs[i].toInt();
    }
    const QStringList champs = colonnes(totaux.first());
    // Each total column must be the sum of that column over all ballots, places and penalties
    // alike.
    for (int i = 0; i < Jeu::nombre_accuses; ++i)
        if (champs[i].toInt() != sommes[i])
            return QStringLiteral("vote final : « %1 » n'est pas la somme des places et des pénalités").arg(totaux.first());
    return {};
}
}

// Rebuilds the report text from the current game state, without reading any file, and checks each
// block. An empty result means every check passed.
QString Singe::verifier_rapport() const
{
    const QStringList lignes =
        Rapport::texte(fenetre.get_accuses(), fenetre.get_numero_vote(), QDate::currentDate()).split(QLatin1Char('\n'));
    QStringList problemes;
    // Ordinary votes are checked from 1 up to the current vote number. The final block is always
    // checked too.
    for (int numero = 1; numero <= fenetre.get_numero_vote(); ++numero) {
        const QString probleme =
            verifier_bloc_ordinaire(Soiree::bloc_du_rapport(lignes, QStringLiteral("********** Vote %1 **********").arg(numero)), numero);
        if (!probleme.isEmpty())
            problemes.append(probleme);
    }
    const QString probleme =
        verifier_bloc_final(Soiree::bloc_du_rapport(lignes, QStringLiteral("********** Vote final **********")), fenetre.get_accuses());
    if (!probleme.isEmpty())
        problemes.append(probleme);
    return problemes.join(QLatin1Char('\n'));
}
