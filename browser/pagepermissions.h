#pragma once
#include "base/permissionpolicy.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWebEnginePage>

class QMessageBox;
class QWebEngineProfile;
class QWebEngineView;

// The answers of one profile's run, shared by all its pages.
class PermissionMemory : public QObject
{
    Q_OBJECT
public:
    // The profile's own, made on first use; it lives as long as the profile.
    static lorvane::PermissionPolicy &of(QWebEngineProfile *profile);

private:
    using QObject::QObject;
    lorvane::PermissionPolicy m_policy;
};

// Answers every permission request of a view's page at once (see
// PermissionPolicy): what the player is asked is asked in a box modal to the
// page's window, one request at a time; requests of the same kind wait for it.
// Refusals leave a debug line.
class PagePermissions : public QObject
{
    Q_OBJECT
public:
    explicit PagePermissions(QWebEngineView *view);

private:
    struct Request
    {
        QUrl origin;
        QWebEnginePage::Feature feature;
    };

    void onRequested(const QUrl &origin, QWebEnginePage::Feature feature);
    // Answers the request if the policy can; false if the player is to be asked.
    bool settle(const Request &request);
    void askNext();
    void onAnswered(const Request &request, bool granted);

    QWebEngineView *m_view;
    QList<Request> m_waiting;
    QPointer<QMessageBox> m_box;
};
