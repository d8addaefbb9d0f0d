/*
 * Takes every download the profile's pages request and saves it without asking. onRequested either
 * resumes a retried request or picks the download folder and a free name, then follow accepts the
 * download under a partial name and records it in m_running. Each state change goes through
 * onStateChanged, which removes the entry and either renames the file through complete or removes
 * it through fail. showMessage and updateToolTip drive the tray icon, and m_linger hides the icon
 * once nothing runs. On aboutToQuit, discardAll cancels and removes whatever is still running.
 */
#include "browser/downloadkeeper.h"

#include "base/debuglog.h"
#include "base/downloadname.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace {

// How long a balloon shows, and how long the icon stays for it after the last
// download ended when the player does not click it.
constexpr int BalloonMs = 10000;
// This is longer than a balloon lasts, so the icon is still there after its last balloon fades.
constexpr int LingerMs = 60000;

QString path(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// Removes what a download wrote under its partial name, and the engine's own
// file beside it (it writes "<name>.download" and renames that when done).
void removePartial(const QString &folder, const QString &name)
{
    const QString partial = path(folder, lorvane::partialDownloadName(name));
    QFile::remove(partial);
    // Either file may never have been written, in which case QFile::remove just returns false.
    QFile::remove(partial + QStringLiteral(".download"));
}

// An address for a debug line: data addresses can be megabytes long.
QString printable(const QUrl &url)
{
    const QString text = url.toString(QUrl::RemoveUserInfo);
    // For example, a 300-character address prints as its first 200 characters followed by an
    // ellipsis.
    return text.size() > 200 ? text.left(200) + QStringLiteral("…") : text;
}

}

DownloadKeeper::DownloadKeeper(QWebEngineProfile *profile)
    : QObject(profile)
    , m_profile(profile)
    , m_tray(new QSystemTrayIcon(QApplication::windowIcon(), this))
{
    m_linger.setSingleShot(true);
    connect(&m_linger, &QTimer::timeout, this, &DownloadKeeper::endShowing);
    connect(profile, &QWebEngineProfile::downloadRequested, this, &DownloadKeeper::onRequested);
    connect(m_tray, &QSystemTrayIcon::messageClicked, this, &DownloadKeeper::onMessageClicked);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a single or a double click acts like a balloon click; a context-menu or middle
        // click does nothing.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            onMessageClicked();
    });
    // The engine still runs at aboutToQuit, so requests can be cancelled there; by the time the
    // destructor runs, only the files are left to remove.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &DownloadKeeper::discardAll);
}

DownloadKeeper::~DownloadKeeper()
{
    // The engine may be gone already: only the files are left to remove.
    for (const Running &running : std::as_const(m_running))
        removePartial(running.folder, running.name);
}

QString DownloadKeeper::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

bool DownloadKeeper::allowedFolder(const QString &folder) const
{
    // An empty path means the desktop names no download folder, and it is refused.
    if (folder.isEmpty())
        return false;
    // A download must not land in the client's own data, config or cache folders, or in the
    // profile's storage, where it could overwrite what the client or the engine keeps.
    const QStringList own = {
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
        m_profile->persistentStoragePath(),
        m_profile->cachePath(),
    };
    return std::none_of(own.cbegin(), own.cend(), [&](const QString &ownFolder) {
        return lorvane::liesWithin(folder, ownFolder);
    });
}

bool DownloadKeeper::taken(const QString &folder, const QString &name) const
{
    for (const Running &running : m_running) {
        if (running.folder == folder && running.name == name)
            return true;
    }
    // A name counts as taken if a running download will be renamed to it, if a file already has
    // it, or if its partial file exists. Because of this, two downloads offered the same name
    // never share a partial file.
    return QFileInfo::exists(path(folder, name)) || QFileInfo::exists(path(folder, lorvane::partialDownloadName(name)));
}

void DownloadKeeper::onRequested(QWebEngineDownloadRequest *download)
{
    // A retried request keeps its folder and name, and no new balloon is shown.
    if (resume(download))
        return;
    const QString folder = DownloadKeeper::folder();
    const QString offered = lorvane::safeDownloadName(download->suggestedFileName());
    // mkpath also creates any missing parent folders. If it fails, the download is never accepted.
    if (!allowedFolder(folder) || !QDir().mkpath(folder)) {
        // Cancelled by not accepting it.
        qCInfo(lcPage).noquote() << QStringLiteral(u"下载失败：%1 没有可用的下载文件夹（%2）").arg(offered, folder);
        showMessage(QStringLiteral(u"下载失败"), offered, true);
        return;
    }
    // freeDownloadName asks taken about each numbered candidate until one is free.
    const QString name = lorvane::freeDownloadName(offered, [&](const QString &candidate) { return taken(folder, candidate); });
    follow({download, folder, name});
    qCInfo(lcPage).noquote() << QStringLiteral(u"下载：%1 → %2").arg(printable(download->url()), path(folder, name));
    // The earlier end's linger is stopped so the icon stays while this download runs; showMessage
    // restarts the timer only when m_running is empty.
    m_linger.stop();
    showMessage(QStringLiteral(u"开始下载"), name, false);
}

bool DownloadKeeper::resume(QWebEngineDownloadRequest *download)
{
    // After a network error the engine tries the same download again and asks
    // for its place anew, with a new request of the same id: it goes on under
    // the name it has.
    auto found = std::find_if(m_running.cbegin(), m_running.cend(), [&](const auto &running) {
        return running.request != download && running.request->id() == download->id();
    });
    if (found == m_running.cend())
        return false;
    // The entry is rebuilt around the new request and appended again by follow, so progress and
    // state are read from the request that now reports them.
    const Running running{download, found->folder, found->name};
    m_running.erase(found);
    follow(running);
    qCInfo(lcPage).noquote() << QStringLiteral(u"下载重试：") + running.name;
    return true;
}

