#ifndef ECRAN_H
#define ECRAN_H

#include <QGraphicsScene>
#include <QGraphicsView>

class MainWindow;
class QGraphicsProxyWidget;
class QScreen;

// La fenêtre de la salle. Le jeu y est dessiné tel que conçu pour un écran
// 1920×1080, mis à l'échelle de l'écran réel : polices, bordures, images et
// tableau grandissent ou rapetissent ensemble, proportions gardées, l'image
// centrée et le fond dans les bandes. Les fenêtres filles du jeu (options,
// boîtes de message) passent par la même échelle. Aucun widget ne se met
// lui-même à l'échelle.
class Ecran : public QGraphicsView
{
public:
    // La fenêtre de la salle porte le titre que la fenêtre du jeu a déjà.
    explicit Ecran(MainWindow& fenetre);
    ~Ecran() override;

    // Plein écran sur l'écran donné, puis à chaque changement de sa taille.
    void afficher_plein_ecran();
    qreal echelle() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void suivre_ecran(QScreen* ecran);
    void placer_fenetre_fille(const QWidget& fille, QGraphicsProxyWidget& cadre);

    MainWindow& fenetre;
    QGraphicsScene scene;
    QGraphicsProxyWidget* image = nullptr;
    QMetaObject::Connection suivi_taille;
};

#endif
