#include "launcher/microenterform.h"

#include "buildconfig.h"
#include "game/microgameform.h"
#include "launcher/handoff.h"
#include "launcher/siteurls.h"
#include "shell/cachebuster.h"
#include "shell/clientstate.h"
#include "shell/codepage.h"
#include "shell/webbrowser.h"

#include <QLabel>
#include <QPixmap>

#include <ctime>

TForm1 *Form1 = nullptr;

using namespace lorvane;

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    createLayout();
    ShortcutName.clear();
    ChannelId = build::Channel;
    FirstNavigation = true;
    FormCreate();
}

void TForm1::createLayout()
{
    setWindowTitle(QStringLiteral("Lorvane"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(1127, 621);

    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, 1127, 621);
    Image1->setPixmap(QPixmap(QStringLiteral(":/launcher/background.png")));

    Label1 = new QLabel(this);
    Label1->setGeometry(1014, 602, 66, 13);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    Label1->setFont(tahoma);
    Label1->setStyleSheet(QStringLiteral("color: grey; background: transparent;"));

    Image2 = new QLabel(this);
    Image2->setGeometry(600, 573, 339, 37);
    Image2->setPixmap(QPixmap(QStringLiteral(":/launcher/advisory.png")));

    Panel6 = new QWidget(this);
    Panel6->setGeometry(485, 195, 605, 365);
    Panel6->setAutoFillBackground(true);
    Panel6->setPalette(QPalette(Qt::black));
    WebBrowser1 = new WebBrowser(Panel6);
    WebBrowser1->setGeometry(0, 0, 605, 365);
    WebBrowser1->setFocusPolicy(Qt::ClickFocus);
    connect(WebBrowser1, &WebBrowser::NavigateComplete2, this, &TForm1::WebBrowser1NavigateComplete2);
}

void TForm1::FormCreate()
{
    WebBrowser1->Navigate(QStringLiteral("about:blank"));
    Label1->setText(QString::fromLatin1(build::Version));
    LoadPortal();
}

void TForm1::LoadPortal()
{
    cacheBuster().seed(static_cast<unsigned int>(std::time(nullptr)));
    const int number = cacheBuster().next();
    WebBrowser1->Navigate(portalUrl(QString::fromLatin1(build::PortalHost), ChannelId, number));
}

void TForm1::RunPageScript(const QString &script)
{
    WebBrowser1->execScript(script);
}

void TForm1::WebBrowser1NavigateComplete2(const QString &url)
{
    const NavigationDecision decision = decideNavigation(codepage::toAnsi(url), FirstNavigation,
                                                         build::PortalHost, build::PartnerHost);
    switch (decision.action) {
    case NavigationDecision::Action::WritePlaceholder:
        for (const QString &script : placeholderScripts())
            RunPageScript(script);
        FirstNavigation = false;
        break;
    case NavigationDecision::Action::HandOff:
        handOff(codepage::fromAnsi(decision.gameUrl));
        break;
    case NavigationDecision::Action::None:
        break;
    }
}

void TForm1::handOff(const QString &gameUrl)
{
    WebBrowser1->Navigate(QStringLiteral("about:blank"));
    WebBrowser1->Stop();
    hide();
    Form2->show();
    Form2->OpenGame(ChannelId, gameUrl);
}
