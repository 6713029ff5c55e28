/*
 * Tests how the device type repository numbers new type infos, uploads them and keeps its set when
 * something fails. Each test stores a type list at the simulated controller, calls reload() so
 * that the repository knows it, and then calls addAll(). The numbering is checked on the bodies of
 * the POST requests sent since a remembered request count, the rest on the repository's state. An
 * upload carries the whole list, known infos included, not just the new ones.
 */
#include "infrastructure/light_management/device_types/rest_device_type_info_repository.h"

#include "device_repositories_fixture.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "infrastructure/rest_api/rest_api/rest_device_type_info_api.h"
#include "support/run_task.h"

namespace {

using domain::DeviceType;
using domain::DeviceTypeInfo;
using Json = test::ResourceStore::Json;

const QString typesPath = QStringLiteral("rest/devices/types/");

// Uses the same manufacturer, "toc" value and measures as stored(), so an info and a stored entry
// with the same model count as the same type whatever their ids. An empty id marks an info that
// still needs a number.
DeviceTypeInfo info(const char* id, const char* model, DeviceType type = DeviceType::light)
{
    return DeviceTypeInfo(type, QString::fromLatin1(id), QStringLiteral("Ombrix"), QString::fromLatin1(model),
        QStringLiteral("toc"), 0.1, 0.6, 0.6);
}

Json stored(int id, const char* model)
{
    return Json { { "id", id }, { "deviceCategory", 0 }, { "manufacturer", "Ombrix" }, { "model", model },
        { "toc", "toc" }, { "height", 0.1 }, { "width", 0.6 }, { "depth", 0.6 } };
}

class DeviceTypeInfoRepositoryTest : public test::RealisticInstallationFixture
{
protected:
    void storeTypes(const Json& types)
    {
        controller->resources().set(typesPath, Json { { "types", types } });
    }

    // The ids and models of the uploads since `from`, one line per upload.
    QStringList uploadsSince(qsizetype from) const
    {
        // Requests other than POST are skipped, so the reads between uploads do not matter. An
        // upload of K0 with id 0 and A with id 2 becomes "0 K0, 2 A".
        QStringList uploads;
        for (qsizetype i = from; i < controller->requests().size(); ++i) {
            const test::SimulatedRequest& request = controller->requests().at(i);
            if (request.method != "POST")
                continue;
            QStringList types;
            const Json body = Json::parse(request.body.toStdString());
            for (const Json& type : body.at("types"))
                types.append(QString::number(type.at("id").get<int>()) + u' '
                    + QString::fromStdString(type.at("model").get<std::string>()));
            uploads.append(types.join(QStringLiteral(", ")));
        }
        return uploads;
    }

    std::shared_ptr<infra::RestDeviceTypeInfoRepository> repository
        = std::make_shared<infra::RestDeviceTypeInfoRepository>(
            std::make_shared<infra::RestDeviceTypeInfoApi>(caller, apiUtils));
};

TEST_F(DeviceTypeInfoRepositoryTest, NewInfosAreNumberedAfterTheHighestNumberInUse)
{
    // New infos do not simply take the next free number: with 0 to 2 known they are expected as 6
    // and 7, with an empty list as 0 and 1. An info that brings its own id keeps it, and one that
    // is known already, even under another id, is not added again; if nothing is new, no upload is
    // sent.
    const struct
    {
        const char* name;
        Json known;
        QList<DeviceTypeInfo> added;
        QStringList uploads;
    } rows[] = {
        { "an empty list", Json::array(), { info("", "A"), info("", "B") }, { QStringLiteral("0 A, 1 B") } },
        { "three known and two new", Json::array({ stored(0, "K0"), stored(1, "K1"), stored(2, "K2") }),
            { info("", "A"), info("", "K1"), info("", "B") },
            { QStringLiteral("0 K0, 1 K1, 2 K2, 6 A, 7 B") } },
        { "known ones under another id", Json::array({ stored(0, "K0"), stored(1, "K1") }),
            { info("7", "K0"), info("", "K1") }, {} },
        { "a new one with a number of its own", Json::array({ stored(0, "K0") }), { info("5", "A") },
            { QStringLiteral("0 K0, 5 A") } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        storeTypes(row.known);
        // The rows share one repository, so it has to read this row's list before adding, or it
        // would compare with the list of the row before.
        ASSERT_FALSE(test::runTask(repository->reload()).threw());
        const qsizetype before = requestCount();

        const auto added
            = test::runTask(repository->addAll(foundation::OrderedSet<DeviceTypeInfo>(row.added)));

        ASSERT_FALSE(added.threw());
        EXPECT_EQ(uploadsSince(before), row.uploads);
        // The set is the controller's list again, so every added info is found by its values.
        for (const DeviceTypeInfo& each : row.added)
            EXPECT_NO_THROW(repository->getInfoIndex(each.withId(QString())));
    }
}

TEST_F(DeviceTypeInfoRepositoryTest, OverlappingUploadsNumberTheNewInfosOnce)
{
    storeTypes(Json::array({ stored(0, "K0") }));
    ASSERT_FALSE(test::runTask(repository->reload()).threw());
    const qsizetype before = requestCount();
    const foundation::OrderedSet<DeviceTypeInfo> fresh { info("", "A"), info("", "B") };

    // QCoro tasks start running when they are called, so the second call begins while the first is
    // still waiting for the controller.
    auto first = repository->addAll(fresh);
    auto second = repository->addAll(fresh);
    ASSERT_FALSE(test::runTask(std::move(first)).threw());
    ASSERT_FALSE(test::runTask(std::move(second)).threw());

    // One upload only: the second call finds A and B already known once its turn comes. The set
    // then holds K0, A and B.
    EXPECT_EQ(uploadsSince(before), QStringList({ QStringLiteral("0 K0, 2 A, 3 B") }));
    EXPECT_EQ(repository->state().size(), 3);
}

TEST_F(DeviceTypeInfoRepositoryTest, EveryFailureIsUnknownAndAFailedUploadKeepsTheSet)
{
    storeTypes(Json::array({ stored(0, "K0") }));
    ASSERT_FALSE(test::runTask(repository->reload()).threw());
    // A copy, so that it still shows the old set after the two failing calls.
    const auto before = repository->state();

    // failFirst() takes a pattern, hence the escaped path.
    controller->failFirst("POST", QRegularExpression::escape(typesPath), 500);
    const auto upload = test::runTask(repository->addAll({ info("", "A") }));
    // The reply succeeds as HTTP, but its id is a text where a number is needed and the other
    // fields are absent, so the reload fails while reading the body.
    controller->injectReply({ 200, QByteArrayLiteral(R"({"types": [{"id": "x"}]})") });
    const auto reload = test::runTask(repository->reload());

    for (const auto* outcome : { &upload, &reload }) {
        ASSERT_TRUE(outcome->threw());
        try {
            // An exception of another type is not caught here and fails the test by leaving it.
            outcome->rethrow();
        } catch (const domain::DomainErrorException& failure) {
            EXPECT_EQ(failure.error(), domain::DomainError::unknown);
        }
    }
    EXPECT_EQ(repository->state(), before);
}

} // namespace
