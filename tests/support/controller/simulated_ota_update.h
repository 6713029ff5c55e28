#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <utility>

namespace test {

class SimulatedController;

// The controller's over-the-air update. A PUT of "rest/system/otaupdate" makes it fetch the description
// file from the address given, with a socket bound to the controller's own address, and then every part
// file the description names (key "files"), one step at a time. Each file is compared with the package
// the test expects; "lastUpdateMessage" moves through a progress text, then "Flashing" and, one step
// later, "UpdateOk"; after a mismatch or an answer other than 200 it becomes "Failed".
class SimulatedOtaUpdate : public QObject
{
public:
    using File = std::pair<QString, QByteArray>;

    SimulatedOtaUpdate(SimulatedController& controller, QList<File> expected,
        std::chrono::milliseconds stepDelay = std::chrono::milliseconds(150));

    // Stays at "Flashing" until told otherwise, so a test decides when the update is over.
    void setHoldsAtFlashing(bool hold) { m_holdsAtFlashing = hold; }
    // Stops stepping once `files` files were fetched (before "Flashing" when that is all of them), until
    // release(); the test then reports what the controller says next.
    void holdAfter(qsizetype files) { m_holdAfter = files; }
    void release();
    bool isHeld() const { return m_held; }
    void report(const QString& message);
    const QStringList& fetched() const { return m_fetched; }
    // The update address of the last order.
    const QString& orderedUrl() const { return m_url; }
    bool allMatched() const { return m_failures == 0 && m_fetched.size() == m_expected.size(); }

private:
    void order(const QString& url);
    void fetchNext();
    bool fetch(const QString& name);

    SimulatedController& m_controller;
    QList<File> m_expected;
    std::chrono::milliseconds m_stepDelay;
    bool m_holdsAtFlashing = true;
    QString m_url;
    QStringList m_pending;
    QStringList m_fetched;
    int m_failures = 0;
    qsizetype m_holdAfter = -1;
    bool m_held = false;
};

} // namespace test
