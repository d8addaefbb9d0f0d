#pragma once
#include <QString>

// Why a window's top-level page could not be shown, as far as the player needs
// to know: the engine's error, sorted into the causes the client's own error
// view names.
namespace lorvane {

enum class LoadFailure {
    None,             // not a failure the client answers (a load cut short, a page that came)
    NoNetwork,
    NameNotFound,
    ConnectionFailed, // refused, reset or closed
    TimedOut,         // also a load that stalled
    SecureConnection, // TLS or certificate
    ServerError,      // HTTP 5xx or no usable answer
    BadAddress,       // an invalid address or scheme, an unsafe redirect or port
    PageRefused,      // HTTP 4xx
    Other,            // any other error of the engine
    PageCrashed,      // the page's process ended again and again
};

// The engine's error domains, as QWebEngineLoadingInfo reports them.
enum class LoadErrorDomain { None, Internal, Connection, Certificate, Http, Ftp, Dns, HttpStatusCode };

// errorCode is the engine's network error (negative) or, for HttpStatusCode,
// the HTTP status.
LoadFailure classifyLoadFailure(LoadErrorDomain domain, int errorCode);

// Whether waiting can mend the failure, so that the window tries again by
// itself; the others wait for the player.
bool retriesBySelf(LoadFailure failure);

// Whether a failed load is shown as the server sent it: an HTTP error answer
// that the engine shows itself (not its own error page) and that holds a
// usable HTML page, such as an operator's maintenance notice.
bool showsOwnPage(LoadErrorDomain domain, bool engineErrorPage, bool usableHtml);

// A few words in the client's language naming the cause.
QString loadFailureText(LoadFailure failure);

}
