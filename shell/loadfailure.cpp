/*
 * Maps an engine load error, given as a domain and a code, onto the few causes the error view
 * names, and gives each cause its short text. Connection and internal codes go through one table
 * of engine network error numbers. An unknown connection code still counts as a failed connection,
 * while an unknown internal code or an abort counts as no failure. HTTP statuses count only in the
 * 5xx range.
 */
#include "shell/loadfailure.h"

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
};

// Only the codes listed get a cause; every other code returns None, and the caller decides what
// that means.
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
    default:
        return LoadFailure::None;
    }
}

}

LoadFailure classifyLoadFailure(LoadErrorDomain domain, int errorCode)
{
    switch (domain) {
    case LoadErrorDomain::HttpStatusCode:
        // For example, 503 gives ServerError, while 404 gives None, so PageGuard leaves such a
        // page as it is.
        return errorCode >= 500 && errorCode <= 599 ? LoadFailure::ServerError : LoadFailure::None;
    case LoadErrorDomain::Certificate:
        return LoadFailure::SecureConnection;
    case LoadErrorDomain::Dns:
        return LoadFailure::NameNotFound;
    case LoadErrorDomain::Http:
        // Redirect loops, empty or garbled answers: the server is at fault.
        return LoadFailure::ServerError;
    case LoadErrorDomain::Connection: {
        const LoadFailure known = byCode(errorCode);
        // A connection error always counts: a code missing from the table still gives
        // ConnectionFailed.
        return known == LoadFailure::None ? LoadFailure::ConnectionFailed : known;
    }
    case LoadErrorDomain::Internal:
        // Aborted (-3) is a load cut short, not a failure; other internal codes count only when
        // listed, e.g. -106 gives NoNetwork.
        return errorCode == Aborted ? LoadFailure::None : byCode(errorCode);
    case LoadErrorDomain::None:
    case LoadErrorDomain::Ftp:
        break;
    }
    return LoadFailure::None;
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
    case LoadFailure::PageCrashed: return QStringLiteral(u"页面多次意外退出");
    case LoadFailure::None: break;
    }
    // None has no text, so the empty string.
    return QString();
}

}
