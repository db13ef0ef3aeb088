#ifndef ECRAN_H
#define ECRAN_H

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPixmap>
#include <QPointer>
#include <QRegion>

class MainWindow;
class QGraphicsProxyWidget;
class QScreen;

// La fenêtre de la salle. Le jeu y est dessiné tel que conçu pour un écran
// 1920×1080, mis à l'échelle de l'écran réel : polices, bordures, images et
// tableau grandissent ou rapetissent ensemble, proportions gardées, l'image
// centrée et le fond dans les bandes. Les fenêtres filles du jeu (options,
// boîtes de message) passent par la même échelle. Aucun widget ne se met
// lui-même à l'échelle. D'un widget qui annonce la zone qu'il change, l'écran
// ne repeint que cette zone : l'image animée ne change qu'en partie, et ses
// pixels sont quatre fois plus nombreux sur un écran 4K.
class Ecran : public QGraphicsView
{
    Q_OBJECT
    // Le fond de l'écran entier, choisi par la feuille de style.
    Q_PROPERTY(QPixmap fond READ fond WRITE changer_fond)

public:
    // La fenêtre de la salle porte le titre que la fenêtre du jeu a déjà.
    explicit Ecran(MainWindow& fenetre);
    ~Ecran() override;

    // Plein écran sur l'écran donné, puis à chaque changement de sa taille.
    void afficher_plein_ecran();
    qreal echelle() const;

    // Un widget tel que la salle le voit, et un de ses points : à l'échelle de
    // l'écran qui le montre, à celle de la conception hors de tout écran. Le
    // glisser du tableau en fait l'image qui suit le pointeur.
    static QPixmap image_a_l_ecran(QWidget& widget);
    static QPoint point_a_l_ecran(const QWidget& widget, const QPoint& point);

    QPixmap fond() const;
    void changer_fond(const QPixmap& image);

    // Seule cette zone du widget (en ses coordonnées) a changé depuis son
    // dernier affichage ; les zones annoncées s'ajoutent jusqu'au repeint.
    void noter_zone_changee(QWidget* widget, const QRegion& zone);

protected:
    void drawBackground(QPainter* peintre, const QRectF& zone) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void suivre_ecran(QScreen* ecran);
    void placer_fenetre_fille(const QWidget& fille, QGraphicsProxyWidget& cadre);
    void etirer_fond();
    QRect a_l_ecran(const QWidget& widget, const QRect& zone) const;
    QRegion zone_a_repeindre(const QRegion& zone_sale);
    void repeindre(const QRegion& zone);

    MainWindow& fenetre;
    QGraphicsScene scene;
    QGraphicsProxyWidget* image = nullptr;
    QPixmap image_de_fond;
    QPixmap fond_a_l_ecran;
    // Chaque pixel de la conception couvre un carré entier de pixels de l'écran.
    bool pixels_entiers = true;
    QPointer<QWidget> widget_annonce;
    QRegion zone_annoncee;
    QMetaObject::Connection suivi_taille;
};

#endif
