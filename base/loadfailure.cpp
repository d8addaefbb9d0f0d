/*
 * Sorts a failed page load into a LoadFailure kind from its error domain and code, then answers
 * what the client does with that kind: whether it retries by itself, whether the server's own page
 * is shown, and which text the player reads. byCode maps the engine's network codes, and
 * classifyLoadFailure picks a default per domain where byCode finds nothing.
 */
#include "base/loadfailure.h"

namespace lorvane {

namespace {

// The engine's network error codes the client tells apart.
enum NetError {
    Aborted = -3,
    TimedOutGeneric = -7,
    NetworkChanged = -21,
    ConnectionClosed = -100,
    ConnectionReset = -101,
    ConnectionRefused = -102,
    ConnectionAborted = -103,
    ConnectionFailed = -104,
    NameNotResolved = -105,
    InternetDisconnected = -106,
    SslProtocolError = -107,
    AddressUnreachable = -109,
    SslVersionOrCipherMismatch = -113,
    ConnectionTimedOut = -118,
    NameResolutionFailed = -137,
    InvalidUrl = -300,
    DisallowedUrlScheme = -301,
    UnknownUrlScheme = -302,
    InvalidRedirect = -303,
    UnsafeRedirect = -311,
    UnsafePort = -312,
};

// Groups the listed network codes; any code not listed, including any positive one, is Other.
LoadFailure byCode(int code)
{
    switch (code) {
    case InternetDisconnected:
    case AddressUnreachable:
    case NetworkChanged:
        return LoadFailure::NoNetwork;
    case NameNotResolved:
    case NameResolutionFailed:
        return LoadFailure::NameNotFound;
    case ConnectionClosed:
    case ConnectionReset:
    case ConnectionRefused:
    case ConnectionAborted:
    case ConnectionFailed:
        return LoadFailure::ConnectionFailed;
    case TimedOutGeneric:
    case ConnectionTimedOut:
        return LoadFailure::TimedOut;
    case SslProtocolError:
    case SslVersionOrCipherMismatch:
        return LoadFailure::SecureConnection;
    case InvalidUrl:
    case DisallowedUrlScheme:
    case UnknownUrlScheme:
    case InvalidRedirect:
    case UnsafeRedirect:
    case UnsafePort:
        return LoadFailure::BadAddress;
    default:
        return LoadFailure::Other;
    }
}

}

LoadFailure classifyLoadFailure(LoadErrorDomain domain, int errorCode)
{
    switch (domain) {
    case LoadErrorDomain::HttpStatusCode:
        // Example: 503 is ServerError, 404 is PageRefused, and any status below 400 is None.
        if (errorCode >= 500 && errorCode <= 599)
            return LoadFailure::ServerError;
        return errorCode >= 400 ? LoadFailure::PageRefused : LoadFailure::None;
    case LoadErrorDomain::Certificate:
        return LoadFailure::SecureConnection;
    case LoadErrorDomain::Dns:
        return LoadFailure::NameNotFound;
    case LoadErrorDomain::Http: {
        // Redirect loops, empty or garbled answers: the server is at fault.
        const LoadFailure known = byCode(errorCode);
        // An unlisted code here counts as ServerError; a listed one keeps its own kind, so a reset
        // connection stays ConnectionFailed.
        return known == LoadFailure::Other ? LoadFailure::ServerError : known;
    }
    case LoadErrorDomain::Connection: {
        const LoadFailure known = byCode(errorCode);
        // In this domain an unlisted code still means the connection failed.
        return known == LoadFailure::Other ? LoadFailure::ConnectionFailed : known;
    }
    case LoadErrorDomain::Internal:
        // An Aborted load is no failure; any other code goes through byCode.
        return errorCode == Aborted ? LoadFailure::None : byCode(errorCode);
    case LoadErrorDomain::Ftp:
        // FTP errors are not told apart.
        return LoadFailure::Other;
    case LoadErrorDomain::None:
        break;
    }
    return LoadFailure::None;
}

// The switch names every kind: None, BadAddress, PageRefused and PageCrashed return false, and all
// others fall through to true.
bool retriesBySelf(LoadFailure failure)
{
    switch (failure) {
    case LoadFailure::None:
    case LoadFailure::BadAddress:
    case LoadFailure::PageRefused:
    case LoadFailure::PageCrashed:
        return false;
    case LoadFailure::NoNetwork:
    case LoadFailure::NameNotFound:
    case LoadFailure::ConnectionFailed:
    case LoadFailure::TimedOut:
    case LoadFailure::SecureConnection:
    case LoadFailure::ServerError:
    case LoadFailure::Other:
        break;
    }
    return true;
}

// Only an HTTP status answer that the engine did not replace with its own error page, and that
// carries usable HTML, is shown as the server sent it.
bool showsOwnPage(LoadErrorDomain domain, bool engineErrorPage, bool usableHtml)
{
    return domain == LoadErrorDomain::HttpStatusCode && !engineErrorPage && usableHtml;
}

QString loadFailureText(LoadFailure failure)
{
    switch (failure) {
    case LoadFailure::NoNetwork: return QStringLiteral(u"网络未连接");
    case LoadFailure::NameNotFound: return QStringLiteral(u"找不到服务器");
    case LoadFailure::ConnectionFailed: return QStringLiteral(u"无法连接服务器");
    case LoadFailure::TimedOut: return QStringLiteral(u"连接超时");
    case LoadFailure::SecureConnection: return QStringLiteral(u"安全连接失败");
    case LoadFailure::ServerError: return QStringLiteral(u"服务器暂时不可用");
    case LoadFailure::BadAddress: return QStringLiteral(u"网页地址无效");
    case LoadFailure::PageRefused: return QStringLiteral(u"页面不存在或无权访问");
    case LoadFailure::Other: return QStringLiteral(u"页面加载失败");
    case LoadFailure::PageCrashed: return QStringLiteral(u"页面多次意外退出");
    case LoadFailure::None: break;
    }
    // None has no text, so an empty string is returned.
    return QString();
}

}
