#pragma once
#include <QWidget>

class QLabel;
class WebBrowser;

// The game window: shows the game page handed over by the launcher.
class TForm2 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    void OpenGame(int channel, const QString &url);
    // Back to the launcher.
    void GraphicButton6Click();

    WebBrowser *browser() const { return WebBrowser1; }
    bool gameOpen() const { return GameOpen; }

private:
    void createLayout();

    QWidget *Panel1;
    QLabel *Label1;
    QWidget *Panel2;
    WebBrowser *WebBrowser1;

    bool GameOpen = false;
};

extern TForm2 *Form2;
