/*
 * A plain game form: a black borderless window with a 45-pixel bar above a page area that holds
 * the web browser. OpenGame navigates it and marks a game open; GraphicButton6Click blanks the
 * page, hides the form, shows Form1 and calls its LoadPortal.
 */
#include "game/microgameform.h"

#include "launcher/microenterform.h"
#include "shell/webbrowser.h"

#include <QLabel>
#include <QVBoxLayout>

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent)
    : QWidget(parent)
{
    createLayout();
}

void TForm2::createLayout()
{
    setWindowTitle(QStringLiteral("Lorvane"));
    setWindowFlag(Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::black));
    resize(1208, 700);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(45);
    Label1 = new QLabel(Panel1);
    Label1->move(383, 9);
    layout->addWidget(Panel1);

    Panel2 = new QWidget(this);
    // Stretch factor 1 gives the page area all the height left below the bar.
    layout->addWidget(Panel2, 1);
    WebBrowser1 = new WebBrowser(Panel2);
}

void TForm2::OpenGame(int, const QString &url)
{
    WebBrowser1->Navigate(url);
    GameOpen = true;
}

void TForm2::GraphicButton6Click()
{
    // Blanking the page before hiding means the game page no longer runs behind the launcher.
    WebBrowser1->Navigate(QStringLiteral("about:blank"));
    hide();
    Form1->show();
    Form1->LoadPortal();
}
