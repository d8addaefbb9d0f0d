/*
 * Builds the text of a desktop entry. Each value is escaped for the file, and the Exec value is
 * quoted for the command line first, so it carries two layers of escaping.
 */
#include "app/desktopentry.h"

namespace lorvane {

QString escapedValue(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': escaped += QLatin1String("\\\\"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        case '\t': escaped += QLatin1String("\\t"); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        default: escaped += c; break;
        }
    }
    // Readers drop blanks after the '='.
    if (escaped.startsWith(QLatin1Char(' ')))
        escaped.replace(0, 1, QLatin1String("\\s"));
    return escaped;
}

QString execValue(const QString &path)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        switch (c.unicode()) {
        case '"':
        case '`':
        case '$':
        // For example, /a$b becomes "/a\$b" here. The final escaping pass turns that into "/a\\$b"
        // in the file.
        case '\\': quoted += QLatin1Char('\\') + c; break;
        // A single % would start a field code such as %f, so 50%off is written as 50%%off.
        case '%': quoted += QLatin1String("%%"); break;
        default: quoted += c; break;
        }
    }
    quoted += QLatin1Char('"');
    // The second layer: the quoted command is escaped again as a plain string value.
    return escapedValue(quoted);
}

QByteArray desktopEntry(const QString &name, const QString &program, const QString &comment, const QString &icon)
{
    const QString text = QLatin1String("[Desktop Entry]\n"
                                       "Type=Application\n")
        + QLatin1String("Name=") + escapedValue(name) + QLatin1Char('\n')
        + QLatin1String("Comment=") + escapedValue(comment) + QLatin1Char('\n')
        + QLatin1String("Exec=") + execValue(program) + QLatin1Char('\n')
        + QLatin1String("Icon=") + escapedValue(icon) + QLatin1Char('\n');
    return text.toUtf8();
}

}
