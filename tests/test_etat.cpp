// L'état d'une partie neuve, la fiche d'un accusé et le passage en phase finale :
// tout ce que le reste du jeu suppose vrai avant le premier vote.
#include "accuse.h"
#include "cadre_vote.h"
#include "constantes.h"
#include "garde_messages.h"
#include "mainwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QtTest>

class TestEtat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void partie_neuve();
    void ecran_d_accueil_pret();
    void fond_anime_annonce_ce_qui_change();
    void roster_et_codes();
    void nom_des_sons_sans_accent_data();
    void nom_des_sons_sans_accent();
    void numeros_d_ecartement();
    void classement_d_un_ecarte();
    void phase_finale_et_boutons();
};

// QtTest calls this once before any test; test mode points QStandardPaths at test-only locations,
// so the save path checked below stays out of the user's real data.
void TestEtat::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// A freshly built window has vote 0, no one set aside, no final phase and default timers. Nine
// per-vote durations come first, then a separate final-vote duration and 30 seconds left on the
// current vote.
void TestEtat::partie_neuve()
{
    MainWindow fenetre;
    QCOMPARE(fenetre.get_numero_vote(), 0);
    QCOMPARE(fenetre.get_nombre_ecartes(), 0);
    QVERIFY(!fenetre.phase_finale());
    QCOMPARE(fenetre.get_temps_votes(), (QList<int>{1500, 1200, 1200, 900, 900, 600, 600, 600, 600}));
    QCOMPARE(fenetre.get_temps_vote_final(), 1200);
    QCOMPARE(fenetre.get_temps_restant_intervote(), 0);
    QCOMPARE(fenetre.get_temps_restant_vote(), 30);
    QCOMPARE(fenetre.get_etat_seconde_chance(), 0);
    QVERIFY(fenetre.get_chemin_sauvegarde().endsWith(QStringLiteral("/sauvegarde.txt")));
    // The save file need not exist yet, but its folder must already be there.
    QVERIFY(QFileInfo(fenetre.get_chemin_sauvegarde()).dir().exists());

    auto* combo = fenetre.findChild<QComboBox*>(QStringLiteral("comboBox_code_seconde_chance"));
    // Ten entries: a placeholder with no data at index 0, then one per accused.
    QCOMPARE(combo->count(), 10);
    QVERIFY(!combo->itemData(0).isValid());
    QCOMPARE(combo->itemText(5), QStringLiteral("Hyène"));
    // The data is the roster index, offset by one from the combo row because of the placeholder:
    // row 5 shows "Hyène", which is accused index 4 in roster_et_codes.
    QCOMPARE(combo->itemData(5).toInt(), 4);
}

// Classement final caché mais à sa place ; les cases acceptent les dépôts une fois
// la fenêtre affichée ; l'accueil est sur "Bouton_vote" ; le fond animé est chargé.
void TestEtat::ecran_d_accueil_pret()
{
    MainWindow fenetre;
    // The window is shown before the display is initialised, matching the comment above that drops
    // are accepted only once the window is visible.
    fenetre.show();
    fenetre.initialiser_affichage();
    QCOMPARE(fenetre.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), 0);
    QCOMPARE(fenetre.findChild<QStackedWidget*>(QStringLiteral("stackedWidget_intervote"))->currentIndex(), 0);
    for (int place = 1; place <= 8; ++place) {
        auto* label = fenetre.findChild<QLabel*>(QStringLiteral("label_classement_%1").arg(place));
        QVERIFY(label->isHidden());
        // Keeping size while hidden means that revealing a rank later does not shift the layout.
        QVERIFY(label->sizePolicy().retainSizeWhenHidden());
        QVERIFY(fenetre.findChild<Cadre_vote*>(QStringLiteral("cadre_%1").arg(place))->acceptDrops());
    }
    QVERIFY(fenetre.acceptDrops());
    QVERIFY(fenetre.findChild<QLabel*>(QStringLiteral("label_rat_deplacable"))->sizePolicy().retainSizeWhenHidden());
    QCOMPARE(fenetre.findChild<QLabel*>(QStringLiteral("label_rat_deplacable"))->property("type").toString(),
             QStringLiteral("deplacable"));
    QCOMPARE(fenetre.findChild<QPushButton*>(QStringLiteral("bouton_rat"))->property("style").toString(),
             QStringLiteral("boutonvote"));
    QCOMPARE(fenetre.findChild<QPushButton*>(QStringLiteral("Bouton_annuler_8"))->property("style").toString(),
             QStringLiteral("boutonok"));
    QVERIFY(!fenetre.findChild<QLabel*>(QStringLiteral("label_image"))->pixmap(Qt::ReturnByValue).isNull());
}

