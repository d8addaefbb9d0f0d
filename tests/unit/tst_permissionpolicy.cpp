// What pages are answered when they ask for more than navigation, by host.
#include "buildconfig.h"
#include "base/permissionpolicy.h"

#include <QTest>

using lorvane::PageFeature;
using lorvane::PermissionAnswer;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(PageFeature)
Q_DECLARE_METATYPE(PermissionAnswer)

namespace {

QUrl origin(const char *scheme, const char *host)
{
    return QUrl(QLatin1String(scheme) + QStringLiteral("://") + QLatin1String(host));
}

// One earlier player answer, fed to remember() in list order so that later entries can override
// earlier ones.
struct Remembered
{
    PageFeature feature;
    bool granted;
};

}

// Registers the list so that a whole sequence of answers fits in one QTest column.
Q_DECLARE_METATYPE(QList<Remembered>)

class TestPermissionPolicy : public QObject
{
    Q_OBJECT
private slots:
    void buildHosts_data();
    void buildHosts();
    void firstAnswer_data();
    void firstAnswer();
    void remembered_data();
    void remembered();
    void rememberedPerOrigin();
};

void TestPermissionPolicy::buildHosts_data()
{
    using namespace lorvane::build;
    QTest::addColumn<QUrl>("origin");
    QTest::addColumn<bool>("built");
    QTest::addColumn<QString>("host");
    const QString portal = QLatin1String(PortalHost);
    QTest::newRow("portal") << origin("http", PortalHost) << true << portal;
    QTest::newRow("partner over https") << origin("https", PartnerHost) << true << QString::fromLatin1(PartnerHost);
    QTest::newRow("resource") << origin("http", ResourceHost) << true << QString::fromLatin1(ResourceHost);
    // QUrl lowercases the scheme and host, so the upper-case portal still counts as a build host
    // and reports the lower-case name.
    QTest::newRow("portal upper case") << QUrl(u"HTTP://"_qs + portal.toUpper()) << true << portal;
    // A port makes the origin differ from a build host, and originHost then returns the host with
    // ":1" appended.
    QTest::newRow("other port") << QUrl(u"http://"_qs + QUrl(u"http://"_qs + portal).host() + u":1"_qs) << false
                                << QUrl(u"http://"_qs + portal).host() + u":1"_qs;
    QTest::newRow("other host") << QUrl(u"http://example.com"_qs) << false << "example.com";
    // A build host's name as the tail of a longer host is not accepted; the whole host must match.
    QTest::newRow("host as a subdomain") << QUrl(u"http://evil."_qs + portal) << false << u"evil."_qs + portal;
    // A file address has no host, so originHost returns an empty string.
    QTest::newRow("file") << QUrl(u"file:///etc/passwd"_qs) << false << "";
    // The host matches but the ws scheme does not, so the origin is refused while its host is
    // still reported.
    QTest::newRow("ws scheme") << origin("ws", PortalHost) << false << portal;
    QTest::newRow("empty") << QUrl() << false << "";
}

void TestPermissionPolicy::buildHosts()
{
    QFETCH(QUrl, origin);
    QFETCH(bool, built);
    QFETCH(QString, host);
    QCOMPARE(lorvane::isBuildHostOrigin(origin), built);
    QCOMPARE(lorvane::originHost(origin), host);
}

void TestPermissionPolicy::firstAnswer_data()
{
    QTest::addColumn<PageFeature>("feature");
    QTest::addColumn<PermissionAnswer>("buildHost");
    QTest::addColumn<PermissionAnswer>("otherHost");
    // Short names keep the table rows narrow.
    const auto Grant = PermissionAnswer::Grant;
    const auto Refuse = PermissionAnswer::Refuse;
    const auto Ask = PermissionAnswer::AskPlayer;
    // Each row gives the first answer, with nothing remembered, for a build host and for another
    // host; every row refuses the other host.
    QTest::newRow("notifications") << PageFeature::Notifications << Grant << Refuse;
    QTest::newRow("pointer lock") << PageFeature::PointerLock << Grant << Refuse;
    QTest::newRow("camera") << PageFeature::Camera << Ask << Refuse;
    QTest::newRow("microphone") << PageFeature::Microphone << Ask << Refuse;
    QTest::newRow("camera and microphone") << PageFeature::CameraAndMicrophone << Ask << Refuse;
    QTest::newRow("geolocation") << PageFeature::Geolocation << Refuse << Refuse;
    QTest::newRow("screen capture") << PageFeature::ScreenCapture << Refuse << Refuse;
    QTest::newRow("screen and sound capture") << PageFeature::ScreenAndSoundCapture << Refuse << Refuse;
}

