#pragma once
#include <QWidget>

class QLabel;
class WebBrowser;

// The launcher window: shows the portal and hands a game over to the game window
// when a navigation carries a hand-off address or reaches a known game page.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    void LoadPortal();
    void RunPageScript(const QString &script);

    WebBrowser *browser() const { return WebBrowser1; }

private:
    void createLayout();
    void FormCreate();
    void WebBrowser1NavigateComplete2(const QString &url);
    void handOff(const QString &gameUrl);

    QLabel *Image1;
    QLabel *Label1;
    QLabel *Image2;
    QWidget *Panel6;
    WebBrowser *WebBrowser1;

    QByteArray ShortcutName;
};

extern TForm1 *Form1;