namespace {
// Une image, la zone donnée effacée.
QImage sans_la_zone(const QPixmap& pixmap, const QRegion& zone)
{
    // ARGB32 gives every pixel an alpha channel, so the erased zone can really become transparent.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QPainter peintre(&image);
    peintre.setClipRegion(zone);
    // Source mode writes the transparent colour as is; the default SourceOver would blend a
    // transparent fill and leave the pixels unchanged.
    peintre.setCompositionMode(QPainter::CompositionMode_Source);
    peintre.fillRect(image.rect(), Qt::transparent);
    // Two images returned by this function are equal exactly when the originals match everywhere
    // outside the zone.
    return image;
}

int aire(const QRegion& zone)
{
    int pixels = 0;
    // QRegion iterates over non-overlapping rectangles, so summing their areas gives the exact
    // pixel count without counting anything twice.
    for (const QRect& rectangle : zone)
        pixels += rectangle.width() * rectangle.height();
    return pixels;
}
}

// D'une image du fond animé à la suivante, tout le cycle et un tour de plus,
// la zone annoncée à l'écran couvre tout ce qui change : hors d'elle, les deux
// images ont les mêmes pixels. Elle n'en couvre qu'une partie. Si le label ne
// montre pas l'image précédente du cycle, rien n'est annoncé : il sera repeint
// tout entier.
void TestEtat::fond_anime_annonce_ce_qui_change()
{
    MainWindow fenetre;
    // The stack is put on the discours page before any frame is driven.
    fenetre.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->setCurrentIndex(Page::discours);
    auto* image = fenetre.findChild<QLabel*>(QStringLiteral("label_image"));
    QSignalSpy annonces(&fenetre, &MainWindow::zone_changee);
    const int pixels_de_l_image = image->width() * image->height();
    // Running one step past the cycle length also checks the wrap from the last frame back to the
    // first.
    for (int n = 1; n <= Jeu::nombre_images_attente + 1; ++n) {
        const QPixmap avant = image->pixmap(Qt::ReturnByValue);
        // The slot is reached by name through the meta-object; invokeMethod returns false if no
        // such method exists, which fails the test.
        QVERIFY(QMetaObject::invokeMethod(&fenetre, "changement_image_attente"));
        // Exactly one announcement per frame, naming the image label and carrying the changed
        // region.
        QCOMPARE(annonces.size(), n);
        QCOMPARE(annonces.last().at(0).value<QWidget*>(), image);
        const QRegion zone = annonces.last().at(1).value<QRegion>();
        // A different cache key shows the label received a new pixmap, not the same one again.
        QVERIFY(image->pixmap(Qt::ReturnByValue).cacheKey() != avant.cacheKey());
        // The region must be non-empty and smaller than half the label; on failure the measured
        // area is printed.
        QVERIFY2(aire(zone) > 0 && aire(zone) < pixels_de_l_image / 2, qPrintable(QString::number(aire(zone))));
        QCOMPARE(sans_la_zone(image->pixmap(Qt::ReturnByValue), zone), sans_la_zone(avant, zone));
    }

    QPixmap etrangere(image->size());
    etrangere.fill(Qt::red);
    // A red pixmap that is not part of the cycle stands in as the previous frame.
    image->setPixmap(etrangere);
    QVERIFY(QMetaObject::invokeMethod(&fenetre, "changement_image_attente"));
    // The count stays at the loop's total, so this step sends no announcement, yet the next line
    // shows the label still got a new frame.
    QCOMPARE(annonces.size(), Jeu::nombre_images_attente + 1);
    QVERIFY(image->pixmap(Qt::ReturnByValue).cacheKey() != etrangere.cacheKey());
}

void TestEtat::roster_et_codes()
{
    MainWindow fenetre;
    // Names and codes are listed in roster order; position i is the index each accused must
    // report.
    const QStringList noms = {"Cafard", "Chacal", "Chien", "Cochon", "Hyène", "Rat", "Requin", "Serpent", "Vautour"};
    const QStringList codes = {"galopin58", "cerise73", "mirabel26", "capucines82", "noyaux19",
                               "lavandes64", "primevere35", "olive90", "pavots27"};
    QCOMPARE(fenetre.get_accuses().size(), 9);
    for (int i = 0; i < 9; ++i) {
        const Accuse* accuse = fenetre.get_accuses()[i];
        QCOMPARE(accuse->get_index(), i);
        QCOMPARE(accuse->get_nom(), noms[i]);
        QCOMPARE(accuse->get_code(), codes[i]);
        QVERIFY(!accuse->get_ecarte() && !accuse->get_sauve() && !accuse->get_a_vote());
    }
}

