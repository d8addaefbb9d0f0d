/*
 * Splits a command with a cursor over its text cut at the first U+0000. Each round skips blanks,
 * reads a quoted or plain field, skips blanks again and consumes one optional "#". For example, a
 * "b""c" # gives a, b"c and an empty field.
 */
#include "bridge/fieldsplit.h"

namespace lorvane {

namespace {

constexpr QChar Separator = u'#';
constexpr QChar Quote = u'"';

bool isBlank(QChar c)
{
    // Every control character up to and including the space counts as a blank.
    return c.unicode() >= 0x01 && c.unicode() <= 0x20;
}

QStringView untilNull(QStringView text)
{
    const qsizetype null = text.indexOf(QChar(0));
    return null < 0 ? text : text.first(null);
}

class FieldReader
{
public:
    explicit FieldReader(QStringView text) : m_text(untilNull(text)) {}

    QStringList fields()
    {
        QStringList list;
        skipBlanks();
        while (!atEnd()) {
            // A "#" right after another "#" meets a plain field that stops at once, so "a##b"
            // gives a, an empty field and b.
            list.append(current() == Quote ? quotedField() : plainField());
            skipBlanks();
            if (!atEnd() && current() == Separator) {
                // Only a "#" that is the very last character adds the empty field: in "a# " a
                // blank follows it, so the result is just a.
                if (m_pos + 1 == m_text.size())
                    list.append(QString());
                ++m_pos;
                skipBlanks();
            }
        }
        return list;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar current() const { return m_text.at(m_pos); }

    void skipBlanks()
    {
        while (!atEnd() && isBlank(current()))
            ++m_pos;
    }

    QString plainField()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && current() != Separator && !isBlank(current()))
            ++m_pos;
        return m_text.sliced(start, m_pos - start).toString();
    }

    // Reads past the closing quote; without one the field runs to the end.
    QString quotedField()
    {
        QString field;
        ++m_pos;
        while (!atEnd()) {
            const QChar c = current();
            ++m_pos;
            if (c != Quote) {
                field.append(c);
            } else if (!atEnd() && current() == Quote) {
                field.append(Quote);
                ++m_pos;
            } else {
                // A single quote ends the field, and anything directly after it starts the next
                // field: "x"y gives x and y.
                break;
            }
        }
        return field;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

}

QStringList splitFields(const QString &command)
{
    return FieldReader(command).fields();
}

}
