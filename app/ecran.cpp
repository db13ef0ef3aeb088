#include "ecran.h"

#include "constantes.h"
#include "mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cmath>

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
    // Le fond, choisi par la feuille de style et étiré à la taille de l'écran,
    // n'est peint qu'une fois par taille : l'image animée se redessine sans lui
    // faire refaire l'étirement. La vue couvre toute la fenêtre et peint
    // chacun de ses pixels : ni la fenêtre ni la vue n'ont rien à peindre dessous.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setCacheMode(QGraphicsView::CacheBackground);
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
    resetCachedContent();
}

// Le fond couvre l'écran entier, bandes comprises, hors de l'échelle de l'image.
void Ecran::drawBackground(QPainter* peintre, const QRectF&)
{
    peintre->save();
    peintre->resetTransform();
    peintre->setRenderHint(QPainter::SmoothPixmapTransform);
    peintre->drawPixmap(viewport()->rect(), image_de_fond);
    peintre->restore();
}

void Ecran::resizeEvent(QResizeEvent* e)
{
    QGraphicsView::resizeEvent(e);
    const qreal s = echelle();
    setTransform(QTransform::fromScale(s, s));
    // À un nombre entier de pixels de l'écran par pixel de la conception, une
    // image n'est faite que de pixels répétés, nets : le lissage n'y ajouterait
    // que son coût, à chaque image du fond animé.
    const qreal pixels_de_l_ecran = s * devicePixelRatioF();
    setRenderHint(QPainter::SmoothPixmapTransform, !qFuzzyCompare(pixels_de_l_ecran, std::round(pixels_de_l_ecran)));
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
