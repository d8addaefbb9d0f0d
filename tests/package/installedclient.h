#pragma once
// The client of an installed or unpacked tree, started as a player starts it,
// in a home of its own; and what it does when the engine's module is missing
// or of another version.

#include "buildconfig.h"
#include "command.h"
#include "demo/demoserver.h"
#include "installation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <optional>

#include <unistd.h>

namespace package {

class InstalledClient
{
public:
    // program: the tree's bin/lorvane; home: a scratch folder for its profile
    // and the desktop entries of its first start.
    InstalledClient(const QString &program, const QString &home)
        : m_program(program)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        if (geteuid() == 0)
            environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
    }

    ~InstalledClient()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }

    // The engine's module where the program looks for it.
    QString module() const
    {
        return QDir::cleanPath(QFileInfo(m_program).path() + QLatin1Char('/')
                               + QLatin1String(lorvane::installation::EngineModuleFromBinDir));
    }

    bool start()
    {
        m_process.start(m_program, QStringList());
        return m_process.waitForStarted();
    }

    // Whether the client asked the demo site for the portal.
    bool requestsThePortal(const DemoServer &site)
    {
        const auto portalRequested = [&site] {
            for (const DemoServer::Request &request : site.requests()) {
                if (request.host == lorvane::build::PortalHost
                    && request.target.startsWith("/hot_update/url_redirect/jump24.html?"))
                    return true;
            }
            return false;
        };
        return QTest::qWaitFor([&] { return portalRequested() || m_process.state() == QProcess::NotRunning; }, 90000)
            && portalRequested();
    }

    // The error box the client shows when it cannot load its module, answered
    // with Return through the window system; then the client's exit status.
    int refusedStatus()
    {
        if (!QTest::qWaitFor([this] { return said().contains(u"网页组件加载失败："); }, 30000))
            return -1;
        // The box is the client's only window then. Once answered it is gone,
        // so what xdotool says after the key is of no account.
        const Outcome box = run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), QStringLiteral("^Lorvane$")});
        const QString window = QString::fromLatin1(box.out).section(QLatin1Char('\n'), 0, 0);
        if (!box.succeeded() || window.isEmpty())
            return -1;
        run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        if (!m_process.waitForFinished(10000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

    // What the client wrote so far.
    QString said()
    {
        m_said += m_process.readAll();
        return QString::fromUtf8(m_said);
    }

private:
    const QString m_program;
    QProcess m_process;
    QByteArray m_said;
};

// The tree's engine module taken away or swapped for one of another version
// for the life of this object; put back after.
class ModuleChange
{
public:
    enum class Kind { Missing, OtherVersion };

    ModuleChange(const QString &module, Kind kind)
        : m_module(module)
        , m_kept(module + QStringLiteral(".kept"))
    {
        m_done = QFile::rename(m_module, m_kept);
        if (m_done && kind == Kind::OtherVersion)
            m_done = writeOtherVersion();
    }

    ~ModuleChange()
    {
        QFile::remove(m_module);
        QFile::rename(m_kept, m_module);
    }

    bool done() const { return m_done; }

private:
    // The same module as a build of the next version would carry it: its
    // metadata names another version.
    bool writeOtherVersion()
    {
        QFile kept(m_kept);
        if (!kept.open(QIODevice::ReadOnly))
            return false;
        QByteArray bytes = kept.readAll();
        const QByteArray version(lorvane::installation::Version);
        QByteArray other = version;
        other.back() = other.back() == '9' ? '0' : char(other.back() + 1);
        if (!bytes.contains(version))
            return false;
        bytes.replace(version, other);
        QFile module(m_module);
        return module.open(QIODevice::WriteOnly) && module.write(bytes) == bytes.size()
            && module.setPermissions(kept.permissions());
    }

    const QString m_module;
    const QString m_kept;
    bool m_done = false;
};

}

Q_DECLARE_METATYPE(package::ModuleChange::Kind)

namespace package {

// Rows of a tree's engine module: as installed, missing, of another version;
// with what the client says of it.
inline void moduleLoading_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<ModuleChange::Kind>("change");
    QTest::addColumn<QString>("reason");
    QTest::newRow("found") << false << ModuleChange::Kind::Missing << QString();
    QTest::newRow("missing") << true << ModuleChange::Kind::Missing << QStringLiteral(u"网页组件加载失败：找不到 ");
    QTest::newRow("of another version") << true << ModuleChange::Kind::OtherVersion
                                        << QStringLiteral(u" 的版本是 ");
}

// The client of the tree loads its module and asks for the portal; without a
// module of its own it shows the error box with the reason and ends with 1.
inline void moduleLoading(const QString &program, const QString &home)
{
    QFETCH(bool, changed);
    QFETCH(ModuleChange::Kind, change);
    QFETCH(QString, reason);
    DemoServer site;
    QVERIFY2(site.listen(), qPrintable(QStringLiteral("demo site: ") + site.errorString()));
    InstalledClient client(program, home);
    std::optional<ModuleChange> module;
    if (changed) {
        module.emplace(client.module(), change);
        QVERIFY2(module->done(), qPrintable(client.module()));
    }
    QVERIFY(client.start());
    if (!changed) {
        QVERIFY2(client.requestsThePortal(site), qPrintable(client.said()));
        return;
    }
    QCOMPARE(client.refusedStatus(), 1);
    QVERIFY2(client.said().contains(reason), qPrintable(client.said()));
    QVERIFY(site.requests().isEmpty());
}

}
