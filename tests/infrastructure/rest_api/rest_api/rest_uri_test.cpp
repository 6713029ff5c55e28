#include "infrastructure/rest_api/rest_api/rest_uri.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace uri = infra::rest_uri;

struct PathCase
{
    const char* name;
    std::function<QString()> build;
    QString expected;
};

class RestUriTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(RestUriTest, BuildsThePath)
{
    EXPECT_EQ(GetParam().build(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, RestUriTest,
    ::testing::Values(
        PathCase { "group_scene",
            [] { return uri::lightGroupUriForScene(QStringLiteral("g1"), QStringLiteral("s2")); },
            QStringLiteral("rest/devices/lights/groups/g1?sceneId=s2") },
        PathCase { "light_delete", [] { return uri::lightDeleteUri(QStringLiteral("l1")); },
            QStringLiteral("rest/devices/lights?deviceId=l1") },
        PathCase { "switch_subscribe", [] { return uri::switchesSubscribeUri(QStringLiteral("sw")); },
            QStringLiteral("rest/devices/controls/switches/sw/event?subscribe") },
        PathCase { "scene_caller_with_scene",
            [] { return uri::scenecallerUriWithSceneId(QStringLiteral("c"), QStringLiteral("s")); },
            QStringLiteral("rest/devices/scenes/scenecallers/c?sceneId=s") },
        PathCase { "device_position",
            [] {
                return uri::devicePositionUri(
                    QStringLiteral("p"), QStringLiteral("f"), QStringLiteral("r"), QStringLiteral("d"));
            },
            QStringLiteral("rest/devices/structures/p/f/r?devicePositionId=d") },
        PathCase { "dali_ethernet_delete_keeps_colons",
            [] { return uri::daliEthernetDeleteUri(QStringLiteral("00:1a:2b:3c:4d:5e"), 5000); },
            QStringLiteral("rest/mods/dali/ethernet?macAddress=00:1a:2b:3c:4d:5e&port=5000") },
        PathCase { "backup_archive", [] { return uri::backupArchiveName(QStringLiteral("b1.tar.gz")); },
            QStringLiteral("rest/system/backup/archive?backupName=b1.tar.gz") },
        PathCase { "id_cannot_leave_its_segment",
            [] { return uri::lightGroupOnOffUri(QStringLiteral("g1/system/users?x=1&y")); },
            QStringLiteral("rest/devices/lights/groups/g1%2Fsystem%2Fusers%3Fx%3D1%26y/onoff") },
        PathCase { "dots_inside_a_segment_stay", [] { return uri::lightUri(QStringLiteral("a..b/.c")); },
            QStringLiteral("rest/devices/lights/a..b%2F.c") },
        PathCase { "dot_ids_as_query_values_stay", [] { return uri::lightDeleteUri(QStringLiteral("..")); },
            QStringLiteral("rest/devices/lights?deviceId=..") },
        PathCase { "query_value_cannot_add_items",
            [] { return uri::sensorGroupUriForDevice(QStringLiteral("sg 1"), QStringLiteral("s&hmac=0")); },
            QStringLiteral("rest/devices/controls/sensors/groups/sg%201?deviceId=s%26hmac%3D0") }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RestUriEmptyId, IsRefusedForEveryPartOfAPath)
{
    EXPECT_THROW(uri::lightGroupUri(QString()), infra::EmptyIdError);
    EXPECT_THROW(uri::lightDeleteUri(QString()), infra::EmptyIdError);
    EXPECT_THROW(uri::roomUri(QStringLiteral("p"), QString(), QStringLiteral("r")), infra::EmptyIdError);
}

// A server that decodes "%2F" and then resolves dot segments would send these to another object.
TEST(RestUriDotSegmentId, IsRefusedInEveryPathSegment)
{
    for (const char* id : { ".", "..", "a/..", "../a", "a/./b", "a\\..", "./" }) {
        SCOPED_TRACE(id);
        const QString dotted = QString::fromLatin1(id);
        EXPECT_THROW(uri::lightGroupUri(dotted), infra::DotSegmentIdError);
        EXPECT_THROW(
            uri::roomUri(QStringLiteral("p"), dotted, QStringLiteral("r")), infra::DotSegmentIdError);
        EXPECT_THROW(
            uri::devicePositionUri(dotted, QStringLiteral("f"), QStringLiteral("r"), QStringLiteral("d")),
            infra::DotSegmentIdError);
    }
}

} // namespace
