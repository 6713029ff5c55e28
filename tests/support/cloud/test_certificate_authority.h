#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace test::cloud {

// A certificate authority made for this test run with openssl, and a server certificate it issued for
// 127.0.0.1. Nothing of it is committed; only the test's own network configuration trusts it.
struct TestCertificateAuthority
{
    QSslCertificate authority;
    QSslCertificate serverCertificate;
    QSslKey serverKey;

    // Adds the authority to this process's default TLS configuration, beside the system's authorities.
    void trustInThisProcess() const;

    // The authority the cloud tests trust, and one nobody trusts; each made once per process.
    static const TestCertificateAuthority& trusted();
    static const TestCertificateAuthority& unknown();
};

} // namespace test::cloud
