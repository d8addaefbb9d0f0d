#pragma once
// Stand-ins for a desktop's notification area on the test's private session bus
// (dbus-run-session): a StatusNotifierWatcher with a host registered, so that Qt
// shows tray icons as StatusNotifierItems, and a notification service that
// records the balloons it is sent. Qt asks the watcher with blocking calls from
// the GUI thread, so both serve from a thread of their own. Start them before
// the first tray icon is created: Qt looks for the watcher once per process.
//
// A test that includes this header includes "moc_traystandin.cpp" as well.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMutex>
#include <QMutexLocker>
#include <QSize>
#include <QThread>
#include <QVariantMap>

namespace e2e {

struct Notification
{
    QString appIcon;
    QString summary;
    QString body;

    friend bool operator==(const Notification &, const Notification &) = default;
};

class StatusNotifierWatcherStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const
    {
        QMutexLocker lock(&m_mutex);
        return m_items;
    }

public slots:
    // Qt registers its item by the unique name of the item's own connection.
    void RegisterStatusNotifierItem(const QString &service)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_items << service;
        }
        emit StatusNotifierItemRegistered(service);
    }
    void RegisterStatusNotifierHost(const QString &) {}

signals:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierItemUnregistered(const QString &service);
    void StatusNotifierHostRegistered();

private:
    mutable QMutex m_mutex;
    QStringList m_items;
};

class NotificationsStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QList<Notification> received() const
    {
        QMutexLocker lock(&m_mutex);
        return m_received;
    }

public slots:
    uint Notify(const QString &, uint, const QString &appIcon, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        QMutexLocker lock(&m_mutex);
        m_received.append({appIcon, summary, body});
        return uint(m_received.size());
    }
    QStringList GetCapabilities() const { return {QStringLiteral("body"), QStringLiteral("actions")}; }
    void CloseNotification(uint) {}
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion) const
    {
        vendor = QStringLiteral("lorvane-tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("notification stand-in");
    }

signals:
    void NotificationClosed(uint id, uint reason);
    void ActionInvoked(uint id, const QString &actionKey);

private:
    mutable QMutex m_mutex;
    QList<Notification> m_received;
};

class TrayStandIn
{
public:
    TrayStandIn()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("lorvane-tray-standin")))
    {
    }
    ~TrayStandIn()
    {
        QDBusConnection::disconnectFromBus(m_bus.name());
        m_thread.quit();
        m_thread.wait();
    }

    bool start()
    {
        // Registered first: the bus connection gives the objects helpers of
        // their own, which move along with them.
        const auto exported = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
            | QDBusConnection::ExportAllProperties;
        const bool registered = m_bus.isConnected()
            && m_bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &m_watcher, exported)
            && m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_notifications, exported);
        m_watcher.moveToThread(&m_thread);
        m_notifications.moveToThread(&m_thread);
        m_thread.start();
        return registered && m_bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))
            && m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    QStringList items() const { return m_watcher.items(); }
    QList<Notification> notifications() const { return m_notifications.received(); }

    // A property of a registered item, read as a tray would read it.
    QVariant itemProperty(const QString &item, const QString &name) const
    {
        QDBusMessage get = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << name;
        // The item answers from the GUI thread, which keeps running meanwhile.
        const QDBusMessage reply = m_bus.call(get, QDBus::BlockWithGui);
        return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first().value<QDBusVariant>().variant();
    }

    // The sizes of the pictures an item offers as its icon.
    QList<QSize> itemIconSizes(const QString &item) const
    {
        const QDBusArgument pixmaps = itemProperty(item, QStringLiteral("IconPixmap")).value<QDBusArgument>();
        QList<QSize> sizes;
        pixmaps.beginArray();
        while (!pixmaps.atEnd()) {
            int width = 0;
            int height = 0;
            QByteArray argb;
            pixmaps.beginStructure();
            pixmaps >> width >> height >> argb;
            pixmaps.endStructure();
            sizes << QSize(width, height);
        }
        pixmaps.endArray();
        return sizes;
    }

    // What a tray does when the user clicks the item.
    void activate(const QString &item) const
    {
        QDBusMessage click = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                            QStringLiteral("org.kde.StatusNotifierItem"),
                                                            QStringLiteral("Activate"));
        click << 0 << 0;
        m_bus.send(click);
    }

private:
    QDBusConnection m_bus;
    QThread m_thread;
    StatusNotifierWatcherStandIn m_watcher;
    NotificationsStandIn m_notifications;
};

}
