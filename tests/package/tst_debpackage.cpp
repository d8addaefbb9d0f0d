#include "command.h"
#include "installation.h"
#include "installedclient.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// The Debian package built the way the README builds it, looked into with
// dpkg-deb, and its client started from the unpacked tree: nothing is
// installed system-wide.
class DebPackageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_scratch;
    QString m_package;
    QString m_root; // the package unpacked
    QStringList m_entries; // dpkg-deb -c, paths only
    QByteArray m_depends;

    QString prefix() const { return QStringLiteral(LORVANE_INSTALL_PREFIX).mid(1); }
    QString appId() const { return QString::fromLatin1(lorvane::installation::AppId); }

    // The package that installed the file at path, without its architecture.
    // With /usr merged the loader may name /lib/... where the package shipped
    // /usr/lib/..., or the other way round; both are asked.
    static QString owningPackage(const QString &path)
    {
        QStringList candidates{path};
        if (path.startsWith(QLatin1String("/usr/")))
            candidates.append(path.mid(4));
        else
            candidates.append(QStringLiteral("/usr") + path);
        for (const QString &candidate : std::as_const(candidates)) {
            // "libqt6core6:amd64: /usr/lib/x86_64-linux-gnu/libQt6Core.so.6"
            const package::Outcome search = package::run(QStringLiteral("dpkg"), {QStringLiteral("-S"), candidate});
            if (search.succeeded())
                return QString::fromUtf8(search.out).section(QLatin1Char(':'), 0, 0).trimmed();
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        const QString out = m_scratch.filePath(QStringLiteral("out"));
        const package::Outcome build = package::run(QStringLiteral(LORVANE_CPACK),
                                                    {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                                     QStringLiteral(LORVANE_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out});
        QVERIFY2(build.succeeded(), build.said().constData());
        const QStringList built = QDir(out).entryList({QStringLiteral("*.deb")}, QDir::Files);
        QCOMPARE(built.size(), 1);
        m_package = QDir(out).filePath(built.first());

        const package::Outcome list = package::run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_package});
        QVERIFY2(list.succeeded(), list.said().constData());
        // "-rwxr-xr-x root/root 4520960 2026-12-17 02:46 ./usr/bin/lorvane"
        for (const QByteArray &line : list.out.split('\n'))
            if (!line.isEmpty())
                m_entries.append(QString::fromUtf8(line.split(' ').last()));

        const package::Outcome depends = package::run(QStringLiteral("dpkg-deb"),
                                                      {QStringLiteral("-f"), m_package, QStringLiteral("Depends")});
        QVERIFY2(depends.succeeded(), depends.said().constData());
        m_depends = depends.out.trimmed();

        m_root = m_scratch.filePath(QStringLiteral("root"));
        const package::Outcome unpack = package::run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_package, m_root});
        QVERIFY2(unpack.succeeded(), unpack.said().constData());
    }

    // The executable, the engine's module, the desktop entry, the metainfo and the theme's icons;
    // nothing of the build (tests, tools, the demo site) and nothing else.
    void contents()
    {
        QStringList expected{QStringLiteral("bin/lorvane"),
                             QDir::cleanPath(QStringLiteral("bin/") + QLatin1String(lorvane::installation::EngineModuleFromBinDir)),
                             QStringLiteral("share/applications/%1.desktop").arg(appId()),
                             QStringLiteral("share/metainfo/%1.metainfo.xml").arg(appId())};
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            expected.append(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId()));
        for (QString &path : expected)
            path.prepend(QStringLiteral("./%1/").arg(prefix()));
        expected.sort();

        QStringList files;
        for (const QString &entry : std::as_const(m_entries))
            if (!entry.endsWith(QLatin1Char('/')))
                files.append(entry);
        files.sort();
        QCOMPARE(files, expected);
    }

    void dependencies_data()
    {
        QTest::addColumn<QString>("library");

        QTest::newRow("web engine") << QStringLiteral("libqt6webenginecore6");
        QTest::newRow("web engine widgets") << QStringLiteral("libqt6webenginewidgets6");
        QTest::newRow("widgets") << QStringLiteral("libqt6widgets6");
        QTest::newRow("network") << QStringLiteral("libqt6network6");
        QTest::newRow("C library") << QStringLiteral("libc6");
    }

    // Depends is what dpkg-shlibdeps found in the executable: each library
    // with the least version the executable needs.
    void dependencies()
    {
        QFETCH(QString, library);
        const QStringList dependencies = QString::fromUtf8(m_depends).split(QStringLiteral(", "));
        QVERIFY2(!dependencies.filter(QRegularExpression(QStringLiteral("^%1 \\(>= [^)]+\\)$").arg(library))).isEmpty(),
                 m_depends.constData());
    }

    // What the program loads at run time rather than links: the Chinese texts
    // of the toolkit's and the engine's own boxes.
    void translationsDependency()
    {
        const QStringList dependencies = QString::fromUtf8(m_depends).split(QStringLiteral(", "));
        QVERIFY2(dependencies.contains(QStringLiteral("qt6-translations-l10n")), m_depends.constData());
    }

    void everyLibraryFromADependency_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("program") << QStringLiteral("bin/lorvane");
        QTest::newRow("engine module")
            << QDir::cleanPath(QStringLiteral("bin/") + QLatin1String(lorvane::installation::EngineModuleFromBinDir));
    }

    // The client below runs on this machine's libraries, which may come from
    // packages a player's machine lacks. So each library the unpacked program
    // and its engine module name must resolve here to a file of a package that
    // Depends names.
    void everyLibraryFromADependency()
    {
        QFETCH(QString, file);
        const QString program = QStringLiteral("%1/%2/%3").arg(m_root, prefix(), file);
        const package::Outcome dynamic = package::run(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral("-W"), program});
        QVERIFY2(dynamic.succeeded(), dynamic.said().constData());
        // " 0x0000000000000001 (NEEDED)  Shared library: [libQt6Core.so.6]"
        QStringList needed;
        const QRegularExpression neededLine(QStringLiteral("\\(NEEDED\\).*\\[(.+)\\]"));
        for (const QString &line : QString::fromUtf8(dynamic.out).split(QLatin1Char('\n')))
            if (const QRegularExpressionMatch match = neededLine.match(line); match.hasMatch())
                needed.append(match.captured(1));
        QVERIFY2(needed.size() > 5, dynamic.out.constData());

        // "\tlibQt6Core.so.6 => /lib/x86_64-linux-gnu/libQt6Core.so.6 (0x00007f...)"
        const package::Outcome resolved = package::run(QStringLiteral("ldd"), {program});
        QVERIFY2(resolved.succeeded(), resolved.said().constData());
        QMap<QString, QString> paths;
        const QRegularExpression resolvedLine(QStringLiteral("^\\s*(\\S+) => (/\\S+) "));
        for (const QString &line : QString::fromUtf8(resolved.out).split(QLatin1Char('\n')))
            if (const QRegularExpressionMatch match = resolvedLine.match(line); match.hasMatch())
                paths.insert(match.captured(1), match.captured(2));

        QStringList depended;
        for (const QString &relation : QString::fromUtf8(m_depends).split(QStringLiteral(", ")))
            for (const QString &alternative : relation.split(QLatin1Char('|')))
                depended.append(alternative.trimmed().section(QLatin1Char(' '), 0, 0));

        QStringList missing;
        for (const QString &library : std::as_const(needed)) {
            const QString path = paths.value(library);
            QVERIFY2(!path.isEmpty(), qPrintable(library + QStringLiteral(" does not resolve:\n") + QString::fromUtf8(resolved.out)));
            const QString owner = owningPackage(path);
            QVERIFY2(!owner.isEmpty(), qPrintable(path + QStringLiteral(" belongs to no package")));
            if (!depended.contains(owner))
                missing.append(QStringLiteral("%1 (%2)").arg(owner, library));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in Depends: %1; Depends: %2")
                                                   .arg(missing.join(QStringLiteral(", ")), QString::fromUtf8(m_depends))));
    }

    // The unpacked client runs on the package's own engine module.
    void moduleLoading_data() { package::moduleLoading_data(); }
    void moduleLoading()
    {
        package::moduleLoading(QStringLiteral("%1/%2/bin/lorvane").arg(m_root, prefix()),
                               m_scratch.filePath(QStringLiteral("home")));
    }
};

QTEST_GUILESS_MAIN(DebPackageTest)
#include "tst_debpackage.moc"
