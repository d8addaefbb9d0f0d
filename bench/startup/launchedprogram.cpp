/*
 * Runs a program under QProcess with a private temporary home. The constructor creates the home's
 * folders and builds an environment that points HOME and the XDG variables into that home. start()
 * applies the environment and stamps the exec time. stop(), called from the destructor, ends the
 * program and then every descendant it had. Standard output and error both go to one file in the
 * home, which output() and outputTail() read back.
 */
#include "bench/startup/launchedprogram.h"

#include "bench/startup/processtree.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <unistd.h>

namespace {

QString outputFile(const QString &home)
{
    return home + QStringLiteral("/output.log");
}

}

LaunchedProgram::LaunchedProgram(const QString &program, const QStringList &arguments)
    : m_environment(QProcessEnvironment::systemEnvironment())
{
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    const QString home = m_home.path();
    // Each folder is created under the home before the program runs, so the XDG paths set below
    // already exist when the program looks for them.
    for (const char *folder : {"Desktop", ".local/share", ".config", ".cache"})
        QDir(home).mkpath(QLatin1String(folder));
    m_environment.insert(QStringLiteral("HOME"), home);
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The engine's sandbox cannot run as root.
    if (geteuid() == 0)
        m_environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    m_process.setStandardOutputFile(outputFile(home));
    // With the channels merged, standard error lands in the same output file as standard output.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

LaunchedProgram::~LaunchedProgram()
{
    stop();
}

void LaunchedProgram::setEnvironmentValue(const QString &name, const QString &value)
{
    m_environment.insert(name, value);
}

bool LaunchedProgram::start()
{
    // The environment reaches the process only here, so setEnvironmentValue has an effect only
    // when called before start().
    m_process.setProcessEnvironment(m_environment);
    // The time is taken just before QProcess starts the program, so every figure measured from
    // startedAt() includes the exec itself.
    m_startedAt = Clock::now();
    m_process.start();
    return m_process.waitForStarted(10000);
}

bool LaunchedProgram::isRunning()
{
    // A zero-timeout wait lets QProcess pick up an exit that happened since the last check, so
    // state() is current when it is read.
    m_process.waitForFinished(0);
    return m_process.state() == QProcess::Running;
}

void LaunchedProgram::sendLine(const QByteArray &line)
{
    m_process.write(line + '\n');
    m_process.waitForBytesWritten(5000);
}

QByteArray LaunchedProgram::output() const
{
    QFile file(outputFile(m_home.path()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString LaunchedProgram::outputTail() const
{
    // Example: with 30 lines, mid(18) keeps the last 12. With fewer than 12 lines, qMax makes it
    // mid(0), which keeps them all. Each kept line is indented four spaces.
    const QList<QByteArray> lines = output().trimmed().split('\n');
    QString tail;
    for (const QByteArray &line : lines.mid(qMax(0, int(lines.size()) - 12)))
        tail += QStringLiteral("    ") + QString::fromUtf8(line) + QLatin1Char('\n');
    return tail;
}

void LaunchedProgram::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The whole tree is read first: once the top has gone, its children are no longer its own.
    const QList<qint64> tree = processtree::withDescendants(m_process.processId());
    // SIGTERM is sent first. SIGKILL follows only if the program has not ended within 3 seconds.
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    // mid(1) skips the top process, which QProcess has already ended. The rest are sent SIGKILL
    // whether or not they are still alive.
    for (qint64 pid : tree.mid(1))
        ::kill(pid_t(pid), SIGKILL);
}
