/*
 * Turns the controller's sensor records into motion and light sensors and writes back a changed
 * user description. findAll and findByIds both read the sensor list and pass records to convert,
 * which adds details, extended technology information, group membership and motion state in that
 * order. applyChangedAttributes writes first and then reads the sensor again through findByIds.
 * The descriptions kept by technology URL are the only sensor data that lasts between calls, and
 * convert fills them before it builds a sensor. Coroutines that use members after a suspension
 * hold a shared pointer to the repository.
 */
#include "infrastructure/light_management/logical_device/rest_basic_sensor_repository.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/logical_device/light_sensor.h"
#include "domain/light_management/logical_device/motion_sensor.h"
#include "foundation/async/attempt.h"
#include "infrastructure/rest_api/aggregated_group/all_results.h"
#include "misc/logger.h"

#include <QUrl>

#include <vector>

namespace infra {
namespace {

using Extended = dto::SensorExtendedTechnologyInfo;

// Lower case, because convert lowers the reported type before comparing.
const QString motionSensorType = QStringLiteral("identifiablemotionsensor");
const QString lightSensorType = QStringLiteral("identifiablelightsensor");

std::optional<QString> technologyUrlOf(const dto::Sensor& sensor)
{
    // An empty URL counts as none. It would otherwise become a shared key in m_userDescriptions
    // and give unrelated sensors one description.
    if (!sensor.technologyInfo || !sensor.technologyInfo->url || sensor.technologyInfo->url->isEmpty())
        return std::nullopt;
    return sensor.technologyInfo->url;
}

// Only a path below the controller's own address is read with a signed request: anything that could name
// another host, climb out of the path or carry its own query stays unread.
bool isControllerPath(const QString& path)
{
    if (path.startsWith(u'/') || path.contains(QStringLiteral("//")) || path.contains(QStringLiteral(".."))
        || path.contains(u'?') || path.contains(u'#'))
        return false;
    // A scheme without slashes, as in "data:x", passes the text checks above; isRelative turns it
    // down because a relative URL has no scheme.
    const QUrl url(path, QUrl::StrictMode);
    return url.isValid() && url.isRelative() && url.host().isEmpty();
}

// The id segment of a public sensor URL, compared whole: "ls1" is not the sensor of ".../ls12".
bool namesSensor(const std::optional<QString>& url, const QString& sensorId)
{
    return url && url->section(u'/', -1) == sensorId;
}

domain::LightSensorType lightSensorTypeOf(const dto::Sensor& sensor)
{
    if (!sensor.extendedTechnologyInfo)
        return domain::LightSensorType::normal;
    // Spot is asked first, so it wins if both URLs end in this sensor's id.
    if (namesSensor(sensor.extendedTechnologyInfo->publicBrightnessSensorSpotUrl, sensor.id))
        return domain::LightSensorType::spot;
    if (namesSensor(sensor.extendedTechnologyInfo->publicBrightnessSensorDiffuseUrl, sensor.id))
        return domain::LightSensorType::diffuse;
    return domain::LightSensorType::normal;
}

QSet<QString> sensorIdsInGroups(const QList<dto::SensorGroup>& groups)
{
    QSet<QString> ids;
    for (const dto::SensorGroup& group : groups) {
        std::visit(
            [&ids](const auto& variant) {
                for (const auto& device : variant.devices)
                    ids.insert(device.id);
            },
            group);
    }
    return ids;
}

// What one extended-information read left for its sensor.
enum class ExtendedOutcome { read, withoutInformation, leftOut };

// Sorts a failed read by rethrowing it. wrongConfiguration drops the sensor from the result,
// another domain error keeps it without extended information, and an exception of a different type
// passes through to the caller, which must be ready to catch it.
ExtendedOutcome outcomeOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const domain::DomainErrorException& failure) {
        return failure.error() == domain::DomainError::wrongConfiguration
            ? ExtendedOutcome::leftOut
            : ExtendedOutcome::withoutInformation;
    }
}

QCoro::Task<std::optional<Extended>> noExtendedInformation()
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<Extended>> readExtended(std::shared_ptr<IDeviceRestApi> api, QString path)
{
    auto read = api->getSensorExtendedTechnologyInfo(std::move(path), QSet<int> { 401, 404 });
    Extended extended = co_await std::move(read);
    co_return extended;
}

