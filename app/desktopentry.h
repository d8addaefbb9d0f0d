#pragma once
#include <QByteArray>
#include <QString>

// The text of a freedesktop desktop entry that starts one program.
namespace lorvane {

// A string value as written after "Key=": backslash, newline, tab and carriage
// return escaped, and a leading blank kept as \s.
QString escapedValue(const QString &value);

// The Exec value that starts the program at path, as written in the file: the
// path in double quotes with ", `, $ and \ escaped by a backslash, % doubled so
// it is no field code, and then escaped as a string value. A backslash in the
// path thus takes four in the file.
QString execValue(const QString &path);

// "[Desktop Entry]" with Type=Application, Name=name, Comment=comment,
// Exec=program and Icon=icon, in UTF-8.
QByteArray desktopEntry(const QString &name, const QString &program, const QString &comment, const QString &icon);

}
