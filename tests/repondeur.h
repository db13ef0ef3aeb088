#ifndef REPONDEUR_H
#define REPONDEUR_H

// Répond aux boîtes de message comme l'organisateur : note chacune (titre,
// texte, boutons, parent) et clique son premier bouton. Une boîte de trop se
// voit ainsi dans la liste, au lieu de bloquer le test.

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTimer>

class Repondeur
{
public:
    struct Boite {
        QString titre;
        QString texte;
        QList<QMessageBox::StandardButton> boutons;
        QWidget* parent;
    };

    Repondeur()
    {
        minuteur.setInterval(intervalle_ms);
        QObject::connect(&minuteur, &QTimer::timeout, [this] { repondre(); });
        minuteur.start();
    }

    const QList<Boite>& boites() const { return vues; }

private:
    static constexpr int intervalle_ms = 100;

    void repondre()
    {
        for (QWidget* fenetre : QApplication::topLevelWidgets()) {
            auto* boite = qobject_cast<QMessageBox*>(fenetre);
            if (!boite || !boite->isVisible())
                continue;
            Boite vue{boite->windowTitle(), boite->text(), {}, boite->parentWidget()};
            for (QAbstractButton* bouton : boite->buttons())
                vue.boutons.append(boite->standardButton(bouton));
            vues.append(vue);
            boite->buttons().first()->click();
        }
    }

    QTimer minuteur;
    QList<Boite> vues;
};

#endif
