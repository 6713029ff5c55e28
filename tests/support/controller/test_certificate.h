#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace test {

// A self-signed certificate made for this test run with openssl (nothing of it is committed).
struct TestCertificate
{
    QSslCertificate certificate;
    QSslKey key;
    // The SHA-256 fingerprint in the form the pin store keeps.
    QString fingerprint;

    // Two different certificates, each made once per process.
    static const TestCertificate& primary();
    static const TestCertificate& other();
};

} // namespace test
