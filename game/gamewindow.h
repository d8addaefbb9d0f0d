#pragma once
#include "game/tipstate.h"
#include "game/keyfilter.h"
#include "shell/windowdrag.h"

#include <QSystemTrayIcon>
#include <QWidget>

class BridgeListener;
class GameInputFilter;
class QLabel;
class WebBrowser;

// The game window: a borderless frame with a bar of pictures and buttons above
// the game page handed over by the launcher. It has two sizes of its own,
// normal (nine tenths of the desktop work area, centred) and maximised (the
// whole work area), hides to a notification-area icon, returns to the
// launcher, and ends the client after a confirmation. Created hidden at
// start-up and reused for every game.
//
// Its children are named as in the window's design ("Panel1", "Image1",
// "Label1", "GraphicButton1" ...).
class GameWindow : public QWidget
{
    Q_OBJECT

public:
    explicit GameWindow(QWidget *parent = nullptr);

    // Called by the launcher once it has shown this window; the channel is the
    // launcher's and not used here.
    void OpenGame(int channel, const QString &url);
    // 0 normal, 1 maximised, 2 the other of the two; any other value changes
    // no size. The page is fitted to the window in every case.
    void SetWindowMode(int mode);
    // Reloads the game page, but never a blank one.
    void RefreshGame();
    void HideToTray();
    void ShowFromTray();
    void StartBridge();
    void StopBridge();

    // The bar's buttons: exit, size, minimise, hide to the tray, reload, back
    // to the launcher.
    void GraphicButton1Click();
    void GraphicButton2Click();
    void GraphicButton3Click();
    void GraphicButton4Click();
    void GraphicButton5Click();
    void GraphicButton6Click();

    WebBrowser *browser() const { return WebBrowser1; }
    QSystemTrayIcon *trayIcon() const { return TrayIcon1; }
    BridgeListener *bridge() const { return IdTCPServer1; }
    const lorvane::TipState &tip() const { return Tip; }
    bool gameOpen() const { return GameOpen; }
    bool maximized() const { return Maximized; }
    QRect workArea() const { return {WorkAreaOrigin, QSize(WorkAreaWidth, WorkAreaHeight)}; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createLayout();
    void createTray();
    void createButton(const char *name, const QString &skin, QRect place, void (GameWindow::*click)());
    void FormResize();
    void WebBrowser1DocumentComplete();
    void IdTCPServer1Tip(const lorvane::TipChange &change);
    void TrayIcon1Activated(QSystemTrayIcon::ActivationReason reason);
    void runKeyAction(lorvane::GameKeyAction action);
    void showBalloon();
    void leaveGame();
    bool onFrameStrip(QPointF position) const;

    QWidget *Panel1;
    QLabel *Image1;
    QLabel *Label1;
    QWidget *Panel3;
    QLabel *Image2;
    QWidget *Panel2;
    WebBrowser *WebBrowser1;
    QSystemTrayIcon *TrayIcon1;
    BridgeListener *IdTCPServer1;
    // The application-wide key filter, installed by the first OpenGame.
    GameInputFilter *AEMessage;

    bool GameOpen = false;
    bool Maximized = false;
    // The primary screen's available area, read once at creation.
    int WorkAreaWidth = 0;
    int WorkAreaHeight = 0;
    QPoint WorkAreaOrigin;
    lorvane::TipState Tip;
    WindowDrag m_drag;
};

extern GameWindow *Form2;
