#include "support/cloud/test_certificate_authority.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <stdexcept>

namespace test::cloud {
namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read a generated test certificate");
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write the test certificate extensions");
}

// Test set-up only: each run takes a few milliseconds, before anything else runs.
void openssl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        throw std::runtime_error("openssl could not generate a test certificate");
}

QStringList newEcKey(const QString& keyPath)
{
    return { QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
        keyPath };
}

TestCertificateAuthority generate(const QString& name)
{
    QTemporaryDir dir;
    const auto path = [&dir](const char* file) { return dir.filePath(QString::fromLatin1(file)); };
    openssl(QStringList { QStringLiteral("req"), QStringLiteral("-x509") } + newEcKey(path("ca.key"))
        + QStringList { QStringLiteral("-out"), path("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
            QStringLiteral("-subj"), QStringLiteral("/CN=") + name, QStringLiteral("-addext"),
            QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
            QStringLiteral("keyUsage=critical,keyCertSign,cRLSign") });
    openssl(QStringList { QStringLiteral("req"), QStringLiteral("-new") } + newEcKey(path("server.key"))
        + QStringList { QStringLiteral("-out"), path("server.csr"), QStringLiteral("-subj"),
            QStringLiteral("/CN=127.0.0.1") });
    writeFile(path("server.ext"),
        "basicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n");
    openssl({ QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), path("server.csr"),
        QStringLiteral("-CA"), path("ca.pem"), QStringLiteral("-CAkey"), path("ca.key"),
        QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), path("server.pem"),
        QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), path("server.ext") });
    TestCertificateAuthority made;
    made.authority = QSslCertificate(readFile(path("ca.pem")), QSsl::Pem);
    made.serverCertificate = QSslCertificate(readFile(path("server.pem")), QSsl::Pem);
    made.serverKey = QSslKey(readFile(path("server.key")), QSsl::Ec, QSsl::Pem);
    if (made.authority.isNull() || made.serverCertificate.isNull() || made.serverKey.isNull())
        throw std::runtime_error("a generated test certificate cannot be read");
    return made;
}

} // namespace

void TestCertificateAuthority::trustInThisProcess() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(authority);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

const TestCertificateAuthority& TestCertificateAuthority::trusted()
{
    static const TestCertificateAuthority authority = generate(QStringLiteral("Quorvane Test Cloud CA"));
    return authority;
}

const TestCertificateAuthority& TestCertificateAuthority::unknown()
{
    static const TestCertificateAuthority authority = generate(QStringLiteral("Unknown Test CA"));
    return authority;
}

} // namespace test::cloud
