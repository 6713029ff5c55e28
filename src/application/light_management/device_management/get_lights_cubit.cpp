#include "application/light_management/device_management/get_lights_cubit.h"

#include "application/utils/read_failure.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "foundation/async/time_slice.h"
#include "foundation/async/zero_pause.h"

#include <QPointer>

namespace app {
namespace {

using domain::Group;
using domain::Light;
using domain::LightType;
using Devices = domain::LogicalDeviceRepository::DeviceSet;

GetLightsLoaded splitByType(const Devices& devices)
{
    GetLightsLoaded loaded;
    for (const domain::LogicalDeviceValue& device : devices) {
        const Light* light = device.as<Light>();
        if (!light)
            continue;
        switch (light->lightType()) {
        case LightType::tunableWhiteLight:
            loaded.tunableWhiteLights.insert(*light);
            break;
        case LightType::dimmableLight:
            loaded.dimmableLights.insert(*light);
            break;
        case LightType::onOffLight:
            loaded.onOffLights.insert(*light);
            break;
        case LightType::emergencyLight:
            loaded.emergencyLights.insert(*light);
            break;
        case LightType::unknownLight:
            break;
        }
    }
    return loaded;
}

// Thousands of lights against every group's lights took milliseconds on top of the groups' read, in the
// turn that read ended: a few milliseconds a turn, counted with the work that turn did before.
QCoro::Task<Devices> withoutGroupedLights(Devices lights, foundation::OrderedSet<Group> groups)
{
    foundation::TimeSlice slice;
    QSet<QString> grouped;
    for (const Group& group : groups) {
        for (const QString& id : group.lightIds())
            grouped.insert(id);
        co_await slice.pause();
    }
    Devices unassigned;
    for (const domain::LogicalDeviceValue& light : lights) {
        if (!grouped.contains(light->id()))
            unassigned.insert(light);
        co_await slice.pause();
    }
    co_return unassigned;
}

} // namespace

GetLightsCubit::GetLightsCubit(
    std::shared_ptr<domain::GroupRepository> groups, std::shared_ptr<domain::LogicalDeviceRepository> devices)
    : BlocListenersMixin(GetLightsInitial {})
    , m_groups(std::move(groups))
    , m_devices(std::move(devices))
{
}

QCoro::Task<> GetLightsCubit::loadLights(std::optional<QString> groupId)
{
    QPointer self(this);
    const auto groups = m_groups;
    const auto devices = m_devices;
    emit(GetLightsLoading {});
    // The loading state reaches the screens before the work starts.
    co_await foundation::zeroPause();
    if (!self)
        co_return;
    std::optional<GetLightsState> outcome;
    try {
        Devices lights;
        if (!groupId) {
            auto readingLights = devices->findByType<Light>();
            Devices all = co_await std::move(readingLights);
            // The lights' read ends in milliseconds of work of its own: the groups' read, which starts with
            // more, waits for the next turn when this one is used up.
            foundation::TimeSlice turn;
            co_await turn.pause();
            auto readingGroups = groups->findAll();
            foundation::OrderedSet<Group> allGroups = co_await std::move(readingGroups);
            auto sorting = withoutGroupedLights(std::move(all), std::move(allGroups));
            lights = co_await std::move(sorting);
        } else if (const std::optional<Group> group = groups->getById(*groupId)) {
            lights = devices->getDevices(group->lightIds());
        }
        outcome = splitByType(lights);
    } catch (...) {
        outcome = GetLightsFailure { readFailureOf(std::current_exception()) };
    }
    if (self)
        emit(*outcome);
}

} // namespace app
