/*
 * Drives a MainWindow under QtTest as a test fixture. The constructor installs a message handler,
 * shows the window either directly or through an Ecran, and starts a precise timer probe whose
 * ticks record when the event loop actually ran. Messages in category le_sordane.sons become
 * Annonce records holding the current page and result labels. Other non-debug messages become
 * alerts unless they are known noise. Page changes are timestamped, and the countdown is read
 * after each switch to page 1. Helpers simulate clicks and typed codes through delayed single-shot
 * timers, and query functions read these records afterwards.
 */
#include "soiree.h"

#include "ecran.h"
#include "fenetre_options.h"
#include "garde_messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QtTest>

// noter_annonce reaches the fixture only through this pointer, which the constructor sets before
// installing the handler and the destructor clears after restoring the previous one.
Soiree* Soiree::courante = nullptr;

Soiree::Soiree(Presentation presentation)
{
    QStandardPaths::setTestModeEnabled(true);
    QLoggingCategory::setFilterRules(QStringLiteral("le_sordane.sons.debug=true"));
    courante = this;
    // The previous handler is kept so that noter_annonce can forward messages to it and the
    // destructor can reinstall it.
    gestionnaire_precedent = qInstallMessageHandler(&Soiree::noter_annonce);
    principale = new MainWindow;
    if (presentation == Presentation::plein_ecran) {
        // In full-screen mode the window is shown through an Ecran, and point_a_l_ecran then maps
        // coordinates through its graphics scene.
        salle = std::make_unique<Ecran>(*principale);
        salle->afficher_plein_ecran();
    } else {
        principale->show();
    }
    principale->initialiser_affichage();
    horloge.start();
    sonde.setTimerType(Qt::PreciseTimer);
    sonde.setInterval(intervalle_sonde_ms);
    // Each tick appends the current time, so a gap longer than intervalle_sonde_ms shows how long
    // the loop was held; retard_max reads these gaps.
    QObject::connect(&sonde, &QTimer::timeout, [this] { passages_sonde.append(maintenant()); });
    sonde.start();
    // Le compte à rebours démarre juste après le changement de page : on le lit
    // au tour de boucle suivant, avant sa première seconde.
    QObject::connect(widget<QStackedWidget>("stackedWidget"), &QStackedWidget::currentChanged, principale,
                     [this](int page) {
                         pages.append({maintenant(), page});
                         if (page == 1)
                             QTimer::singleShot(0, principale, [this] {
                                 departs.append(principale->get_temps_restant_intervote());
                             });
                     });
}

Soiree::~Soiree()
{
    // The Ecran is built on a reference to principale, so it is released before the window is
    // deleted.
    salle.reset();
    delete principale;
    qInstallMessageHandler(gestionnaire_precedent);
    courante = nullptr;
}

void Soiree::noter_annonce(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    Soiree* soiree = courante;
    // Sound announcements are recorded and then returned from, so they are never forwarded to the
    // previous handler.
    if (qstrcmp(contexte.category, "le_sordane.sons") == 0) {
        const QLabel* presentation = soiree->label("label_presentation_resultats");
        const QLabel* resultat = soiree->label("label_resultats");
        // section('/', -1) keeps only the text after the last slash, so "sons/fin.wav" is stored
        // as "fin.wav".
        soiree->journal.append({message.section(QLatin1Char('/'), -1), soiree->maintenant(), soiree->page(),
                                presentation->text(), resultat->text(), resultat->isVisible()});
        return;
    }
    // Le bruit de l'environnement (pas de serveur de son...) n'est pas un avertissement du jeu.
    if (type != QtDebugMsg && !GardeMessages::est_un_bruit_connu(message))
        soiree->alertes.append(message);
    soiree->gestionnaire_precedent(type, contexte, message);
}

QPushButton* Soiree::bouton_candidat(int index) const
{
    static const char* const noms[] = {"bouton_cafard", "bouton_chacal", "bouton_chien",
                                       "bouton_cochon", "bouton_hyene", "bouton_rat",
                                       "bouton_requin", "bouton_serpent", "bouton_vautour"};
    // index must lie in 0..8, since nothing checks it against the nine names.
    return bouton(noms[index]);
}

QRect Soiree::a_l_ecran(const QWidget* widget) const
{
    // QRect with two points treats the bottom-right corner as inclusive, hence the -1: a 100×50
    // widget at (10,20) gives the corners (10,20) and (109,69).
    return QRect(point_a_l_ecran(widget, QPoint(0, 0)),
                 point_a_l_ecran(widget, QPoint(widget->width(), widget->height())) - QPoint(1, 1));
}

QPoint Soiree::point_a_l_ecran(const QWidget* widget, const QPoint& point) const
{
    if (!salle)
        return widget->mapToGlobal(point);
    const QWidget* haut = widget->window();
    // The point goes from the widget into its top-level window, then through the proxy into scene
    // coordinates, then into view and global coordinates.
    const QPointF dans_scene = haut->graphicsProxyWidget()->mapToScene(widget->mapTo(haut, point));
    return salle->viewport()->mapToGlobal(salle->mapFromScene(dans_scene));
}

int Soiree::page() const
{
    return widget<QStackedWidget>("stackedWidget")->currentIndex();
}

int Soiree::sous_page() const
{
    return widget<QStackedWidget>("stackedWidget_intervote")->currentIndex();
}

