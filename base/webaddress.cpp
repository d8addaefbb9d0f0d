/*
 * Recognises web addresses by their scheme prefix, and the blank page by a substring match.
 */
#include "base/webaddress.h"

#include <QLatin1StringView>

namespace lorvane {

namespace {

// ASCII only, so that look-alikes such as "httpſ://" do not pass.
bool startsWithAsciiNoCase(QStringView text, QLatin1StringView prefix)
{
    // Shorter text cannot hold the prefix, and this check keeps at() in range.
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Only A to Z are lowered, so the prefix must be given in lowercase.
        const char16_t lower = (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c;
        if (lower != char16_t(prefix.at(i).unicode()))
            return false;
    }
    return true;
}

}

bool isWebAddress(QStringView address)
{
    return address.isEmpty() || startsWithAsciiNoCase(address, QLatin1StringView("http://"))
        || startsWithAsciiNoCase(address, QLatin1StringView("https://"));
}

bool isBlankLocation(const QString &location)
{
    return location.contains(BlankPage, Qt::CaseSensitive);
}

}
