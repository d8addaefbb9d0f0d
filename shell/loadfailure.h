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
    TimedOut,
    SecureConnection, // TLS or certificate
    ServerError,      // HTTP 5xx or no usable answer
    PageCrashed,      // the page's process ended again and again
};

// The engine's error domains, as QWebEngineLoadingInfo reports them.
enum class LoadErrorDomain { None, Internal, Connection, Certificate, Http, Ftp, Dns, HttpStatusCode };

// errorCode is the engine's network error (negative) or, for HttpStatusCode,
// the HTTP status.
LoadFailure classifyLoadFailure(LoadErrorDomain domain, int errorCode);

// A few words in the client's language naming the cause.
QString loadFailureText(LoadFailure failure);

}