void DownloadKeeper::follow(const Running &running)
{
    QWebEngineDownloadRequest *download = running.request;
    download->setDownloadDirectory(running.folder);
    // The engine writes under the partial name, and complete later renames the file to
    // running.name.
    download->setDownloadFileName(lorvane::partialDownloadName(running.name));
    m_running.append(running);
    // Signals that arrive after the entry was erased find nothing in onStateChanged's lookup and
    // are ignored.
    connect(download, &QWebEngineDownloadRequest::stateChanged, this, [this, download] { onStateChanged(download); });
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, &DownloadKeeper::updateToolTip);
    download->accept();
}

void DownloadKeeper::onStateChanged(QWebEngineDownloadRequest *download)
{
    const auto found = std::find_if(m_running.cbegin(), m_running.cend(),
                                    [&](const Running &running) { return running.request == download; });
    if (found == m_running.cend())
        return;
    // The entry is copied because the erase below invalidates found.
    const Running running = *found;
    switch (download->state()) {
    case QWebEngineDownloadRequest::DownloadCompleted:
        m_running.erase(found);
        complete(running);
        break;
    case QWebEngineDownloadRequest::DownloadCancelled:
        m_running.erase(found);
        fail(running, QStringLiteral("cancelled"));
        break;
    case QWebEngineDownloadRequest::DownloadInterrupted:
        // The engine would keep it for resuming by hand; nothing here does.
        m_running.erase(found);
        // The entry is erased first, so any state change the cancel brings finds no entry, and the
        // failure is reported only once.
        download->cancel();
        fail(running, download->interruptReasonString());
        break;
    case QWebEngineDownloadRequest::DownloadRequested:
    case QWebEngineDownloadRequest::DownloadInProgress:
        break;
    }
}

void DownloadKeeper::complete(const Running &running)
{
    // A file that took the name meanwhile keeps it.
    QString name = running.name;
    // This entry is already erased, so taken checks only files and the other downloads when it
    // picks the new number.
    if (QFileInfo::exists(path(running.folder, name)))
        name = lorvane::freeDownloadName(name, [&](const QString &candidate) { return taken(running.folder, candidate); });
    // QFile::rename fails rather than overwrite an existing file. If a file appears after the
    // check above, fail removes the partial file.
    if (!QFile::rename(path(running.folder, lorvane::partialDownloadName(running.name)), path(running.folder, name))) {
        fail(running, QStringLiteral("not renamed"));
        return;
    }
    qCInfo(lcPage).noquote() << QStringLiteral(u"下载完成：") + path(running.folder, name);
    m_lastEnd = QStringLiteral(u"下载完成：") + name;
    showMessage(QStringLiteral(u"下载完成"), QStringLiteral(u"%1\n已保存到下载文件夹，点击打开。").arg(name), false);
    // This is set after showMessage, because showMessage clears it.
    m_finishedFolder = running.folder;
}

void DownloadKeeper::fail(const Running &running, const QString &reason)
{
    removePartial(running.folder, running.name);
    qCInfo(lcPage).noquote() << QStringLiteral(u"下载失败：%1 %2").arg(running.name, reason);
    m_lastEnd = QStringLiteral(u"下载失败：") + running.name;
    showMessage(QStringLiteral(u"下载失败"), running.name, true);
}

void DownloadKeeper::showMessage(const QString &title, const QString &text, bool failure)
{
    // Every new balloon clears the folder first, so a click opens it only after the balloon of a
    // finished download.
    m_finishedFolder.clear();
    updateToolTip();
    m_tray->show();
    m_tray->showMessage(title, text, failure ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information, BalloonMs);
    // While downloads run the icon stays. Once none runs, it hides LingerMs later unless it is
    // clicked or a new download starts.
    if (m_running.isEmpty())
        m_linger.start(LingerMs);
}

void DownloadKeeper::updateToolTip()
{
    QStringList lines;
    for (const Running &running : std::as_const(m_running)) {
        const qint64 total = running.request->totalBytes();
        const qint64 received = running.request->receivedBytes();
        // With a known size, for example 512 of 2048 bytes, the tooltip reads 25%. When totalBytes
        // is zero or less, it shows the received amount instead.
        const QString progress = total > 0 ? QStringLiteral("%1%").arg(received * 100 / total)
                                            : QLocale().formattedDataSize(received);
        lines << QStringLiteral(u"正在下载 %1：%2").arg(running.name, progress);
    }
    const QString tip = lines.isEmpty() ? m_lastEnd : lines.join(QLatin1Char('\n'));
    // The tooltip is set only on a change, since this runs on every receivedBytesChanged.
    if (m_tray->toolTip() != tip)
        m_tray->setToolTip(tip);
}

void DownloadKeeper::onMessageClicked()
{
    // The platform may report a click on any balloon of the client's.
    if (!m_tray->isVisible())
        return;
    if (!m_finishedFolder.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_finishedFolder));
    // The icon hides only when nothing is running; otherwise it stays for the progress tooltip.
    if (m_running.isEmpty())
        endShowing();
}

void DownloadKeeper::endShowing()
{
    m_linger.stop();
    m_finishedFolder.clear();
    m_tray->hide();
}

void DownloadKeeper::discardAll()
{
    // std::exchange empties m_running first, so state changes from cancel find no entry and the
    // destructor finds nothing left to remove.
    for (const Running &running : std::exchange(m_running, {})) {
        running.request->cancel();
        removePartial(running.folder, running.name);
        qCInfo(lcPage).noquote() << QStringLiteral(u"下载失败：%1 client ended").arg(running.name);
    }
    endShowing();
}
