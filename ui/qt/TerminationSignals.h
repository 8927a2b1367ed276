// SIGTERM, SIGHUP and SIGINT end the program at once, without a question: the store holds every
// row, and the next start offers them back. The handler only writes a byte into a socket; the
// event loop reads it and quits, so nothing unsafe runs inside the handler.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // One per program: the signals' handlers reach it through the socket alone.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Whether the handlers are installed.
    [[nodiscard]] bool Active() const { return notifier_ != nullptr; }

signals:
    void Received(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};