QList<Annonce> Soiree::annonces_depuis(double instant) const
{
    QList<Annonce> resultat;
    for (const Annonce& annonce : journal)
        if (annonce.instant >= instant)
            resultat.append(annonce);
    return resultat;
}

QStringList Soiree::noms_des_sons_depuis(double instant) const
{
    QStringList noms;
    for (const Annonce& annonce : annonces_depuis(instant))
        noms.append(annonce.son);
    return noms;
}

void Soiree::ouvrir_code()
{
    QTest::mouseClick(bouton("bouton_voter"), Qt::LeftButton);
}

void Soiree::taper_chemin(QFileDialog* dialogue, const QString& chemin)
{
    auto* champ = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    champ->setText(chemin);
    QTest::keyClick(champ, Qt::Key_Return);
}

void Soiree::taper_code(const QString& code)
{
    auto* champ = widget<QLineEdit>("ligne_code");
    QTest::keyClicks(champ, code);
    QTest::keyClick(champ, Qt::Key_Return);
}

void Soiree::voter(const QString& code, int cible, int delai_ms)
{
    ouvrir_code();
    // The click is scheduled before the code is typed, so it fires delai_ms later from the event
    // loop, after taper_code has pressed Return.
    QTimer::singleShot(delai_ms, principale, [this, cible] {
        QTest::mouseClick(bouton_candidat(cible), Qt::LeftButton);
    });
    taper_code(code);
}

void Soiree::reporter(const QString& code, int delai_ms)
{
    ouvrir_code();
    QTimer::singleShot(delai_ms, principale, [this] {
        QTest::mouseClick(bouton("bouton_reporter_vote"), Qt::LeftButton);
    });
    taper_code(code);
}

QString Soiree::message_apres(const QString& code)
{
    QString message;
    ouvrir_code();
    QTimer::singleShot(1000, principale, [this, &message] {
        // The message stays empty unless sub-page 5 is showing when the timer fires.
        if (sous_page() == 5)
            message = label("label_remerciement")->text();
    });
    taper_code(code);
    return message;
}

double Soiree::retard_max(double debut, double fin) const
{
    // Entre deux passages de la sonde, la boucle a été retenue de ce qui dépasse
    // l'intervalle. Ce retard compte pour un écart qui chevauche cette période, à
    // la marge près : la sonde qui le note peut passer bien après l'événement
    // retardé, si le test lui-même ne rend pas la main. La période qui court
    // encore compte aussi.
    double retard = 0;
    double precedent = 0;
    const auto compter = [&](double passage) {
        // Suppose the interval were 10 ms: ticks at 1.00 s and 1.25 s give a delay of 0.24 s
        // whenever that gap overlaps [debut, fin] widened by marge_sonde_s.
        if (precedent <= fin + marge_sonde_s && passage >= debut - marge_sonde_s)
            retard = qMax(retard, passage - precedent - intervalle_sonde_ms / 1000.0);
        precedent = passage;
    };
    for (double passage : passages_sonde)
        compter(passage);
    // The current time counts as a final tick, so a stall that is still running is measured too.
    compter(maintenant());
    return retard;
}

double Soiree::instant_page(int page_cherchee, double depuis) const
{
    for (const auto& passage : pages)
        if (passage.first >= depuis && passage.second == page_cherchee)
            return passage.first;
    // The first recorded change at or after depuis wins; the function returns -1 when none
    // matches.
    return -1;
}

bool Soiree::attendre_page(int page_attendue, int limite_ms)
{
    const bool atteinte = attendre([&] { return page() == page_attendue; }, limite_ms);
    // Laisse passer la lecture du départ du compte à rebours, prévue juste après le changement de page.
    QCoreApplication::processEvents();
    return atteinte;
}

void Soiree::choisir_options(QMessageBox* boite)
{
    // Every button whose text is exactly "Options" is clicked.
    for (QAbstractButton* bouton : boite->buttons())
        if (bouton->text() == QLatin1String("Options"))
            bouton->click();
}

void Soiree::repondre_par_les_options(QTimer& reponse, const std::function<void(Fenetre_options*)>& action)
{
    reponse.setInterval(intervalle_verification_ms);
    // On each poll, message boxes are answered with Options until a Fenetre_options becomes modal.
    // The timer is then stopped before action, so action runs once. The caller starts the timer
    // and must keep it alive while it runs.
    QObject::connect(&reponse, &QTimer::timeout, [&reponse, action] {
        QWidget* modale = QApplication::activeModalWidget();
        if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
            choisir_options(boite);
        } else if (auto* options = qobject_cast<Fenetre_options*>(modale)) {
            reponse.stop();
            action(options);
        }
    });
}

QStringList Soiree::bloc_du_rapport(const QStringList& lignes, const QString& titre)
{
    const int debut = lignes.indexOf(titre);
    if (debut < 0)
        return {};
    int fin = debut + 1;
    // The block runs from the title to the line before the next line that begins with ten
    // asterisks, or to the end of the list. For example, ["A","x","**********","B"] with titre "A"
    // gives ["A","x"].
    while (fin < lignes.size() && !lignes[fin].startsWith(QLatin1String("**********")))
        ++fin;
    return lignes.mid(debut, fin - debut);
}

void Soiree::oublier_journal()
{
    const QDir dossier = QFileInfo(principale->get_chemin_sauvegarde()).dir();
    // Removes the journal file kept in the same folder as the save file.
    QFile::remove(dossier.filePath(QLatin1String(Fichier::journal)));
}
