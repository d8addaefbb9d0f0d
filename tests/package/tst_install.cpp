#include "command.h"
#include "installation.h"
#include "installedclient.h"
#include "app/shortcut.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The value of key in the [Desktop Entry] group; entries here are plain,
// one key a line.
QString entryValue(const QByteArray &entry, const QByteArray &key)
{
    for (const QByteArray &line : entry.split('\n'))
        if (line.startsWith(key + '='))
            return QString::fromUtf8(line.mid(key.size() + 1));
    return {};
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

// `cmake --install` into a staging folder (DESTDIR), as a distribution's
// packaging does: the tree below it is what a package holds.
class InstallTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_stage;
    QString m_prefix; // the install prefix inside the stage

    QString program() const { return m_stage.path() + QLatin1String(lorvane::installation::BinDir) + QStringLiteral("/lorvane"); }
    QString appId() const { return QString::fromLatin1(lorvane::installation::AppId); }
    QString desktopEntry() const { return m_prefix + QStringLiteral("/share/applications/") + appId() + QStringLiteral(".desktop"); }
    QString metainfo() const { return m_prefix + QStringLiteral("/share/metainfo/") + appId() + QStringLiteral(".metainfo.xml"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_stage.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DESTDIR"), m_stage.path());
        const package::Outcome install = package::run(QStringLiteral(LORVANE_CMAKE),
                                                      {QStringLiteral("--install"), QStringLiteral(LORVANE_BUILD_DIR)},
                                                      environment);
        QVERIFY2(install.succeeded(), install.said().constData());
        m_prefix = m_stage.path() + QStringLiteral(LORVANE_INSTALL_PREFIX);
    }

    void executable()
    {
        const QFileInfo client(program());
        QVERIFY2(client.isFile() && client.isExecutable(), qPrintable(client.filePath()));
    }

    // The installed client runs on the engine's module the install put beside it.
    void moduleLoading_data() { package::moduleLoading_data(); }
    void moduleLoading() { package::moduleLoading(program(), m_stage.filePath(QStringLiteral("home"))); }

    void desktopEntryValidates()
    {
        const package::Outcome check = package::run(QStringLiteral("desktop-file-validate"), {desktopEntry()});
        QVERIFY2(check.succeeded(), check.said().constData());
        // Warnings leave the exit status alone: there are none either.
        QCOMPARE(check.said(), QByteArray());
    }

    // The installed entry is the one the client's own menu entry stands in for:
    // the same desktop-file ID, name and icon, starting the installed program.
    void desktopEntryIsTheClientsMenuEntry()
    {
        QCOMPARE(appId(), QString(lorvane::MenuEntryId));
        const QByteArray entry = readAll(desktopEntry());
        QVERIFY2(!entry.isEmpty(), qPrintable(desktopEntry()));
        QCOMPARE(entryValue(entry, "Name"), QString(lorvane::ShortcutName));
        QCOMPARE(entryValue(entry, "Icon"), appId());
        QCOMPARE(entryValue(entry, "Exec"), QStringLiteral("lorvane"));
    }

    void metainfoValidates()
    {
        // --strict fails on anything above a pedantic hint.
        const package::Outcome check = package::run(QStringLiteral("appstreamcli"),
                                                    {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                     QStringLiteral("--strict"), metainfo()});
        QVERIFY2(check.succeeded(), check.said().constData());
        const QByteArray launchable = "<launchable type=\"desktop-id\">" + appId().toUtf8() + ".desktop</launchable>";
        QVERIFY(readAll(metainfo()).contains(launchable));
    }

    // A store shows the rating before the install: the top-up link is money
    // spent in the game, and players chat with each other.
    void contentRating()
    {
        QFile file(metainfo());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString type;
        QMap<QString, QString> attributes;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("content_rating"))
                type = xml.attributes().value(QLatin1String("type")).toString();
            else if (xml.name() == QLatin1String("content_attribute")) {
                const QString id = xml.attributes().value(QLatin1String("id")).toString();
                attributes.insert(id, xml.readElementText());
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(type, QStringLiteral("oars-1.1"));
        QCOMPARE(attributes.value(QStringLiteral("money-purchasing")), QStringLiteral("intense"));
        QVERIFY(!attributes.value(QStringLiteral("social-chat")).isEmpty());
    }

    void themeIcon_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }

    // A round seal on a clear square, at the size its folder names.
    void themeIcon()
    {
        QFETCH(int, size);
        const QString path = m_prefix + QStringLiteral("/share/icons/hicolor/%1x%1/apps/").arg(size) + appId()
            + QStringLiteral(".png");
        const QImage icon(path);
        QVERIFY2(!icon.isNull(), qPrintable(path));
        QCOMPARE(icon.size(), QSize(size, size));
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(size - 1, size - 1)), 0);
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "tst_install.moc"
