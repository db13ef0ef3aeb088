// Sur tout écran, la salle voit l'image conçue pour 1920×1080 à l'échelle de l'écran, diapositives de la soirée revécue comprises : chaque widget visible y tient, aucun texte n'est coupé, les titres grandissent ou rapetissent avec l'écran, le fond couvre l'écran entier, les sous-titres ne couvrent rien, l'image suit l'écran qui change, et le glisser-déposer du tableau aboutit, l'image du nom glissé à l'échelle de l'écran.
#include "partie_courte.h"
#include "soiree.h"

#include "accuse.h"
#include "constantes.h"
#include "demarrage.h"
#include "diapositives.h"
#include "ecran.h"
#include "fenetre_options.h"
#include "sous_titres.h"
#include "textes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QDrag>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QWindow>
#include <QStyleOptionButton>
#include <QtTest>

#include <cmath>

namespace {
using namespace PartieCourte;

// Écart admis entre la hauteur d'un titre à l'écran et s fois sa hauteur à
// 1920×1080 : 5 %, ou pour les petits titres des petits écrans une ligne de
// pixels à chaque bord du texte, que l'anticrénelage allume ou non.
constexpr double ecart_titre_admis = 0.05;
constexpr double lignes_des_bords = 2.0;
// Un texte clair du jeu (#e0e5ec) : ses trois composantes dépassent ce seuil, pas le fond.
constexpr int seuil_encre = 0xa0;
constexpr int delai_image_ms = 800;
// Tours de la boucle d'événements qui mènent un repeint du jeu jusqu'à l'écran,
// avec de la marge.
constexpr int tours_jusqu_a_l_ecran = 10;
// Écart admis par composante entre l'écran et le fond étiré hors de la vue,
// moyennés sur un carré de pixels : les deux lissages diffèrent d'un pixel.
constexpr int ecart_fond_admis = 12;
constexpr int rayon_moyenne = 4;

// Points du fond loin de tout widget de l'accueil, en fractions de l'écran :
// les colonnes, les angles et le milieu des bords.
const QVector<QPointF> points_du_fond{{0.06, 0.3}, {0.94, 0.3}, {0.06, 0.6}, {0.94, 0.6}, {0.02, 0.02},
                                      {0.98, 0.02}, {0.02, 0.98}, {0.98, 0.98}, {0.5, 0.99}, {0.5, 0.01}};

QRgb moyenne(const QImage& image, const QPoint& centre)
{
    int rouge = 0, vert = 0, bleu = 0, nombre = 0;
    const QRect carre = QRect(centre - QPoint(rayon_moyenne, rayon_moyenne), centre + QPoint(rayon_moyenne, rayon_moyenne))
        & image.rect();
    for (int y = carre.top(); y <= carre.bottom(); ++y)
        for (int x = carre.left(); x <= carre.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            rouge += qRed(pixel);
            vert += qGreen(pixel);
            bleu += qBlue(pixel);
            ++nombre;
        }
    return qRgb(rouge / nombre, vert / nombre, bleu / nombre);
}

bool proches(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= ecart_fond_admis && qAbs(qGreen(a) - qGreen(b)) <= ecart_fond_admis
        && qAbs(qBlue(a) - qBlue(b)) <= ecart_fond_admis;
}

// Écart moyen par composante entre deux images de même taille, sur les pixels
// opaques de la référence : ailleurs, le fond de l'écran se mêle à l'image.
double ecart_moyen(const QImage& vue, const QImage& reference)
{
    qint64 somme = 0, nombre = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb attendu = reference.pixel(x, y);
            if (qAlpha(attendu) != 0xff)
                continue;
            const QRgb pixel = vue.pixel(x, y);
            somme += qAbs(qRed(pixel) - qRed(attendu)) + qAbs(qGreen(pixel) - qGreen(attendu))
                + qAbs(qBlue(pixel) - qBlue(attendu));
            nombre += 3;
        }
    return nombre ? double(somme) / nombre : -1;
}

bool est_encre(QRgb pixel)
{
    return qAlpha(pixel) > 0 && qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel))) >= seuil_encre;
}

// Un widget qui change est à repeindre tout entier pour Qt, qui le dit à
// l'écran : qu'un seul de ses pixels soit dans un repeint suffit à le guetter.
QRect pixel_en_haut_a_gauche(const QRect& zone)
{
    return QRect(zone.topLeft(), QSize(1, 1));
}