// Each row gives a display name and the expected plain-ASCII, lowercase sound file name; the last
// row checks four different accented e's, each folding to "e".
void TestEtat::nom_des_sons_sans_accent_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("fichier");
    QTest::newRow("accent grave") << "Hyène" << "hyene";
    QTest::newRow("sans accent") << "Vautour" << "vautour";
    QTest::newRow("autres e accentués") << "éèëê" << "eeee";
}

void TestEtat::nom_des_sons_sans_accent()
{
    QFETCH(QString, nom);
    QFETCH(QString, fichier);
    QCOMPARE(Accuse::nom_replie(nom), fichier);
}

// Écarté au vote 3, réhabilité au 5, écarté de nouveau au 7 : les deux numéros restent.
void TestEtat::numeros_d_ecartement()
{
    Accuse accuse(QStringLiteral("Rat"), 5, QStringLiteral("lavandes64"));
    // Trace: set aside at vote 3, which is recorded as the first vote; rehabilitation at 5 keeps
    // that 3 and leaves the second vote at 0; setting aside again at 7 fills only the second vote.
    accuse.set_ecarte(true, 3);
    QCOMPARE(accuse.get_vote_ecartement(), 3);
    accuse.set_ecarte(false, 5);
    QVERIFY(!accuse.get_ecarte());
    QCOMPARE(accuse.get_vote_ecartement(), 3);
    QCOMPARE(accuse.get_vote_second_ecartement(), 0);
    accuse.set_ecarte(true, 7);
    QCOMPARE(accuse.get_vote_ecartement(), 3);
    QCOMPARE(accuse.get_vote_second_ecartement(), 7);
}

// Un écarté ne classe que dans sept cases : la huitième entrée ne lui est pas copiée.
void TestEtat::classement_d_un_ecarte()
{
    Accuse ecarte(QStringLiteral("Chien"), 2, QStringLiteral("mirabel26"));
    ecarte.set_ecarte(true, 1);
    // Eight values are given, but a set-aside accused keeps only seven: index 6 receives 1 and
    // index 7 stays 0.
    ecarte.set_classement_donne({5, 0, 8, 3, 4, 7, 1, 6});
    QCOMPARE(ecarte.get_classement_donne(6), 1);
    QCOMPARE(ecarte.get_classement_donne(7), 0);
    // With a one-value list, index 0 becomes 2 and index 1 reads 0.
    ecarte.set_classement_donne({2});
    QCOMPARE(ecarte.get_classement_donne(0), 2);
    QCOMPARE(ecarte.get_classement_donne(1), 0);

    Accuse en_jeu(QStringLiteral("Rat"), 5, QStringLiteral("lavandes64"));
    // An accused still in play keeps all eight entries, so index 7 receives 8.
    en_jeu.set_classement_donne({0, 1, 2, 3, 4, 6, 7, 8});
    QCOMPARE(en_jeu.get_classement_donne(7), 8);
}

// Huit écartés : phase finale ; une réhabilitation la défait ; le bouton suit l'état.
void TestEtat::phase_finale_et_boutons()
{
    MainWindow fenetre;
    // Accused 0 to 7 are set aside at votes 1 to 8; Requin, index 6, is therefore set aside at
    // vote 7.
    for (int i = 0; i < 8; ++i)
        fenetre.ecarter_accuse(fenetre.get_accuses()[i], i + 1);
    QCOMPARE(fenetre.get_nombre_ecartes(), 8);
    QVERIFY(fenetre.phase_finale());
    auto* bouton_requin = fenetre.findChild<QPushButton*>(QStringLiteral("bouton_requin"));
    // Requin's button is disabled while he is set aside; Vautour, index 8, is the only one left in
    // play and keeps his button enabled.
    QVERIFY(!bouton_requin->isEnabled());
    QVERIFY(fenetre.findChild<QPushButton*>(QStringLiteral("bouton_vautour"))->isEnabled());

    // Rehabilitating at vote 9 brings the count down to seven, so the final phase ends and
    // Requin's button is enabled again. His recorded first vote stays at 7.
    fenetre.rehabiliter_accuse(fenetre.get_accuses()[6], 9);
    QVERIFY(!fenetre.phase_finale());
    QVERIFY(bouton_requin->isEnabled());
    QCOMPARE(fenetre.get_accuses()[6]->get_vote_ecartement(), 7);
}

TEST_SORDANE_MAIN(TestEtat)
#include "test_etat.moc"
