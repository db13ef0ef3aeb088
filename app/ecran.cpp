#include "ecran.h"

#include "constantes.h"
#include "mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <utility>

namespace {
const QRectF image_conception(0, 0, Conception::largeur_ecran, Conception::hauteur_ecran);
// Textes, bordures et images lissés une fois mis à l'échelle.
const QPainter::RenderHints rendu_lisse = QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;

// L'échelle de la vue qui montre la fenêtre du widget, 1 hors de toute vue.
qreal echelle_de(const QWidget& widget)
{
    const QGraphicsProxyWidget* cadre = widget.window()->graphicsProxyWidget();
    if (!cadre || !cadre->scene() || cadre->scene()->views().isEmpty())
        return 1;
    return cadre->scene()->views().constFirst()->transform().m11();
}
}

Ecran::Ecran(MainWindow& fenetre_du_jeu)
    : fenetre(fenetre_du_jeu)
{
    setObjectName(QStringLiteral("ecran"));
    setWindowTitle(fenetre.windowTitle());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Le fond, choisi par la feuille de style, n'est étiré à la taille de
    // l'écran qu'une fois par taille : l'image animée se redessine sans lui faire
    // refaire l'étirement. La vue couvre toute la fenêtre et peint chacun de ses
    // pixels : ni la fenêtre ni la vue n'ont rien à peindre dessous, et ce que
    // la vue ne repeint pas reste tel qu'affiché.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setRenderHints(rendu_lisse);

    // Le fond de l'écran entier est celui de la fenêtre : l'image du jeu, posée
    // dessus, le laisse voir.
    fenetre.setProperty("style", "image_ecran");
    fenetre.setAttribute(Qt::WA_TranslucentBackground);
    fenetre.resize(image_conception.size().toSize());
    // L'image est elle-même une fenêtre de la scène : un clic à côté d'une
    // fenêtre modale rend ainsi la main à celle-ci au lieu de la désactiver.
    image = scene.addWidget(&fenetre, Qt::Window | Qt::FramelessWindowHint);
    scene.setSceneRect(image_conception);
    setScene(&scene);
    setAlignment(Qt::AlignCenter);
    qApp->installEventFilter(this);
    connect(&fenetre, &MainWindow::zone_changee, this, &Ecran::noter_zone_changee);
}

Ecran::~Ecran()
{
    // La fenêtre du jeu n'appartient pas à la scène : elle survit à l'écran.
    image->setWidget(nullptr);
}

void Ecran::afficher_plein_ecran()
{
    showFullScreen();
    connect(windowHandle(), &QWindow::screenChanged, this, &Ecran::suivre_ecran);
    suivre_ecran(windowHandle()->screen());
}

// Un téléviseur branché ou une autre définition : la fenêtre prend la nouvelle
// taille de l'écran, et l'échelle suit au redimensionnement.
void Ecran::suivre_ecran(QScreen* ecran)
{
    disconnect(suivi_taille);
    suivi_taille = connect(ecran, &QScreen::geometryChanged, this, [this](const QRect& zone) { setGeometry(zone); });
    setGeometry(ecran->geometry());
}

qreal Ecran::echelle() const
{
    return qMin(viewport()->width() / image_conception.width(), viewport()->height() / image_conception.height());
}