// Ce qu'un widget a repeint.
class Repeints : public QObject
{
public:
    explicit Repeints(QWidget* widget) { widget->installEventFilter(this); }
    QRegion zone;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            zone += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// Les pixels où deux images de même taille diffèrent, et le premier d'entre eux.
QString pixels_differents(const QImage& a, const QImage& b)
{
    int nombre = 0;
    QPoint premier;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && nombre++ == 0)
                premier = QPoint(x, y);
    return nombre == 0 ? QString() : QStringLiteral("%1 pixels différents, le premier en (%2, %3)").arg(nombre).arg(premier.x()).arg(premier.y());
}

// Nombre de lignes de pixels de la zone qui portent du texte.
int hauteur_encre(const QImage& image, const QRect& zone)
{
    int lignes = 0;
    const QRect dedans = zone & image.rect();
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x <= dedans.right(); ++x)
            if (est_encre(image.pixel(x, y))) {
                ++lignes;
                break;
            }
    return lignes;
}

class TestEcran : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void la_fenetre_prend_l_ecran();
    void le_fond_couvre_l_ecran();
    void image_d_un_widget();
    void image_animee_a_l_ecran();
    void image_animee_repeinte_en_partie();
    void seule_la_zone_annoncee_est_repeinte();
    void fenetre_fille_sur_l_image_animee();
    void soiree_a_l_ecran();
    void options_et_boite_quitter();
    void suit_l_ecran_qui_change();
    void sous_titres_a_l_ecran();
    void glisser_sur_le_tableau_data();
    void glisser_sur_le_tableau();

private:
    MainWindow& fenetre() { return soiree->fenetre(); }
    Ecran& ecran() { return *soiree->ecran(); }
    QRect ecran_physique() const { return QGuiApplication::primaryScreen()->geometry(); }
    qreal echelle_attendue() const;
    QRect a_l_ecran(const QWidget* widget) const { return soiree->a_l_ecran(widget); }
    // L'écran tel que la salle le voit, et la zone d'un widget comptée en ses
    // pixels : sur un bureau mis à l'échelle, ceux de l'écran, non du bureau.
    static QImage image_de_l_ecran();
    QRect pixels_de(const QWidget* widget, const QImage& salle) const;
    QPoint point_a_l_ecran(const QWidget* widget, const QPoint& point) const { return soiree->point_a_l_ecran(widget, point); }
    void verifier_image(QWidget* racine, const QString& moment);
    void verifier_titre(const QLabel* titre, const QString& moment);
    void verifier_textes(const QWidget* widget, const QString& moment);
    void verifier_page(int page, const char* titre, const QString& moment);
    void verifier_sous_titres(const QString& moment);
    QWidget* dialogue_ouvert() const;
    QRect dans_la_vue(const QWidget* widget)
    {
        const QRect zone = a_l_ecran(widget);
        return QRect(ecran().viewport()->mapFromGlobal(zone.topLeft()), zone.size());
    }
    void montrer_le_discours();
    void attendre_repeint(const std::function<void()>& changement, const QRegion& zone);
    void verifier_comme_repeint_entier();

    std::unique_ptr<Soiree> soiree;
    QStringList defauts;
};

void TestEcran::init()
{
    soiree = std::make_unique<Soiree>(Soiree::Presentation::plein_ecran);
    QVERIFY(QTest::qWaitForWindowExposed(&ecran()));
    defauts.clear();
}

void TestEcran::cleanup()
{
    // Le réglage des sous-titres est gardé : le cas suivant repart sans eux.
    fenetre().set_sous_titres(false);
    soiree.reset();
}

qreal TestEcran::echelle_attendue() const
{
    return qMin(ecran_physique().width() / qreal(Conception::largeur_ecran),
                ecran_physique().height() / qreal(Conception::hauteur_ecran));
}

QImage TestEcran::image_de_l_ecran()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_ARGB32);
}

QRect TestEcran::pixels_de(const QWidget* widget, const QImage& salle) const
{
    const qreal pixels_par_point = salle.devicePixelRatio();
    return QTransform::fromScale(pixels_par_point, pixels_par_point).mapRect(a_l_ecran(widget));
}

