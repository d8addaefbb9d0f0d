#pragma once
// Runs the tools that build and look into the install and the package.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace package {

struct Outcome
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    bool succeeded() const { return exitCode == 0; }
    // For failure messages: what the tool said.
    QByteArray said() const { return out + err; }
};

inline Outcome run(const QString &program, const QStringList &arguments,
                   const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome outcome;
    if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit) {
        outcome.err = program.toUtf8() + ": " + process.errorString().toUtf8();
        return outcome;
    }
    outcome.exitCode = process.exitCode();
    outcome.out = process.readAllStandardOutput();
    outcome.err = process.readAllStandardError();
    return outcome;
}

}
