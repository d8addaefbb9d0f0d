#pragma once
#include "shell/windowdrag.h"

#include <QWidget>

class BridgeListener;
class LauncherInputFilter;
class QLabel;
class QTimer;
class PictureButton;
class WebBrowser;

// The launcher window: a fixed-size borderless window drawn from pictures. It
// shows the portal and hands a game over to the game window when a navigation
// carries a hand-off address or reaches a known game page. Its controls carry
// their names as object names.
class LauncherWindow : public QWidget
{
    Q_OBJECT
public:
    explicit LauncherWindow(QWidget *parent = nullptr);

    void LoadPortal();
    void RunPageScript(const QString &script);
    void ClearBrowserCache();
    void StartBridge();
    void StopBridge();
    // Takes the launcher's application-wide input filter away for good: the game
    // window's filter replaces it at the first hand-off.
    void removeInputFilter();

    WebBrowser *browser() const { return WebBrowser1; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void createLayout();
    void FormCreate();
    void InstallShortcuts();
    void applyWindowShape();
    void openSiteLink(int type);

    void WebBrowser1NavigateComplete2(const QString &url);
    void handOff(const QString &gameUrl);
    void GraphicButton0Click();
    void GraphicButton1Click();
    void GraphicButton2Click();
    void GraphicButton3Click();
    void GraphicButton4Click();
    void GraphicButton5Click();
    void GraphicButton6Click();
    void Timer1Timer();

    QLabel *Image1;
    QLabel *Label1;
    QLabel *Image2;
    QWidget *Panel1;
    PictureButton *GraphicButton0;
    QWidget *Panel2;
    PictureButton *GraphicButton2;
    QWidget *Panel3;
    PictureButton *GraphicButton3;
    QWidget *Panel4;
    PictureButton *GraphicButton4;
    QWidget *Panel5;
    PictureButton *GraphicButton5;
    QWidget *Panel6;
    WebBrowser *WebBrowser1;
    QWidget *Panel7;
    PictureButton *GraphicButton1;
    QWidget *Panel8;
    PictureButton *GraphicButton6;
    BridgeListener *IdTCPServer0;
    QTimer *Timer1;

    LauncherInputFilter *AEMessage = nullptr;
    WindowDrag m_drag;
    QByteArray ShortcutName;
};

extern LauncherWindow *Form1;