void TestEcran::verifier_textes(const QWidget* widget, const QString& moment)
{
    const QString nom = moment + QStringLiteral(" / ") + widget->objectName();
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return;
        const QRect zone = label->contentsRect();
        const int drapeaux = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect besoin = label->fontMetrics().boundingRect(zone, drapeaux, label->text());
        if (!zone.contains(besoin))
            defauts << QStringLiteral("%1 : « %2 » coupé (%3×%4 pour %5×%6)")
                           .arg(nom, label->text()).arg(besoin.width()).arg(besoin.height())
                           .arg(zone.width()).arg(zone.height());
    } else if (auto* bouton = qobject_cast<const QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(bouton);
        option.text = bouton->text();
        const QRect zone = bouton->style()->subElementRect(QStyle::SE_PushButtonContents, &option, bouton);
        const QSize besoin = bouton->fontMetrics().size(Qt::TextShowMnemonic, bouton->text());
        if (besoin.width() > zone.width() || besoin.height() > zone.height())
            defauts << QStringLiteral("%1 : « %2 » coupé (%3×%4 pour %5×%6)")
                           .arg(nom, bouton->text()).arg(besoin.width()).arg(besoin.height())
                           .arg(zone.width()).arg(zone.height());
    }
}

// Chaque widget visible tient dans l'écran, et son texte dans son widget.
void TestEcran::verifier_image(QWidget* racine, const QString& moment)
{
    QList<QWidget*> widgets = racine->findChildren<QWidget*>();
    widgets.prepend(racine);
    for (QWidget* widget : qAsConst(widgets)) {
        if (!widget->isVisible() || widget->window() != racine->window())
            continue;
        const QRect zone = a_l_ecran(widget);
        if (!ecran_physique().contains(zone))
            defauts << QStringLiteral("%1 / %2 hors de l'écran : (%3,%4) %5×%6")
                           .arg(moment, widget->objectName()).arg(zone.x()).arg(zone.y())
                           .arg(zone.width()).arg(zone.height());
        verifier_textes(widget, moment);
    }
}

// Le titre mesuré à l'écran, contre le même titre dessiné à la taille de conception.
void TestEcran::verifier_titre(const QLabel* titre, const QString& moment)
{
    // L'écran est lu tel qu'il est peint : la page qui vient de changer l'est d'abord.
    QCoreApplication::processEvents();
    ecran().viewport()->repaint();
    const QImage conception = fenetre().grab(QRect(titre->mapTo(&fenetre(), QPoint(0, 0)), titre->size()))
                                  .toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage salle = image_de_l_ecran();
    const QRect zone = pixels_de(titre, salle);
    const int hauteur_conception = hauteur_encre(conception, conception.rect());
    const int hauteur_salle = hauteur_encre(salle, zone);
    const double attendue = echelle_attendue() * hauteur_conception;
    if (hauteur_conception == 0 || qAbs(hauteur_salle - attendue) > qMax(ecart_titre_admis * attendue, lignes_des_bords))
        defauts << QStringLiteral("%1 : titre « %2 » haut de %3 px à l'écran, %4 px attendus")
                       .arg(moment, titre->text()).arg(hauteur_salle).arg(attendue);
}

void TestEcran::verifier_page(int page, const char* titre, const QString& moment)
{
    if (soiree->page() != page) {
        defauts << moment + QStringLiteral(" : la page attendue n'est pas à l'écran");
        return;
    }
    verifier_image(&fenetre(), moment);
    verifier_titre(soiree->label(titre), moment);
}

QWidget* TestEcran::dialogue_ouvert() const
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(widget) && widget->isVisible())
            return widget;
    return nullptr;
}

void TestEcran::la_fenetre_prend_l_ecran()
{
    QTRY_COMPARE(ecran().geometry(), ecran_physique());
    QCOMPARE(fenetre().size(), QSize(Conception::largeur_ecran, Conception::hauteur_ecran));
    QCOMPARE(ecran().echelle(), echelle_attendue());
    // L'image garde ses proportions, centrée : le reste de l'écran fait deux bandes égales.
    const QRect image = a_l_ecran(&fenetre());
    QVERIFY(qAbs(image.center().x() - ecran_physique().center().x()) <= 1);
    QVERIFY(qAbs(image.center().y() - ecran_physique().center().y()) <= 1);
    QVERIFY(qAbs(image.width() - echelle_attendue() * Conception::largeur_ecran) <= 1);
    QVERIFY(qAbs(image.height() - echelle_attendue() * Conception::hauteur_ecran) <= 1);
    // Les polices se mesurent comme à la conception, quoi que dise le bureau.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
}

