#include "infrastructure/rest_api/rest_caller/request_signer.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The digest as openssl computes it, so the signer is not only checked against itself.
QString opensslHmacSha1(const QString& key, const QByteArray& data)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
        { QStringLiteral("dgst"), QStringLiteral("-sha1"), QStringLiteral("-mac"), QStringLiteral("HMAC"),
            QStringLiteral("-macopt"),
            QStringLiteral("hexkey:") + QString::fromLatin1(key.toUtf8().toHex()) });
    openssl.write(data);
    openssl.closeWriteChannel();
    EXPECT_TRUE(openssl.waitForFinished(10000));
    const QString output = QString::fromLatin1(openssl.readAllStandardOutput()).trimmed();
    return output.section(QStringLiteral("= "), 1);
}

struct SigningCase
{
    const char* name;
    QString path;
    QByteArray body;
    QString macItem;
    QString signedText;
};

class RequestSignerTest : public ::testing::TestWithParam<SigningCase>
{
};

TEST_P(RequestSignerTest, SignsThePathItemsAndBodyAndPutsTheDigestLast)
{
    const SigningCase& row = GetParam();
    const QString password = QStringLiteral("pässwort");
    const infra::RequestSigner signer(QStringLiteral("administrator"), password);

    const QString target = signer.signedTarget(row.path, row.body, row.macItem);

    const QString digest = opensslHmacSha1(password, row.signedText.toUtf8() + row.body);
    ASSERT_EQ(digest.size(), 40);
    EXPECT_EQ(target, row.signedText + QStringLiteral("&hmac=") + digest);
}

INSTANTIATE_TEST_SUITE_P(Vectors, RequestSignerTest,
    ::testing::Values(SigningCase { "get_without_filter", QStringLiteral("rest/system"), {}, {},
                          QStringLiteral("rest/system?username=administrator") },
        SigningCase { "path_with_query", QStringLiteral("rest/system/power?reboot"), {}, {},
            QStringLiteral("rest/system/power?reboot&username=administrator") },
        SigningCase { "filter_and_body", QStringLiteral("rest/devices/lights/groups/g1"),
            QByteArrayLiteral("{\"name\":\"Küche\"}"), QStringLiteral("macAdr=00:1A:2B:3C:4D:5E"),
            QStringLiteral(
                "rest/devices/lights/groups/g1?username=administrator&macAdr=00:1A:2B:3C:4D:5E") }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RequestSignerDigest, ChangesWithOneByteOfTheBody)
{
    const infra::RequestSigner signer(QStringLiteral("administrator"), QStringLiteral("pandoret"));
    QByteArray archive(1000, 'a');
    const QString first = signer.signedTarget(QStringLiteral("rest/system/backup/archive"), archive, {});
    archive[500] = 'b';
    EXPECT_NE(first, signer.signedTarget(QStringLiteral("rest/system/backup/archive"), archive, {}));
}

} // namespace
