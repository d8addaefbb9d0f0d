/*
 * Answers a page's feature permission requests from a memory that all pages of a profile share,
 * and asks the player only about what that memory can't settle. onRequested first tries settle; a
 * request it can't settle joins m_waiting, and askNext shows one message box at a time. Once the
 * player answers, the answer is stored in the profile's policy, every waiting request it now
 * settles is answered, and the next box opens.
 */
#include "browser/pagepermissions.h"

#include "base/debuglog.h"

#include <QMessageBox>
#include <QWebEngineProfile>
#include <QWebEngineView>

using lorvane::PageFeature;
using lorvane::PermissionAnswer;

namespace {

// DesktopAudioVideoCapture, and any value not listed, falls through to ScreenAndSoundCapture.
PageFeature pageFeature(QWebEnginePage::Feature feature)
{
    switch (feature) {
    case QWebEnginePage::Notifications: return PageFeature::Notifications;
    case QWebEnginePage::MouseLock: return PageFeature::PointerLock;
    case QWebEnginePage::MediaVideoCapture: return PageFeature::Camera;
    case QWebEnginePage::MediaAudioCapture: return PageFeature::Microphone;
    case QWebEnginePage::MediaAudioVideoCapture: return PageFeature::CameraAndMicrophone;
    case QWebEnginePage::Geolocation: return PageFeature::Geolocation;
    case QWebEnginePage::DesktopVideoCapture: return PageFeature::ScreenCapture;
    case QWebEnginePage::DesktopAudioVideoCapture: break;
    }
    return PageFeature::ScreenAndSoundCapture;
}

// This name is only for log lines, and it uses the same fall-through as pageFeature.
QString debugName(QWebEnginePage::Feature feature)
{
    switch (feature) {
    case QWebEnginePage::Notifications: return QStringLiteral("notifications");
    case QWebEnginePage::MouseLock: return QStringLiteral("pointer lock");
    case QWebEnginePage::MediaVideoCapture: return QStringLiteral("camera");
    case QWebEnginePage::MediaAudioCapture: return QStringLiteral("microphone");
    case QWebEnginePage::MediaAudioVideoCapture: return QStringLiteral("camera and microphone");
    case QWebEnginePage::Geolocation: return QStringLiteral("geolocation");
    case QWebEnginePage::DesktopVideoCapture: return QStringLiteral("screen capture");
    case QWebEnginePage::DesktopAudioVideoCapture: break;
    }
    return QStringLiteral("screen and sound capture");
}

// Only camera and microphone have their own wording; any other feature gets the combined camera
// and microphone question.
QString question(const QUrl &origin, PageFeature feature)
{
    const QString host = lorvane::originHost(origin);
    switch (feature) {
    case PageFeature::Camera: return QStringLiteral(u"%1 想使用您的摄像头，是否允许？").arg(host);
    case PageFeature::Microphone: return QStringLiteral(u"%1 想使用您的麦克风，是否允许？").arg(host);
    default: return QStringLiteral(u"%1 想使用您的摄像头和麦克风，是否允许？").arg(host);
    }
}

}

// An empty name matches any object, so the first direct child of type PermissionMemory is used.
// Because the memory is made with the profile as its parent, every view of that profile shares one
// policy.
lorvane::PermissionPolicy &PermissionMemory::of(QWebEngineProfile *profile)
{
    auto *memory = profile->findChild<PermissionMemory *>(QString(), Qt::FindDirectChildrenOnly);
    if (!memory)
        memory = new PermissionMemory(profile);
    return memory->m_policy;
}

PagePermissions::PagePermissions(QWebEngineView *view)
    : QObject(view)
    , m_view(view)
{
    connect(view->page(), &QWebEnginePage::featurePermissionRequested, this, &PagePermissions::onRequested);
}

void PagePermissions::onRequested(const QUrl &origin, QWebEnginePage::Feature feature)
{
    const Request request{origin, feature};
    // A request the policy already decides is answered here and never queued, so m_waiting holds
    // only what the player must decide.
    if (settle(request))
        return;
    // A request is queued even while a box is open; askNext then returns, and the request waits
    // for onAnswered.
    m_waiting.append(request);
    askNext();
}

bool PagePermissions::settle(const Request &request)
{
    QWebEnginePage *page = m_view->page();
    switch (PermissionMemory::of(page->profile()).answer(request.origin, pageFeature(request.feature))) {
    case PermissionAnswer::Grant:
        page->setFeaturePermission(request.origin, request.feature, QWebEnginePage::PermissionGrantedByUser);
        return true;
    case PermissionAnswer::Refuse:
        qCInfo(lcPage).noquote()
            << QStringLiteral(u"页面权限拒绝：%1 %2").arg(debugName(request.feature), request.origin.toString());
        page->setFeaturePermission(request.origin, request.feature, QWebEnginePage::PermissionDeniedByUser);
        return true;
    case PermissionAnswer::AskPlayer:
        break;
    }
    return false;
}

void PagePermissions::askNext()
{
    // m_box is non-null only while a box is showing, which keeps it to one box at a time.
    if (m_box || m_waiting.isEmpty())
        return;
    // The request being asked stays first in m_waiting while its box is open; it leaves only when
    // settle, after remember, can answer it.
    const Request request = m_waiting.first();
    m_box = new QMessageBox(QMessageBox::Question, QStringLiteral(u"权限请求"),
                            question(request.origin, pageFeature(request.feature)),
                            QMessageBox::Yes | QMessageBox::No, m_view->window());
    m_box->setDefaultButton(QMessageBox::No);
    // The box deletes itself once closed, and the QPointer then reads null.
    m_box->setAttribute(Qt::WA_DeleteOnClose);
    // The request is captured by value, so the answer goes to the request that was shown. Any
    // result other than Yes, closing the box included, counts as a refusal.
    connect(m_box, &QMessageBox::finished, this, [this, request](int result) {
        onAnswered(request, result == QMessageBox::Yes);
    });
    // Modal to the page's window only: the other window plays on.
    m_box->open();
}

void PagePermissions::onAnswered(const Request &request, bool granted)
{
    // m_box is cleared first so that the askNext at the end can open the next box.
    m_box = nullptr;
    PermissionMemory::of(m_view->page()->profile()).remember(request.origin, pageFeature(request.feature), granted);
    // The asked request and every other the answer decides.
    m_waiting.removeIf([this](const Request &waiting) { return settle(waiting); });
    askNext();
}
