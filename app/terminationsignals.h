#pragma once
#include <QObject>

#include <csignal>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl+C, a closed terminal)
// as a Qt signal on the GUI thread, so the client ends the orderly way. The
// handler only writes the signal's number into a socket pair; everything else
// happens when the event loop reads it. One per process, made before the web
// profile and gone after it: a signal that comes again while the engine writes
// its cookies changes nothing.
//
// A signal the process was started with ignored (nohup, a background job)
// stays ignored.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    // The run is ending: the signals taken over are ignored from here on,
    // until the process is gone.
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
    sigset_t m_taken; // the signals this object handles
};
