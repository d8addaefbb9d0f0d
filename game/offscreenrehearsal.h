#pragma once
#include <QObject>
#include <QTimer>

class QWidget;
class WebBrowser;

// The first showing of a window's page costs the engine more than the page
// itself: its drawing path, buffers at the window's size, fonts and layout in the
// page process. A rehearsal goes through that once where nobody sees it: the
// window's blank page gets a sample of text and controls drawn white on white,
// the window is shown without being put on any screen (and without taking the
// keyboard), the sample is drawn, then removed and the empty page drawn, and the
// window is hidden again. The first game then finds all of it ready.
class OffscreenRehearsal : public QObject
{
    Q_OBJECT
public:
    // window: the top-level window whose page browser shows.
    OffscreenRehearsal(QWidget *window, WebBrowser *browser);

    // Loads the blank page and rehearses once it has come.
    void start();
    // Ends a rehearsal under way at once and hides the window.
    void end();

private:
    enum class Stage { Idle, Loading, Sample, Empty };

    void onDocumentLoaded(const QString &url);
    void onStep();
    void finish();

    QWidget *const m_window;
    WebBrowser *const m_browser;
    QTimer m_step;
    Stage m_stage = Stage::Idle;
};