// Le fond est celui de la conception étiré à l'écran entier, bandes comprises.
void TestEcran::le_fond_couvre_l_ecran()
{
    QTest::qWait(delai_image_ms);
    const QImage salle = image_de_l_ecran();
    const QImage fond = QImage(QStringLiteral(":/Apparence/Fond.png"))
                            .scaled(salle.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    for (const QPointF& point : points_du_fond) {
        const QPoint pixel(qRound(point.x() * (salle.width() - 1)), qRound(point.y() * (salle.height() - 1)));
        const QRgb vu = moyenne(salle, pixel);
        const QRgb attendu = moyenne(fond, pixel);
        if (!proches(vu, attendu))
            defauts << QStringLiteral("(%1, %2) : %3 au lieu de %4")
                           .arg(pixel.x())
                           .arg(pixel.y())
                           .arg(QColor(vu).name(), QColor(attendu).name());
    }
    QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join(QStringLiteral("\n"))));
}

// Un widget rendu tel que la salle le voit, comme l'image d'un nom glissé : à
// l'échelle de l'écran, avec les pixels de l'écran sur un bureau mis à l'échelle.
void TestEcran::image_d_un_widget()
{
    QWidget* titre = soiree->label("label_Accuse2");
    const QPixmap image = Ecran::image_a_l_ecran(*titre);
    QCOMPARE(image.devicePixelRatio(), qApp->devicePixelRatio());
    const QSizeF attendue = QSizeF(titre->size()) * echelle_attendue();
    const QSizeF vue = QSizeF(image.size()) / image.devicePixelRatio();
    QVERIFY2(qAbs(vue.width() - attendue.width()) <= 1 && qAbs(vue.height() - attendue.height()) <= 1,
             qPrintable(QStringLiteral("%1×%2").arg(vue.width()).arg(vue.height())));
    QCOMPARE(Ecran::point_a_l_ecran(*titre, QPoint(100, 10)), (QPointF(100, 10) * echelle_attendue()).toPoint());
}