// Not a coroutine itself, so the reference parameters are used up before it returns; the read it
// starts owns copies of the API pointer and the path. Each branch returns a task, which gives
// withExtendedInformation one read per detail and keeps the indexes aligned.
QCoro::Task<std::optional<Extended>> extendedReadOf(
    const std::shared_ptr<IDeviceRestApi>& api, const dto::Sensor& detail)
{
    const std::optional<QString> url = technologyUrlOf(detail);
    if (!url)
        return noExtendedInformation();
    if (!isControllerPath(*url)) {
        foundation::log(QStringLiteral("Technology URL of sensor ") + detail.id
            + QStringLiteral(" is no controller path; the sensor is read without extended information"));
        return noExtendedInformation();
    }
    return readExtended(api, *url);
}

} // namespace

RestBasicSensorRepository::RestBasicSensorRepository(
    std::shared_ptr<IDeviceRestApi> deviceApi, std::shared_ptr<TaskModuleMapping> taskModuleMapping)
    : m_deviceApi(std::move(deviceApi))
    , m_taskModuleMapping(std::move(taskModuleMapping))
{
}

QCoro::Task<RestBasicSensorRepository::SensorSet> RestBasicSensorRepository::findAll()
{
    auto self = shared_from_this();
    auto listed = self->m_deviceApi->getSensorList();
    const dto::SensorList list = co_await std::move(listed);
    auto converted = self->convert(list.devices());
    SensorSet sensors = co_await std::move(converted);
    co_return sensors;
}

QCoro::Task<RestBasicSensorRepository::SensorSet> RestBasicSensorRepository::findByIds(
    foundation::OrderedSet<QString> ids)
{
    auto self = shared_from_this();
    auto listed = self->m_deviceApi->getSensorList();
    const dto::SensorList list = co_await std::move(listed);
    QList<dto::Sensor> wanted;
    for (const dto::Sensor& sensor : list.devices()) {
        // Ids the controller does not list are skipped without an error, so the result can be
        // smaller than the request.
        if (ids.contains(sensor.id))
            wanted.append(sensor);
    }
    auto converted = self->convert(std::move(wanted));
    SensorSet sensors = co_await std::move(converted);
    co_return sensors;
}

QCoro::Task<domain::LogicalDeviceValue> RestBasicSensorRepository::applyChangedAttributes(
    domain::LogicalDeviceValue stored, domain::LogicalDeviceValue changed)
{
    auto self = shared_from_this();
    // These refer to objects held by the parameters, which live in the coroutine frame and so
    // survive the suspensions below.
    const auto* storedSensor = stored.as<domain::BasicSensor>();
    const auto* changedSensor = changed.as<domain::BasicSensor>();
    if (!storedSensor || !changedSensor)
        throw std::logic_error("The device type is not supported.");
    if (storedSensor->userDescription() != changedSensor->userDescription()) {
        auto written = self->writeUserDescription(changed->id(), changedSensor->userDescription());
        co_await std::move(written);
    }
    foundation::OrderedSet<QString> ids;
    ids.insert(changed->id());
    auto found = self->findByIds(std::move(ids));
    const SensorSet sensors = co_await std::move(found);
    // Also empty when convert left the sensor out, for example because its type is neither motion
    // nor light.
    if (sensors.isEmpty())
        throw domain::DomainErrorException(domain::DomainError::wrongConfiguration,
            QStringLiteral("The controller no longer reports sensor ") + changed->id());
    co_return *sensors.begin();
}

