/*
 * Reads task modules and sensor groups in two stages, first the list and then each entry by its
 * id, and picks out touch-dim modules by the switch their input names. The reads of one list may
 * overlap, while deletions wait for each other. Creating a push-button's module and clearing its
 * leftovers hold the same lock from start to end, because a module that is created but not yet
 * wired has no input, just like a leftover. The filters work on a list that was already read and
 * send no requests.
 */
#include "infrastructure/rest_api/aggregated_group/task_module_mapping.h"

#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "infrastructure/rest_api/aggregated_group/all_results.h"
#include "infrastructure/rest_api/dto/record/codec.h"
#include "infrastructure/rest_api/dto/task_modules/process_input.h"
#include "misc/logger.h"

#include <type_traits>

namespace infra {
namespace {

const QString broadcastSwitch = QStringLiteral("broadcast");

// There are two kinds of absence: a null pointer means that the module is no touch dim, an empty
// optional behind the pointer means a touch dim without an input. The pointer leads into `module`
// and must not outlive it.
const std::optional<QString>* touchDimInput(const dto::TaskModule& module)
{
    if (const auto* touchDim = std::get_if<dto::TouchDim>(&module))
        return &touchDim->input;
    if (const auto* colorTouchDim = std::get_if<dto::ColorTouchDim>(&module))
        return &colorTouchDim->input;
    return nullptr;
}

// The switch a touch dim's input names ("rest/devices/controls/switches/" and the switch's id, with or
// without a leading slash), whole: "s1" must not find the module of "s12".
std::optional<QStringView> inputSwitchOf(const dto::TaskModule& module)
{
    const std::optional<QString>* input = touchDimInput(module);
    if (!input || !*input)
        return std::nullopt;
    // From here on only views of the module's own string are cut, so the result is valid only as
    // long as the module is.
    QStringView relative(**input);
    if (relative.startsWith(u'/'))
        relative = relative.sliced(1);
    if (!relative.startsWith(dto::switchInputPrefix))
        return std::nullopt;
    // For "/rest/devices/controls/switches/s12" the slash goes first, then the prefix, which
    // leaves "s12"; an input outside that path was turned away above.
    return relative.sliced(dto::switchInputPrefix.size());
}

// Whether `module` is a touch dim whose input is the switch `switchId`. Compared in place: a conversion asks
// this for every pair of push-button and module of the installation.
bool isTouchDimOfSwitch(const dto::TaskModule& module, const QString& switchId)
{
    // The broadcast switch's module is known by its input's name alone.
    if (switchId == broadcastSwitch) {
        // A substring is enough here, unlike the whole-id comparison used for the other switches
        // below.
        const std::optional<QString>* input = touchDimInput(module);
        return input && *input && (*input)->contains(broadcastSwitch);
    }
    const std::optional<QStringView> named = inputSwitchOf(module);
    return named && *named == switchId;
}

// A push-button module named `name` that no switch drives and that drives no group.
bool isUnwiredTouchDim(const dto::TaskModule& module, const QString& name)
{
    // An absent input counts like an empty one, and absent outputs count like an empty list.
    return std::visit(
        [&name](const auto& variant) {
            using Variant = std::decay_t<decltype(variant)>;
            // Decided at compile time, so the other module types need no `input` or `outputs`
            // member for this to build.
            if constexpr (std::is_same_v<Variant,
                              dto::TouchDim> || std::is_same_v<Variant, dto::ColorTouchDim>)
                return variant.name == name && variant.input.value_or(QString()).isEmpty()
                    && variant.outputs.value_or(QList<dto::Output>()).isEmpty();
            else
                return false;
        },
        module);
}

// A switch-only push-button gets a touch-dim module as well; wireSwitchModule makes the difference
// by turning off its dim function.
dto::TaskModuleType moduleTypeFor(domain::SwitchFunction function)
{
    switch (function) {
    case domain::SwitchFunction::switchOnly:
    case domain::SwitchFunction::touchDim:
        return dto::TaskModuleType::touchdim;
    case domain::SwitchFunction::colorTouchDim:
        return dto::TaskModuleType::colortouchdim;
    default:
        return dto::TaskModuleType::unknown;
    }
}

} // namespace

TaskModuleMapping::TaskModuleMapping(
    std::shared_ptr<ITaskModuleRestApi> taskModuleApi, std::shared_ptr<ISensorGroupRestApi> sensorGroupApi)
    : m_taskModuleApi(std::move(taskModuleApi))
    , m_sensorGroupApi(std::move(sensorGroupApi))
{
}

QCoro::Task<QString> TaskModuleMapping::createTaskModule(dto::TaskModuleType type, QString name)
{
    // The codec is the one source of the type's name on the wire; it writes a JSON string, which
    // is unpacked here for the API.
    const std::string wireType = dto::Codec<dto::TaskModuleType>::write(type).get<std::string>();
    return m_taskModuleApi->createTaskModule(QString::fromStdString(wireType), std::move(name));
}

QCoro::Task<QList<dto::TaskModule>> TaskModuleMapping::getTaskModuleList()
{
    auto api = m_taskModuleApi;
    auto listed = api->getTaskModuleList();
    const dto::TaskModuleList list = co_await std::move(listed);
    // The API pointer is captured by value, so the reads do not depend on this mapping being
    // alive.
    const auto read = [api](const dto::TaskModuleListEntry& entry) { return api->getTaskModule(entry.id); };
    auto starting = startEach(list.modules, read);
    auto reads = co_await std::move(starting);
    // One module that cannot be read fails the whole list, so callers do not get a list with gaps.
    auto all = allResults(std::move(reads));
    QList<dto::TaskModule> modules = co_await std::move(all);
    co_return modules;
}

QCoro::Task<QList<dto::TaskModule>> TaskModuleMapping::getTaskModulesBySwitchId(QString switchId)
{
    auto self = shared_from_this();
    auto read = self->getTaskModuleList();
    const QList<dto::TaskModule> modules = co_await std::move(read);
    co_return touchDimsOfSwitch(modules, switchId);
}

QList<dto::TaskModule> TaskModuleMapping::touchDimsOfSwitch(
    const QList<dto::TaskModule>& modules, const QString& switchId)
{
    QList<dto::TaskModule> found;
    for (const dto::TaskModule& module : modules) {
        // Modules are compared whole, so one that occurs twice in the input appears once in the
        // result.
        if (isTouchDimOfSwitch(module, switchId) && !found.contains(module))
            found.append(module);
    }
    return found;
}

// Modules whose inputs name s1, s12 and s1 again give two entries: s1 with two modules and s12
// with one. A switch without a module has no key at all.
QHash<QString, QList<dto::TaskModule>> TaskModuleMapping::touchDimsBySwitch(
    const QList<dto::TaskModule>& modules)
{
    QHash<QString, QList<dto::TaskModule>> bySwitch;
    for (const dto::TaskModule& module : modules) {
        const std::optional<QStringView> named = inputSwitchOf(module);
        if (!named)
            continue;
        // The key is a copy, since `named` is only a view into the module's input.
        QList<dto::TaskModule>& found = bySwitch[named->toString()];
        if (!found.contains(module))
            found.append(module);
    }
    return bySwitch;
}

QString TaskModuleMapping::broadcastSwitchId()
{
    return broadcastSwitch;
}

QCoro::Task<std::optional<dto::TaskModule>> TaskModuleMapping::getBroadcastSwitchTaskModule()
{
    auto self = shared_from_this();
    // There is no direct request for this module: the whole list is read and filtered, and the
    // first match in list order wins.
    auto read = self->getTaskModulesBySwitchId(broadcastSwitch);
    const QList<dto::TaskModule> modules = co_await std::move(read);
    if (modules.isEmpty())
        co_return std::nullopt;
    co_return modules.first();
}

QCoro::Task<QList<dto::SensorGroup>> TaskModuleMapping::getSensorGroupList()
{
    auto api = m_sensorGroupApi;
    auto listed = api->getSensorGroupList();
    const dto::SensorGroupList list = co_await std::move(listed);
    const auto read = [api](const dto::SensorGroup& entry) {
        // A sensor group is a variant, so its id is fetched by a visit that works for each kind.
        return api->getSensorGroup(std::visit([](const auto& group) { return group.id; }, entry));
    };
    auto starting = startEach(list.groups, read);
    auto reads = co_await std::move(starting);
    auto all = allResults(std::move(reads));
    QList<dto::SensorGroup> groups = co_await std::move(all);
    co_return groups;
}

QCoro::Task<> TaskModuleMapping::deleteTaskModules(QList<QString> moduleIds)
{
    auto api = m_taskModuleApi;
    for (const QString& moduleId : moduleIds) {
        auto deleted = api->deleteTaskModule(moduleId);
        co_await std::move(deleted);
    }
}

QCoro::Task<> TaskModuleMapping::createSwitchRelatedTaskModule(domain::BasicSwitch basicSwitch)
{
    auto self = shared_from_this();
    auto locking = self->m_switchModules.lock();
    // The guard lives in the coroutine frame and so holds the lock across every wait below,
    // including the clean-up, until the coroutine ends or throws.
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    auto created
        = self->createTaskModule(moduleTypeFor(basicSwitch.switchFunction()), basicSwitch.name().text());
    const QString moduleId = co_await std::move(created);
    // The failure is caught as a value because the clean-up has to be awaited, and C++ allows no
    // co_await inside a catch handler. The switch can be moved now, as its function and name were
    // used above.
    auto wiring = foundation::attempt(self->wireSwitchModule(moduleId, std::move(basicSwitch)));
    const foundation::Attempt<std::monostate> wired = co_await std::move(wiring);
    if (!wired.failed())
        co_return;
    // Without an id there is nothing to address a deletion to.
    if (!moduleId.isEmpty()) {
        auto deleting = self->deleteUnwired(moduleId);
        co_await std::move(deleting);
    }
    // Reached even when the deletion failed, because deleteUnwired logs that failure instead of
    // throwing it.
    std::rethrow_exception(wired.error);
}

QCoro::Task<> TaskModuleMapping::wireSwitchModule(QString moduleId, domain::BasicSwitch basicSwitch)
{
    auto api = m_taskModuleApi;
    // Dimming is turned off before the switch is connected, so a switch-only push-button does not
    // drive a module that still dims.
    if (basicSwitch.switchFunction() == domain::SwitchFunction::switchOnly) {
        auto deactivated = api->deactivateDimFunction(moduleId);
        co_await std::move(deactivated);
    }
    auto input = api->setTaskModuleInputSwitch(moduleId, basicSwitch.id());
    co_await std::move(input);
}

// Best effort: the failure that brought us here is what the caller learns of.
QCoro::Task<> TaskModuleMapping::deleteUnwired(QString moduleId)
{
    auto api = m_taskModuleApi;
    auto deleting = foundation::attempt(api->deleteTaskModule(moduleId));
    const foundation::Attempt<std::monostate> deleted = co_await std::move(deleting);
    if (deleted.failed()) {
        foundation::log(QStringLiteral("Unwired push-button task module ") + moduleId
                + QStringLiteral(" could not be deleted: ") + foundation::exceptionText(deleted.error),
            foundation::LogLevel::warning);
        co_return;
    }
    foundation::log(
        QStringLiteral("Unwired push-button task module ") + moduleId + QStringLiteral(" deleted"),
        foundation::LogLevel::info);
}

QCoro::Task<> TaskModuleMapping::deleteLeftoversOf(domain::BasicSwitch basicSwitch)
{
    auto self = shared_from_this();
    auto locking = self->m_switchModules.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    // Read only once the lock is held: a list from before could show a module as unwired that a
    // running creation has wired since.
    auto reading = self->getTaskModuleList();
    const QList<dto::TaskModule> modules = co_await std::move(reading);
    // A deletion that fails is logged and the loop goes on with the next leftover.
    for (const QString& moduleId : leftoversOf(modules, basicSwitch.name().text())) {
        auto deleting = self->deleteUnwired(moduleId);
        co_await std::move(deleting);
    }
}

// For the name "Hall", a touch dim "Hall" with neither input nor outputs is returned, while a
// "Hall" that already drives a group is kept. The name must match exactly.
QList<QString> TaskModuleMapping::leftoversOf(
    const QList<dto::TaskModule>& modules, const QString& switchName)
{
    QList<QString> ids;
    for (const dto::TaskModule& module : modules) {
        if (isUnwiredTouchDim(module, switchName))
            ids.append(std::visit([](const auto& variant) { return variant.id; }, module));
    }
    return ids;
}

void TaskModuleMapping::invalidateTaskModuleCaches()
{
    m_taskModuleApi->invalidateAll();
}

} // namespace infra