// L'image du fond animé telle que la salle la voit. À un nombre entier de
// pixels de l'écran par pixel de la conception, chacun devient un carré de
// pixels identiques, net. Ailleurs, elle est lissée : plus proche d'une image
// agrandie en douceur que de pixels répétés ou sautés.
void TestEcran::image_animee_a_l_ecran()
{
    const QLabel* image = soiree->label("label_image");
    soiree->widget<QStackedWidget>("stackedWidget")->setCurrentIndex(Page::discours);
    QTest::qWait(delai_image_ms);
    const QImage dessin = image->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(dessin.size(), image->size());
    const QImage salle = image_de_l_ecran();
    const QImage vue = salle.copy(pixels_de(image, salle));
    const QImage repetee = dessin.scaled(vue.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage lissee = dessin.scaled(vue.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const qreal pixels_de_l_ecran = echelle_attendue() * salle.devicePixelRatio();
    const double ecart_repetee = ecart_moyen(vue, repetee);
    const double ecart_lissee = ecart_moyen(vue, lissee);
    const QString mesures = QStringLiteral("%1 pixels de l'écran par pixel : écart %2 aux pixels répétés, %3 à l'image lissée")
                                .arg(pixels_de_l_ecran).arg(ecart_repetee).arg(ecart_lissee);
    if (qFuzzyCompare(pixels_de_l_ecran, std::round(pixels_de_l_ecran)))
        QVERIFY2(ecart_repetee == 0, qPrintable(mesures));
    else
        QVERIFY2(ecart_lissee < ecart_repetee, qPrintable(mesures));
}

// La page du discours, son image animée repeinte tout entière, et rien d'autre
// qui attende encore d'être peint : chaque tour de la boucle d'événements fait
// passer les repeints de la fenêtre du jeu à la scène, puis de la scène à l'écran.
void TestEcran::montrer_le_discours()
{
    attendre_repeint([&] { soiree->widget<QStackedWidget>("stackedWidget")->setCurrentIndex(Page::discours); },
                     dans_la_vue(soiree->label("label_image")));
    for (int tour = 0; tour < tours_jusqu_a_l_ecran; ++tour)
        QCoreApplication::processEvents();
}

// Un changement, puis les repeints de l'écran qui le suivent, jusqu'à ce
// qu'ils couvrent la zone donnée de la vue.
void TestEcran::attendre_repeint(const std::function<void()>& changement, const QRegion& zone)
{
    Repeints repeints(ecran().viewport());
    changement();
    QVERIFY(soiree->attendre([&] { return (repeints.zone & zone) == zone; }, limite_attente_ms));
}

// L'écran tel qu'il est, contre le même écran repeint tout entier.
void TestEcran::verifier_comme_repeint_entier()
{
    const QImage tel_quel = image_de_l_ecran();
    ecran().viewport()->repaint();
    const QString ecart = pixels_differents(tel_quel, image_de_l_ecran());
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
}

// Image après image, l'écran ne repeint du fond animé que ce qui change ; il
// montre à la fin exactement ce qu'un repeint de tout l'écran montrerait.
void TestEcran::image_animee_repeinte_en_partie()
{
    montrer_le_discours();
    const QRect image = dans_la_vue(soiree->label("label_image"));
    for (int n = 0; n < Jeu::nombre_images_attente + 5; ++n)
        attendre_repeint([&] { QVERIFY(QMetaObject::invokeMethod(&fenetre(), "changement_image_attente")); },
                         pixel_en_haut_a_gauche(image));
    verifier_comme_repeint_entier();
}

// D'un widget qui annonce n'avoir changé qu'en partie, l'écran ne repeint que
// cette partie, si chaque pixel de la conception y couvre un carré entier de
// pixels ; à une échelle fractionnaire, et sans annonce, il repeint tout le widget.
void TestEcran::seule_la_zone_annoncee_est_repeinte()
{
    QLabel* image = soiree->label("label_image");
    montrer_le_discours();
    const auto rempli = [&](QColor couleur) {
        QPixmap pixmap(image->size());
        pixmap.fill(couleur);
        return pixmap;
    };
    const QRect moitie_gauche(0, 0, image->width() / 2, image->height());
    const QPoint quart_gauche(image->width() / 4, image->height() / 2);
    const QPoint quart_droit(3 * image->width() / 4, image->height() / 2);
    const auto couleur_a = [&](const QImage& salle, const QPoint& point) {
        const QRect zone = pixels_de(image, salle);
        const qreal s = qreal(zone.width()) / image->width();
        return moyenne(salle, zone.topLeft() + (QPointF(point) * s).toPoint());
    };

    const QRect image_dans_la_vue = dans_la_vue(image);
    attendre_repeint([&] {
        emit fenetre().zone_changee(image, moitie_gauche);
        image->setPixmap(rempli(Qt::red));
    }, pixel_en_haut_a_gauche(image_dans_la_vue));
    QImage salle = image_de_l_ecran();
    const qreal pixels_de_l_ecran = echelle_attendue() * salle.devicePixelRatio();
    QVERIFY(proches(couleur_a(salle, quart_gauche), qRgb(255, 0, 0)));
    QCOMPARE(proches(couleur_a(salle, quart_droit), qRgb(255, 0, 0)), !qFuzzyCompare(pixels_de_l_ecran, std::round(pixels_de_l_ecran)));

    attendre_repeint([&] { image->setPixmap(rempli(Qt::blue)); }, image_dans_la_vue);
    salle = image_de_l_ecran();
    QVERIFY(proches(couleur_a(salle, quart_gauche), qRgb(0, 0, 255)));
    QVERIFY(proches(couleur_a(salle, quart_droit), qRgb(0, 0, 255)));
}

// Une fenêtre fille ouverte sur l'image animée change dans le même repeint
// qu'elle : ce qui change dans la fenêtre fille est à l'écran, même hors de la
// zone annoncée par l'image.
void TestEcran::fenetre_fille_sur_l_image_animee()
{
    montrer_le_discours();
    const QRect image = dans_la_vue(soiree->label("label_image"));
    QDialog boite(&fenetre());
    QLabel texte(QStringLiteral("Première ligne"), &boite);
    boite.resize(300, 100);
    // La boîte est centrée sur l'image du jeu, et l'image animée aussi.
    attendre_repeint([&] { boite.show(); }, QRect(image.center(), QSize(1, 1)));
    QVERIFY(image.contains(dans_la_vue(&boite)));
    for (const QString& ligne : {QStringLiteral("Deuxième ligne"), QStringLiteral("Troisième ligne")})
        attendre_repeint([&] {
            QVERIFY(QMetaObject::invokeMethod(&fenetre(), "changement_image_attente"));
            texte.setText(ligne);
        }, pixel_en_haut_a_gauche(image));
    verifier_comme_repeint_entier();
}

void TestEcran::soiree_a_l_ecran()
{
    QTest::qWait(delai_image_ms);
    verifier_page(Page::accueil, "label_Accuse2", QStringLiteral("accueil"));
    QVERIFY(commencer(*soiree));
    QTest::qWait(delai_image_ms);
    verifier_page(Page::intervote, "label_phase", QStringLiteral("kiosque"));

    QTimer::singleShot(delai_image_ms, [&] { verifier_page(Page::vote, "label_demande_vote", QStringLiteral("bulletin")); });
    soiree->voter(codes[Cafard], Chacal, 2 * delai_image_ms);
    soiree->fenetre().set_temps_restant_intervote(1);
    QVERIFY(soiree->attendre([&] { return soiree->page() == Page::resultats && soiree->label("label_resultats")->isVisible(); },
                             limite_attente_ms, Soiree::a_chaque_passage));
    verifier_page(Page::resultats, "label_annonce_resultats", QStringLiteral("résultat"));

    QVERIFY(soiree->attendre_page(Page::intervote, limite_attente_ms));
    QVERIFY(jouer_jusqu_au_vote_final(*soiree, {}));
    int ecarte = 0;
    while (!fenetre().get_accuses()[ecarte]->get_ecarte())
        ++ecarte;
    QTimer::singleShot(delai_image_ms, [&] {
        verifier_page(Page::vote_final, "label_demande_vote_2", QStringLiteral("tableau"));
        soiree->fenetre().set_temps_restant_intervote(1);
    });
    soiree->ouvrir_code();
    soiree->taper_code(codes[ecarte]);
    QVERIFY(soiree->attendre_page(Page::fin, limite_attente_ms));
    QTest::qWait(delai_image_ms);
    verifier_page(Page::fin, "label_Fin", QStringLiteral("fin"));

    // La soirée revécue : chaque diapositive, entière, tient à l'écran. On passe
    // à la suivante d'un clic là où la salle voit la diapositive.
    soiree->bouton("bouton_revivre")->click();
    const QWidget* cadre = soiree->widget<QWidget>("cadre_diapositive");
    for (int index = 0; index < Diapositives::nombre(fenetre().get_numero_vote()); ++index) {
        if (index > 0)
            QTest::mouseClick(ecran().viewport(), Qt::LeftButton, {},
                              ecran().viewport()->mapFromGlobal(point_a_l_ecran(cadre, cadre->rect().center())));
        QTest::keyClick(&ecran(), Qt::Key_Right);
        QTest::qWait(delai_image_ms);
        verifier_page(Page::revelation, "titre_diapositive", QStringLiteral("diapositive %1").arg(index + 1));
        const int votes = fenetre().get_numero_vote();
        QCOMPARE(soiree->label("titre_diapositive")->text(),
                 index < votes ? Texte::titre_vote.arg(index + 1) : index == votes ? Texte::titre_vote_final : Texte::deux_sauves);
    }
    soiree->bouton("bouton_fin_revelation")->click();
    QCOMPARE(soiree->page(), Page::fin);
    QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join(QLatin1Char('\n'))));
}