QCoro::Task<RestBasicSensorRepository::SensorSet> RestBasicSensorRepository::convert(
    QList<dto::Sensor> records)
{
    auto self = shared_from_this();
    auto api = self->m_deviceApi;
    if (records.isEmpty())
        co_return SensorSet {};
    const auto readDetails = [api](const dto::Sensor& record) { return api->getSensorDetails(record.id); };
    auto startingDetails = startEach(records, readDetails);
    auto detailReads = co_await std::move(startingDetails);
    auto allDetails = allResults(std::move(detailReads));
    QList<dto::Sensor> details = co_await std::move(allDetails);
    // Must come before the motion reads: it can drop sensors, and the motion list is built from
    // the details that remain.
    auto extending = self->withExtendedInformation(std::move(details));
    details = co_await std::move(extending);
    // All descriptions are stored before the first sensor is built. If two sensors share a URL and
    // only the second carries a description, the first one still gets it.
    self->rememberUserDescriptions(details);
    auto groupsRead = self->m_taskModuleMapping->getSensorGroupList();
    const QSet<QString> grouped = sensorIdsInGroups(co_await std::move(groupsRead));

    QList<QString> motionSensorIds;
    for (const dto::Sensor& detail : details) {
        if (detail.type.toLower() == motionSensorType)
            motionSensorIds.append(detail.id);
    }
    const auto readMotion = [api](const QString& id) { return api->getSensorMotionDetection(id); };
    auto startingMotion = startEach(motionSensorIds, readMotion);
    auto motionReads = co_await std::move(startingMotion);
    auto allMotion = allResults(std::move(motionReads));
    const QList<bool> motion = co_await std::move(allMotion);

    SensorSet sensors;
    // motion holds one entry per motion sensor in the order of details, so the index moves only in
    // the motion branch. For the details light, motion, motion it reads entries 0 and 1. Both
    // loops must apply the same type test.
    qsizetype motionIndex = 0;
    for (const dto::Sensor& detail : details) {
        const QString type = detail.type.toLower();
        const std::optional<QString> url = technologyUrlOf(detail);
        const std::optional<QString> description = url && self->m_userDescriptions.contains(*url)
            ? std::optional(self->m_userDescriptions.value(*url))
            : std::nullopt;
        const domain::Name name = domain::Name::withoutValidation(detail.name.value_or(QString()));
        if (type == motionSensorType) {
            const bool detected = motion.at(motionIndex++);
            sensors.insert(domain::MotionSensor(grouped.contains(detail.id), detail.id, name,
                detected ? domain::MotionDetection::motionDetected
                         : domain::MotionDetection::noMotionDetected,
                description));
        } else if (type == lightSensorType) {
            // The brightness is a constant here, not a reading. Sensors of any other type match
            // neither branch and are left out.
            sensors.insert(domain::LightSensor(domain::Brightness::fromDali(85), grouped.contains(detail.id),
                detail.id, lightSensorTypeOf(detail), name, description));
        }
    }
    co_return sensors;
}

QCoro::Task<QList<dto::Sensor>> RestBasicSensorRepository::withExtendedInformation(QList<dto::Sensor> details)
{
    auto api = m_deviceApi;
    // attempt turns an exception of a read into a value, so one failing sensor does not end the
    // loop below.
    const auto readExtended
        = [api](const dto::Sensor& detail) { return foundation::attempt(extendedReadOf(api, detail)); };
    auto starting = startEach(details, readExtended);
    std::vector<QCoro::Task<foundation::Attempt<std::optional<Extended>>>> reads
        = co_await std::move(starting);
    QList<dto::Sensor> kept;
    // The first unexpected error is held back until every read has been awaited; only then does it
    // end the whole conversion.
    std::exception_ptr firstError;
    for (qsizetype i = 0; i < details.size(); ++i) {
        const foundation::Attempt<std::optional<Extended>> outcome = co_await std::move(reads.at(i));
        if (!outcome.failed()) {
            kept.append(details.at(i).copyWith(std::nullopt, *outcome.value));
            continue;
        }
        try {
            if (outcomeOf(outcome.error) == ExtendedOutcome::withoutInformation)
                kept.append(details.at(i).copyWith(std::nullopt, std::optional<Extended> {}));
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
    co_return kept;
}

void RestBasicSensorRepository::rememberUserDescriptions(const QList<dto::Sensor>& details)
{
    for (const dto::Sensor& detail : details) {
        const std::optional<QString> url = technologyUrlOf(detail);
        const std::optional<QString> description = detail.userDescription();
        // A sensor without a description adds nothing, so it does not wipe what another sensor
        // with the same URL supplied. If several carry one, the last in the list wins.
        if (url && description)
            m_userDescriptions.insert(*url, *description);
    }
}

QCoro::Task<> RestBasicSensorRepository::writeUserDescription(
    QString sensorId, std::optional<QString> description)
{
    // Only this copy is used after the suspensions, so the coroutine needs no reference to the
    // repository.
    auto api = m_deviceApi;
    auto read = api->getSensorDetails(sensorId);
    const dto::Sensor detail = co_await std::move(read);
    // The description is part of the tag list, so the new list is derived from the detail just
    // read and not from the description alone.
    auto written = api->setSensorTags(sensorId, detail.setUserDescription(description).tagList);
    co_await std::move(written);
}

} // namespace infra