QPixmap Ecran::image_a_l_ecran(QWidget& widget)
{
    const qreal s = echelle_de(widget);
    // Sur un bureau mis à l'échelle, l'image a les pixels de l'écran, non ceux du bureau.
    const qreal pixels_du_bureau = widget.devicePixelRatioF();
    QPixmap image((QSizeF(widget.size()) * s * pixels_du_bureau).toSize());
    image.setDevicePixelRatio(pixels_du_bureau);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHints(rendu_lisse);
    peintre.scale(s, s);
    widget.render(&peintre, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

QPoint Ecran::point_a_l_ecran(const QWidget& widget, const QPoint& point)
{
    return (QPointF(point) * echelle_de(widget)).toPoint();
}

QPixmap Ecran::fond() const
{
    return image_de_fond;
}

void Ecran::changer_fond(const QPixmap& image)
{
    image_de_fond = image;
    etirer_fond();
}

// Le fond couvre l'écran entier, bandes comprises, hors de l'échelle de l'image.
void Ecran::etirer_fond()
{
    const qreal pixels_du_bureau = viewport()->devicePixelRatioF();
    fond_a_l_ecran = QPixmap(viewport()->size() * pixels_du_bureau);
    fond_a_l_ecran.setDevicePixelRatio(pixels_du_bureau);
    fond_a_l_ecran.fill(palette().color(QPalette::Window));
    QPainter peintre(&fond_a_l_ecran);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    peintre.drawPixmap(viewport()->rect(), image_de_fond);
    viewport()->update();
}

void Ecran::drawBackground(QPainter* peintre, const QRectF&)
{
    peintre->save();
    peintre->resetTransform();
    peintre->drawPixmap(0, 0, fond_a_l_ecran);
    peintre->restore();
}

void Ecran::noter_zone_changee(QWidget* widget, const QRegion& zone)
{
    // Une annonce pour un autre widget remplace la précédente : si les deux
    // attendent leur repeint, la zone à repeindre déborde de chacun d'eux, et
    // tout est repeint.
    if (widget != widget_annonce)
        zone_annoncee = QRegion();
    widget_annonce = widget;
    zone_annoncee += zone;
}

void Ecran::paintEvent(QPaintEvent* e)
{
    const QRegion zone = zone_a_repeindre(e->region());
    if (zone == e->region())
        QGraphicsView::paintEvent(e);
    else if (!zone.isEmpty())
        repeindre(zone);
}

// La zone sale réduite à ce que le widget annonce avoir changé, si elle ne
// tient que dans ce widget. Une fenêtre fille ouverte peut le couvrir, et à une
// échelle fractionnaire les bords de la zone tomberaient entre deux pixels de
// l'écran : tout est alors repeint. Chaque repeint consomme l'annonce.
QRegion Ecran::zone_a_repeindre(const QRegion& zone_sale)
{
    const QPointer<QWidget> widget = std::exchange(widget_annonce, nullptr);
    const QRegion annoncee = std::exchange(zone_annoncee, QRegion());
    if (!pixels_entiers || !widget || !widget->isVisible() || !fenetre.isAncestorOf(widget) || scene.items().size() != 1)
        return zone_sale;
    // Qt élargit de quelques pixels la zone sale d'un widget, pour l'anticrénelage.
    constexpr int marge_qt = 4;
    if (!a_l_ecran(*widget, widget->rect()).adjusted(-marge_qt, -marge_qt, marge_qt, marge_qt).contains(zone_sale.boundingRect()))
        return zone_sale;
    // Une image lissée à l'écran étale chaque pixel changé sur ses voisins.
    constexpr int voisins_lisses = 1;
    QRegion zone;
    for (const QRect& rectangle : annoncee)
        zone += a_l_ecran(*widget, rectangle.adjusted(-voisins_lisses, -voisins_lisses, voisins_lisses, voisins_lisses));
    return zone & zone_sale;
}

// Une zone du widget en pixels de la vue, arrondie vers l'extérieur.
QRect Ecran::a_l_ecran(const QWidget& widget, const QRect& zone) const
{
    const QRectF dans_la_scene = image->mapRectToScene(QRectF(zone.translated(widget.mapTo(&fenetre, QPoint()))));
    return viewportTransform().mapRect(dans_la_scene).toAlignedRect();
}

// Le fond puis l'image du jeu, dans la seule zone donnée ; le reste de l'écran
// garde ce qu'il montre.
void Ecran::repeindre(const QRegion& zone)
{
    QPainter peintre(viewport());
    peintre.setClipRegion(zone);
    peintre.drawPixmap(0, 0, fond_a_l_ecran);
    peintre.setRenderHints(renderHints());
    peintre.setTransform(viewportTransform());
    const QRectF source = mapToScene(zone.boundingRect()).boundingRect() & image_conception;
    scene.render(&peintre, source, source);
}

void Ecran::resizeEvent(QResizeEvent* e)
{
    QGraphicsView::resizeEvent(e);
    etirer_fond();
    const qreal s = echelle();
    setTransform(QTransform::fromScale(s, s));
    // À un nombre entier de pixels de l'écran par pixel de la conception, une
    // image n'est faite que de pixels répétés, nets : le lissage n'y ajouterait
    // que son coût, à chaque image du fond animé.
    const qreal pixels_de_l_ecran = s * devicePixelRatioF();
    pixels_entiers = qFuzzyCompare(pixels_de_l_ecran, std::round(pixels_de_l_ecran));
    setRenderHint(QPainter::SmoothPixmapTransform, !pixels_entiers);
}

// Les touches que la scène laisse passer (Échap, S, Entrée hors saisie) vont à
// la fenêtre du jeu, comme si elle était seule à l'écran.
void Ecran::keyPressEvent(QKeyEvent* e)
{
    // Un clic à côté d'une fenêtre modale lui a ôté le clavier : il lui revient.
    if (scene.activePanel() && !scene.focusItem())
        scene.activePanel()->setFocus();
    QCoreApplication::sendEvent(&scene, e);
    if (!e->isAccepted() && scene.activePanel() == image)
        QCoreApplication::sendEvent(&fenetre, e);
}

// Les fenêtres filles du jeu (options, boîtes de message, choix d'un fichier)
// entrent d'elles-mêmes dans la scène : elles y sont centrées sur l'image, à
// son échelle, et une fenêtre modale y retient la souris et le clavier.
//
// Une fenêtre de Qt passe chaque mouvement d'un glisser déjà accepté au widget
// qui en a accepté l'entrée ; la scène le lui passe refusé, et le dépôt serait
// perdu. Dans l'image, un mouvement arrive donc accepté, comme hors de la scène.
bool Ecran::eventFilter(QObject* objet, QEvent* e)
{
    // Le filtre voit passer chaque événement du programme : le type d'abord.
    if ((e->type() != QEvent::DragMove && e->type() != QEvent::Show) || !objet->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(objet);
    QGraphicsProxyWidget* cadre = widget->window()->graphicsProxyWidget();
    if (e->type() == QEvent::DragMove && cadre)
        e->accept();
    else if (e->type() == QEvent::Show && widget->isWindow() && cadre && cadre != image)
        placer_fenetre_fille(*widget, *cadre);
    return false;
}

void Ecran::placer_fenetre_fille(const QWidget& fille, QGraphicsProxyWidget& cadre)
{
    const QPointF coin = image_conception.center() - cadre.windowFrameRect().center();
    cadre.setPos(cadre.parentItem() ? cadre.parentItem()->mapFromScene(coin) : coin);
    if (fille.isModal())
        cadre.setPanelModality(QGraphicsItem::SceneModal);
}

void Ecran::closeEvent(QCloseEvent* e)
{
    e->setAccepted(fenetre.close());
}