// Les fenêtres filles passent par la même échelle, centrées, dans l'écran.
void TestEcran::options_et_boite_quitter()
{
    bool options_vues = false;
    QTimer::singleShot(delai_image_ms, [&] {
        if (auto* options = qobject_cast<Fenetre_options*>(dialogue_ouvert())) {
            options_vues = true;
            verifier_image(options, QStringLiteral("options"));
            options->reject();
        }
    });
    soiree->bouton("bouton_option")->click();
    QVERIFY(options_vues);

    QSize boite_a_l_ecran;
    QTimer::singleShot(delai_image_ms, [&] {
        auto* boite = qobject_cast<QMessageBox*>(dialogue_ouvert());
        if (!boite)
            return;
        verifier_image(boite, QStringLiteral("quitter"));
        boite_a_l_ecran = a_l_ecran(boite).size();
        const QRect centre = a_l_ecran(boite);
        if ((centre.center() - ecran_physique().center()).manhattanLength() > 40 * echelle_attendue())
            defauts << QStringLiteral("boîte « Quitter » hors du centre de l'écran");
        // Un clic à côté de la boîte ne touche pas le jeu, et la boîte garde le clavier.
        QTest::mouseClick(ecran().viewport(), Qt::LeftButton, {},
                          ecran().viewport()->mapFromGlobal(point_a_l_ecran(soiree->bouton("bouton_test"), QPoint(10, 10))));
        QTest::keyClick(&ecran(), Qt::Key_Escape);
    });
    QTest::keyClick(&ecran(), Qt::Key_Escape);
    QVERIFY(soiree->attendre([&] { return !boite_a_l_ecran.isEmpty() && !dialogue_ouvert(); }, limite_attente_ms));
    QCOMPARE(soiree->page(), Page::accueil);
    QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join(QLatin1Char('\n'))));
}

