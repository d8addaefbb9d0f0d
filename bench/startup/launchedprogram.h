#pragma once
#include "bench/startup/clock.h"

#include <QProcess>
#include <QTemporaryDir>

// A program started as a player would start it, but with a fresh home of its own
// (HOME, the XDG folders and a desktop), on the current X display. Its going
// out of scope ends it and every process it started.
class LaunchedProgram
{
public:
    LaunchedProgram(const QString &program, const QStringList &arguments);
    ~LaunchedProgram();
    LaunchedProgram(const LaunchedProgram &) = delete;
    LaunchedProgram &operator=(const LaunchedProgram &) = delete;

    void setArguments(const QStringList &arguments) { m_process.setArguments(arguments); }
    void setEnvironmentValue(const QString &name, const QString &value);
    QString home() const { return m_home.path(); }
    // False if it could not be executed; the instant of the exec otherwise in startedAt().
    bool start();
    Clock::time_point startedAt() const { return m_startedAt; }
    qint64 pid() const { return m_process.processId(); }
    bool isRunning();
    // Writes one line to the program's standard input and waits until it is written.
    void sendLine(const QByteArray &line);
    // Everything the program wrote to its standard output and error so far.
    QByteArray output() const;
    // The last lines of it, to show why a program did not do what was expected.
    QString outputTail() const;

private:
    void stop();

    QTemporaryDir m_home;
    QProcess m_process;
    QProcessEnvironment m_environment;
    Clock::time_point m_startedAt;
};
