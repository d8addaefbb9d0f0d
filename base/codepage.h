#pragma once
#include <QByteArray>
#include <QString>

// The 8-bit code page of the client's texts, paths and replies. GBK (code page 936)
// stands in for the system ANSI code page; a character it cannot hold becomes '?'.
namespace lorvane::codepage {
QByteArray toAnsi(const QString &text);
QString fromAnsi(const QByteArray &bytes);
}