// Un téléviseur branché, une autre définition : Xvfb ne change pas de taille,
// l'écran annonce donc lui-même sa nouvelle géométrie, comme le fait xcb.
void TestEcran::suit_l_ecran_qui_change()
{
    QScreen* ecran_qt = ecran().windowHandle()->screen();
    const QRect avant = ecran_physique();
    const QRect apres(avant.topLeft(), QSize(1280, 800));
    emit ecran_qt->geometryChanged(apres);
    QTRY_COMPARE(ecran().geometry(), apres);
    QCOMPARE(ecran().echelle(), 1280.0 / Conception::largeur_ecran);
    QCOMPARE(fenetre().size(), QSize(Conception::largeur_ecran, Conception::hauteur_ecran));
    emit ecran_qt->geometryChanged(avant);
    QTRY_COMPARE(ecran().geometry(), avant);
    QCOMPARE(ecran().echelle(), echelle_attendue());
}

// Le bandeau tient dans l'écran, son texte n'y est pas coupé, et il ne couvre
// aucun widget visible de la page : texte, bouton, compteur ou cadre.
void TestEcran::verifier_sous_titres(const QString& moment)
{
    QCoreApplication::processEvents();
    const QLabel* bandeau = soiree->label("label_sous_titres");
    if (!bandeau->isVisible() || bandeau->text().isEmpty()) {
        defauts << moment + QStringLiteral(" : pas de sous-titre à l'écran");
        return;
    }
    verifier_image(&fenetre(), moment);
    const QRect zone = a_l_ecran(bandeau);
    for (const QWidget* widget : fenetre().findChildren<QWidget*>()) {
        if (widget == bandeau || !widget->isVisible() || widget->isAncestorOf(bandeau))
            continue;
        if (a_l_ecran(widget).intersects(zone))
            defauts << QStringLiteral("%1 : le bandeau couvre %2").arg(moment, widget->objectName());
    }
}

// Sous-titres allumés, chaque page fait place au bandeau, même pour la plus longue phrase.
void TestEcran::sous_titres_a_l_ecran()
{
    fenetre().set_sous_titres(true);
    QString plus_longue;
    QDirIterator sons(QStringLiteral(":/Sons/"), QDir::Files, QDirIterator::Subdirectories);
    while (sons.hasNext())
        for (const PhraseSousTitree& phrase : SousTitres::phrases_du_son(sons.next()))
            if (phrase.texte.size() > plus_longue.size())
                plus_longue = phrase.texte;
    auto* pages = soiree->widget<QStackedWidget>("stackedWidget");
    auto* kiosque = soiree->widget<QStackedWidget>("stackedWidget_intervote");
    soiree->label("label_sous_titres")->setText(plus_longue);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        verifier_sous_titres(QStringLiteral("page %1").arg(pages->currentWidget()->objectName()));
    }
    pages->setCurrentIndex(Page::intervote);
    for (int sous_page = 0; sous_page < kiosque->count(); ++sous_page) {
        kiosque->setCurrentIndex(sous_page);
        verifier_sous_titres(QStringLiteral("kiosque %1").arg(kiosque->currentWidget()->objectName()));
    }
    kiosque->setCurrentIndex(SousPage::bouton_vote);
    pages->setCurrentIndex(Page::accueil);
    soiree->label("label_sous_titres")->clear();

    // Une vraie phrase de l'introduction, telle que la salle la voit.
    QTimer::singleShot(Duree::introduction_ms / 2, [&] { verifier_sous_titres(QStringLiteral("introduction")); });
    QVERIFY(commencer(*soiree));
    QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join(QLatin1Char('\n'))));
}

