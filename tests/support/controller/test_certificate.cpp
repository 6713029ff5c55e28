/*
 * Makes throwaway self-signed certificates by running the openssl command-line tool, which has to
 * be installed. The two accessors each pass their own common name to one generator, which writes
 * key and certificate to a temporary directory, reads both back and adds the fingerprint. Any
 * failure throws std::runtime_error.
 */
#include "support/controller/test_certificate.h"

#include "infrastructure/quorvane_connection/certificate_fingerprint.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace test {
namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the generated test certificate");
    return file.readAll();
}

TestCertificate generate(const QString& commonName)
{
    // The directory and the private key in it are deleted when this function returns, so both
    // files must be read before then.
    QTemporaryDir dir;
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certificatePath = dir.filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    // "-nodes" leaves the key unencrypted, so QSslKey can read it below without a passphrase.
    openssl.start(QStringLiteral("openssl"),
        { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
            QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
            QStringLiteral("-nodes"), QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"),
            certificatePath, QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
            QStringLiteral("/CN=") + commonName });
    // Test set-up only: the generation takes a few milliseconds and nothing else runs yet.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl could not generate the test certificate");
    TestCertificate made;
    made.certificate = QSslCertificate(readFile(certificatePath), QSsl::Pem);
    // The algorithm must match "-newkey ec" above; with another one the key would be null and the
    // check below would throw.
    made.key = QSslKey(readFile(keyPath), QSsl::Ec, QSsl::Pem);
    if (made.certificate.isNull() || made.key.isNull())
        throw std::runtime_error("the generated test certificate cannot be read");
    made.fingerprint = infra::certificateFingerprint(made.certificate);
    return made;
}

} // namespace

const TestCertificate& TestCertificate::primary()
{
    // A function-local static is initialised once even with several threads; if generate() throws,
    // the next call tries again.
    static const TestCertificate certificate = generate(QStringLiteral("simulated-controller"));
    return certificate;
}

const TestCertificate& TestCertificate::other()
{
    static const TestCertificate certificate = generate(QStringLiteral("impostor-controller"));
    return certificate;
}

} // namespace test
