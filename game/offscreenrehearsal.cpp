#include "game/offscreenrehearsal.h"

#include "base/webaddress.h"
#include "browser/webbrowser.h"

#include <QWidget>

using lorvane::BlankPage;

namespace {

// Long enough for the engine to draw each stage at least once on a slow machine.
constexpr int StageMs = 250;

// What a game page is made of: headings and text in Chinese and Latin, a
// link, a button, a field and a focused element. All of it is white on the blank
// page's white, so that no frame of it could ever show anything but a blank page.
const char SampleScript[] = R"JS(
document.body.innerHTML =
    '<style>#sample, #sample * { color: #fff; background: #fff; border: 1px solid #fff; outline: none; box-shadow: none; }</style>' +
    '<div id="sample" tabindex="0" style="margin:20px;padding:20px;font:14px sans-serif">' +
    '<h2>游戏画面 Lorvane</h2><p>服务器：<span>一区</span> · <a href="#">下一步</a> <b>粗体</b> <i>Italic</i> 0123456789</p>' +
    '<p><button type="button">下载 提醒 全屏</button> <input value="输入"></p></div>';
document.getElementById('sample').focus();
)JS";

const char EmptyScript[] = "document.body.innerHTML = '';";

}

OffscreenRehearsal::OffscreenRehearsal(QWidget *window, WebBrowser *browser)
    : QObject(window)
    , m_window(window)
    , m_browser(browser)
{
    m_step.setSingleShot(true);
    m_step.setInterval(StageMs);
    connect(&m_step, &QTimer::timeout, this, &OffscreenRehearsal::onStep);
    connect(m_browser, &WebBrowser::documentLoaded, this, &OffscreenRehearsal::onDocumentLoaded);
}

void OffscreenRehearsal::start()
{
    m_stage = Stage::Loading;
    m_browser->navigate(BlankPage);
}

void OffscreenRehearsal::onDocumentLoaded(const QString &url)
{
    if (m_stage != Stage::Loading || !lorvane::isBlankLocation(url) || m_window->isVisible())
        return;
    m_browser->runScript(QString::fromUtf8(SampleScript));
    m_window->setAttribute(Qt::WA_DontShowOnScreen, true);
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    m_window->show();
    m_stage = Stage::Sample;
    m_step.start();
}

void OffscreenRehearsal::onStep()
{
    if (m_stage == Stage::Sample) {
        m_browser->runScript(QString::fromLatin1(EmptyScript));
        m_stage = Stage::Empty;
        m_step.start();
    } else {
        finish();
    }
}

void OffscreenRehearsal::end()
{
    if (m_stage == Stage::Sample || m_stage == Stage::Empty)
        finish();
    m_stage = Stage::Idle;
}

void OffscreenRehearsal::finish()
{
    m_step.stop();
    m_window->hide();
    m_window->setAttribute(Qt::WA_DontShowOnScreen, false);
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    m_stage = Stage::Idle;
}