void TestEcran::glisser_sur_le_tableau_data()
{
    QTest::addColumn<QSize>("taille");
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("3840x2160") << QSize(3840, 2160);
}

// Un vrai glisser, d'une étiquette de la réserve à la première case, par la
// fenêtre de l'écran : appui, deux mouvements, lâcher, aux points où la salle
// voit l'étiquette et la case. La plate-forme minimal mène le glisser comme un
// vrai ; sa fenêtre prend la taille d'écran voulue.
void TestEcran::glisser_sur_le_tableau()
{
    QFETCH(QSize, taille);
    ecran().setGeometry(QRect(QPoint(0, 0), taille));
    QTRY_COMPARE(ecran().echelle(), taille.height() / qreal(Conception::hauteur_ecran));
    QVERIFY(commencer(*soiree));
    QVERIFY(jouer_jusqu_au_vote_final(*soiree, {}));
    int votant = 0;
    while (!fenetre().get_accuses()[votant]->get_ecarte())
        ++votant;
    QString glisse;
    QString depose;
    QRect nom;
    QSize taille_image;
    QPoint prise;
    QTimer::singleShot(delai_image_ms, [&] {
        const QLabel* etiquette = nullptr;
        for (const QLabel* label : fenetre().findChildren<QLabel*>(QRegularExpression(QStringLiteral("_deplacable$"))))
            if (label->isVisible() && !etiquette)
                etiquette = label;
        const QLabel* cadre = soiree->label("cadre_1");
        glisse = etiquette->text();
        nom = etiquette->rect();
        QWindow* fenetre_qt = ecran().windowHandle();
        const QPoint depart = fenetre_qt->mapFromGlobal(point_a_l_ecran(etiquette, etiquette->rect().center()));
        const QPoint arrivee = fenetre_qt->mapFromGlobal(point_a_l_ecran(cadre, cadre->rect().center()));
        // L'appui ne rend la main qu'à la fin du glisser : les gestes suivants sont programmés avant.
        QTimer::singleShot(100, [=] { QTest::mouseMove(fenetre_qt, depart + QPoint(20, 0)); });
        QTimer::singleShot(200, [&, fenetre_qt, arrivee] {
            const QDrag* glisser = fenetre().findChild<QDrag*>();
            if (glisser) {
                taille_image = glisser->pixmap().size() / glisser->pixmap().devicePixelRatio();
                prise = glisser->hotSpot();
            }
            QTest::mouseMove(fenetre_qt, arrivee);
        });
        QTimer::singleShot(300, [=] { QTest::mouseRelease(fenetre_qt, Qt::LeftButton, {}, arrivee); });
        QTest::mousePress(fenetre_qt, Qt::LeftButton, {}, depart);
        depose = cadre->text();
        soiree->fenetre().set_temps_restant_intervote(1);
    });
    soiree->ouvrir_code();
    soiree->taper_code(codes[votant]);
    QCOMPARE(depose, glisse);
    // L'image qui suit le pointeur a la taille du nom tel que la salle le voit,
    // saisi en son milieu.
    const qreal s = ecran().echelle();
    const QSizeF attendue = QSizeF(nom.size()) * s;
    QVERIFY2(qAbs(taille_image.width() - attendue.width()) <= 1 && qAbs(taille_image.height() - attendue.height()) <= 1,
             qPrintable(QStringLiteral("image de %1×%2").arg(taille_image.width()).arg(taille_image.height())));
    QVERIFY2((prise - QPointF(nom.center()) * s).manhattanLength() <= 2,
             qPrintable(QStringLiteral("prise en (%1, %2)").arg(prise.x()).arg(prise.y())));
}
}

int main(int argc, char* argv[])
{
    Demarrage::fixer_resolution_des_polices();
    QApplication application(argc, argv);
    Demarrage::charger_polices();
    Demarrage::appliquer_feuille_de_style(application);
    Demarrage::installer_traductions(application);
    TestEcran test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ecran.moc"