void TestPermissionPolicy::firstAnswer()
{
    QFETCH(PageFeature, feature);
    QFETCH(PermissionAnswer, buildHost);
    QFETCH(PermissionAnswer, otherHost);
    // A fresh policy has nothing remembered, so only the built-in first answers apply.
    const lorvane::PermissionPolicy policy;
    QCOMPARE(policy.answer(origin("http", lorvane::build::PartnerHost), feature), buildHost);
    QCOMPARE(policy.answer(QUrl(u"http://example.com"_qs), feature), otherHost);
}

void TestPermissionPolicy::remembered_data()
{
    QTest::addColumn<QList<Remembered>>("answers");
    QTest::addColumn<PermissionAnswer>("camera");
    QTest::addColumn<PermissionAnswer>("microphone");
    QTest::addColumn<PermissionAnswer>("both");
    const auto Grant = PermissionAnswer::Grant;
    const auto Refuse = PermissionAnswer::Refuse;
    const auto Ask = PermissionAnswer::AskPlayer;
    QTest::newRow("camera allowed") << QList<Remembered>{{PageFeature::Camera, true}} << Grant << Ask << Ask;
    // Refusing the camera refuses the combined request too, while the microphone is still asked.
    QTest::newRow("camera refused") << QList<Remembered>{{PageFeature::Camera, false}} << Refuse << Ask << Refuse;
    // One granted device alone leaves the combined request to be asked.
    QTest::newRow("microphone allowed") << QList<Remembered>{{PageFeature::Microphone, true}} << Ask << Grant << Ask;
    QTest::newRow("each allowed")
        << QList<Remembered>{{PageFeature::Camera, true}, {PageFeature::Microphone, true}} << Grant << Grant << Grant;
    QTest::newRow("one of two refused")
        << QList<Remembered>{{PageFeature::Camera, true}, {PageFeature::Microphone, false}} << Grant << Refuse << Refuse;
    QTest::newRow("both allowed at once")
        << QList<Remembered>{{PageFeature::CameraAndMicrophone, true}} << Grant << Grant << Grant;
    QTest::newRow("both refused at once")
        << QList<Remembered>{{PageFeature::CameraAndMicrophone, false}} << Refuse << Refuse << Refuse;
    QTest::newRow("the later answer holds")
        << QList<Remembered>{{PageFeature::Camera, false}, {PageFeature::CameraAndMicrophone, true}} << Grant << Grant << Grant;
    QTest::newRow("other features are not remembered")
        << QList<Remembered>{{PageFeature::Geolocation, true}, {PageFeature::Notifications, false}} << Ask << Ask << Ask;
}

void TestPermissionPolicy::remembered()
{
    QFETCH(QList<Remembered>, answers);
    QFETCH(PermissionAnswer, camera);
    QFETCH(PermissionAnswer, microphone);
    QFETCH(PermissionAnswer, both);
    const QUrl portal = origin("http", lorvane::build::PortalHost);
    // Not const, since remember() changes what the policy holds.
    lorvane::PermissionPolicy policy;
    for (const Remembered &answer : answers)
        policy.remember(portal, answer.feature, answer.granted);
    QCOMPARE(policy.answer(portal, PageFeature::Camera), camera);
    QCOMPARE(policy.answer(portal, PageFeature::Microphone), microphone);
    QCOMPARE(policy.answer(portal, PageFeature::CameraAndMicrophone), both);
    // Notifications and geolocation keep their built-in answers whatever was remembered.
    QCOMPARE(policy.answer(portal, PageFeature::Notifications), PermissionAnswer::Grant);
    QCOMPARE(policy.answer(portal, PageFeature::Geolocation), PermissionAnswer::Refuse);
}

// An answer belongs to the origin it was given for; another host is refused
// whatever was answered for it.
void TestPermissionPolicy::rememberedPerOrigin()
{
    using namespace lorvane::build;
    lorvane::PermissionPolicy policy;
    policy.remember(origin("http", PortalHost), PageFeature::Camera, true);
    policy.remember(QUrl(u"http://example.com"_qs), PageFeature::Camera, true);
    QCOMPARE(policy.answer(origin("http", PortalHost), PageFeature::Camera), PermissionAnswer::Grant);
    // https on the same host is a different origin, so the grant given over http does not carry
    // over.
    QCOMPARE(policy.answer(origin("https", PortalHost), PageFeature::Camera), PermissionAnswer::AskPlayer);
    // The partner is a build host with nothing remembered, so it gets the first answer, AskPlayer.
    QCOMPARE(policy.answer(origin("http", PartnerHost), PageFeature::Camera), PermissionAnswer::AskPlayer);
    QCOMPARE(policy.answer(QUrl(u"http://example.com"_qs), PageFeature::Camera), PermissionAnswer::Refuse);
}

QTEST_APPLESS_MAIN(TestPermissionPolicy)
#include "tst_permissionpolicy.moc"
