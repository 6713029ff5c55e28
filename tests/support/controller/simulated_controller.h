#pragma once

#include "support/controller/resource_store.h"
#include "support/controller/simulated_exchange.h"
#include "support/controller/test_certificate.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QRegularExpression>
#include <QTcpServer>

#include <chrono>
#include <deque>
#include <functional>

namespace test {

class HttpConnection;

// A Quorvane controller for tests, on a loopback address of the test's choosing: HTTPS with a test
// certificate, the HMAC signature of every request checked (401 when it does not match), the
// "changecounter" and "lastchangeby" headers on every answer, a log of all requests, faults and statuses
// to inject, backups, batches and a generic resource store that features extend with their own handlers.
class SimulatedController : public QTcpServer
{
    Q_OBJECT

public:
    using Handler = std::function<SimulatedReply(const SimulatedRequest&)>;

    // Listens on `address` at `port` (0: a free one); the controller knows the user "administrator" with
    // "pandoret".
    explicit SimulatedController(const QHostAddress& address,
        const TestCertificate& certificate = TestCertificate::primary(), quint16 port = 0);
    ~SimulatedController() override;

    QString host() const { return serverAddress().toString(); }
    QString port() const { return QString::number(serverPort()); }

    void addUser(const QString& name, const QString& password);
    void removeUser(const QString& name) { m_passwords.remove(name); }
    // The password the signatures of `name` are checked with; none for an unknown user.
    std::optional<QString> passwordOf(const QString& name) const;
    // Requests whose path (signing items removed) matches `path` completely go to `handler`; the route
    // added first wins.
    void route(const QByteArray& method, const QString& pathPattern, Handler handler);
    // A route that wins over every route added so far.
    void routeFirst(const QByteArray& method, const QString& pathPattern, Handler handler);
    ResourceStore& resources() { return m_resources; }

    int changeCounter() const { return m_changeCounter; }
    // A restart sets the counter back, for example.
    void setChangeCounter(int counter) { m_changeCounter = counter; }
    // Another client changed the configuration.
    void foreignChange(const QString& user);
    // Leaves the change headers out of the answers.
    void setSendsChangeHeaders(bool send) { m_sendsChangeHeaders = send; }

    // The next requests each take the next fault, status or reply, in the order injected.
    void injectFault(Fault fault);
    // Forgets the injected faults and replies no request has taken yet, and the standing failures.
    void clearInjected();
    void injectStatus(int status);
    void injectReply(SimulatedReply reply);
    // The first `times` later requests whose method and path (matched completely) fit answer `status`, or the
    // first one meets `fault`. Several of them for one request take turns in the order given.
    void failFirst(const QByteArray& method, const QString& pathPattern, int status, int times = 1);
    void failFirst(const QByteArray& method, const QString& pathPattern, Fault fault);
    // Every later request whose method and path (matched completely) fit answers `status`, until
    // `clearInjected`; the failures scripted above go first.
    void failEvery(const QByteArray& method, const QString& pathPattern, int status);
    // Accepts connections but never starts TLS on them.
    void setStallHandshake(bool stall) { m_stallHandshake = stall; }
    // Connections from now on present `certificate`.
    void presentCertificate(const TestCertificate& certificate)
    {
        m_certificate = certificate.certificate;
        m_key = certificate.key;
    }
    void setAnswerDelay(std::chrono::milliseconds delay) { m_answerDelay = delay; }
    // The most requests with this method and path that were received and not yet answered at one time.
    int mostOpenAtOnce(const QByteArray& method, const QString& path) const;
    int connectionCount() const { return m_connectionCount; }

    // Archives by file name; a creation request adds "<name>.tar.gz", an archive as `controllerBackup` makes
    // it, to them when the backup list is read the `setBackupListedAtCheck`-th time after it (never when
    // none). Downloads answer with a "content-disposition" of the archive's name unless another value (or
    // none: no header) is set.
    void setBackupArchive(const QString& name, const QByteArray& archive) { m_backups.insert(name, archive); }
    void setBackupListedAtCheck(std::optional<int> check) { m_backupListedAtCheck = check; }
    void setBackupContentDisposition(std::optional<QByteArray> value) { m_backupDisposition = value; }
    const QByteArray& uploadedArchive() const { return m_uploadedArchive; }

    const QList<SimulatedRequest>& requests() const { return m_requests; }

Q_SIGNALS:
    void requestReceived();
    // An answer with `status` goes out for `request`.
    void requestAnswered(const test::SimulatedRequest& request, int status);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Route
    {
        QByteArray method;
        QRegularExpression path;
        Handler handler;
    };
    struct Injected
    {
        std::optional<Fault> fault;
        std::optional<SimulatedReply> reply;
    };

    void handle(HttpConnection& connection, const SimulatedRequest& request);
    // Carries out a fault that leaves the request without a whole answer; false for any other.
    bool endedByFault(
        HttpConnection& connection, const SimulatedRequest& request, std::optional<Fault> fault);
    void opened(const SimulatedRequest& request);
    void answered(const SimulatedRequest& request);
    SimulatedRequest parse(const QByteArray& method, const QByteArray& target,
        const QHash<QByteArray, QByteArray>& headers, const QByteArray& body) const;
    SimulatedReply dispatch(const QByteArray& method, const QString& path, const QByteArray& body,
        const SimulatedRequest& request);
    // The next injected misbehaviour, else the first failure scripted for this request.
    Injected takeInjected(const SimulatedRequest& request);
    SimulatedReply serveBatch(const SimulatedRequest& request);
    SimulatedReply serveBackup(const QByteArray& method, const QString& path, const QByteArray& body);
    SimulatedReply serveBackupList(const QByteArray& method, const QString& path);
    void countChange(const QString& user);
    QList<std::pair<QByteArray, QByteArray>> changeHeaders() const;

    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QString, QString> m_passwords;
    QList<Route> m_routes;
    ResourceStore m_resources;
    int m_changeCounter = 100;
    QString m_lastChangeBy;
    bool m_sendsChangeHeaders = true;
    std::deque<Injected> m_injected;
    struct Failure
    {
        QByteArray method;
        QRegularExpression path;
        Injected injected;

        bool fits(const SimulatedRequest& request) const
        {
            return method == request.method && path.match(request.path).hasMatch();
        }
    };
    void addFailure(const QByteArray& method, const QString& pathPattern, Injected injected);
    QList<Failure> m_failures;
    QList<Failure> m_standingFailures;
    bool m_stallHandshake = false;
    std::chrono::milliseconds m_answerDelay { 0 };
    QHash<QString, int> m_open;
    QHash<QString, int> m_mostOpen;
    int m_connectionCount = 0;
    QHash<QString, QByteArray> m_backups;
    std::optional<int> m_backupListedAtCheck = 1;
    std::optional<QString> m_pendingBackup;
    int m_backupChecks = 0;
    std::optional<std::optional<QByteArray>> m_backupDisposition;
    QByteArray m_uploadedArchive;
    QList<SimulatedRequest> m_requests;
};

} // namespace test
