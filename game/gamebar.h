#pragma once
#include <QList>
#include <QWidget>

class QLabel;

// The game window's bar: its pictures, the page's title and the six buttons,
// which tell what the player asked for. Its pictures and title drag the window;
// the window watches them (dragAreas).
class GameBar : public QWidget
{
    Q_OBJECT

public:
    explicit GameBar(QWidget *parent);

    void setTitle(const QString &title);
    QList<QWidget *> dragAreas() const;

signals:
    void backClicked();
    void reloadClicked();
    void trayClicked();
    void minimiseClicked();
    void sizeClicked();
    void exitClicked();

private:
    QLabel *m_title = nullptr;
    QLabel *m_barPicture = nullptr;
    QLabel *m_buttonsPicture = nullptr;
};
