/*
 * Keeps the set of schedules in step with the controller's task modules. Creating and changing
 * write first and then put into the set what is read back, not what was sent; a full reload
 * replaces the set as a whole. Next to the set, the events that the codec could not read are held
 * by schedule id, and they must come from an earlier read because saving entries sends them along.
 * The set is left alone once the repository is disposed.
 */
#include "infrastructure/light_management/schedule/rest_schedule_repository.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"

#include <stdexcept>

namespace infra {
namespace {

const QString sceneSequencerType = QStringLiteral("scenesequencer");

bool sameEntriesInOrder(const domain::Schedule& a, const domain::Schedule& b)
{
    return a.entries().values() == b.entries().values();
}

} // namespace

RestScheduleRepository::RestScheduleRepository(std::shared_ptr<ITaskModuleRestApi> taskModules)
    : m_taskModules(std::move(taskModules))
{
}

// Whatever made the read fail, the caller sees the unknown domain error. The set still holds its
// former schedules then, since readAll replaces it only at its very end.
QCoro::Task<> RestScheduleRepository::reload()
{
    // The coroutine holds its own reference, so the repository outlives the suspension even if its
    // owner lets go. This needs an instance owned by a shared_ptr, as do the other coroutines
    // here.
    auto self = shared_from_this();
    auto reading = foundation::attempt(self->readAll());
    if ((co_await std::move(reading)).failed())
        throw domain::DomainErrorException(domain::DomainError::unknown);
}

QCoro::Task<domain::Schedule> RestScheduleRepository::createByName(QString name)
{
    auto self = shared_from_this();
    auto creating = self->m_taskModules->createTaskModule(sceneSequencerType, name);
    const QString id = co_await std::move(creating);
    co_return co_await self->readBack(id);
}

QCoro::Task<> RestScheduleRepository::deleteById(QString id)
{
    auto self = shared_from_this();
    // If this request throws, nothing below runs: the schedule stays in the set and its kept
    // events stay stored.
    co_await self->m_taskModules->deleteTaskModule(id);
    // Both the list and the single record are invalidated, as either could still describe the
    // deleted module on a later read.
    self->m_taskModules->invalidateList();
    foundation::OrderedSet<QString> ids;
    ids.insert(id);
    self->m_taskModules->invalidateIds(std::move(ids));
    self->m_unreadable.remove(id);
    if (!self->isDisposed())
        self->remove(id);
}

QCoro::Task<domain::Schedule> RestScheduleRepository::applyChangedAttributes(
    domain::Schedule stored, domain::Schedule changed)
{
    auto self = shared_from_this();
    // Copied before `changed` is moved into the write, because both read-backs below need it.
    const QString id = changed.id();
    auto writing = foundation::attempt(self->writeChanges(std::move(stored), std::move(changed)));
    const auto written = co_await std::move(writing);
    if (written.failed()) {
        // A write whose answer was lost may have taken effect all the same: the set shows what the
        // controller holds, as far as it can still be read, and the failure goes on.
        auto reading = foundation::attempt(self->readBack(id));
        // The outcome is not looked at, so a failing read cannot take the place of the write's own
        // error.
        co_await std::move(reading);
        std::rethrow_exception(written.error);
    }
    co_return co_await self->readBack(id);
}

// Sends up to three separate requests, with no rollback: if the entries fail, a new active state
// is already written and the new name is not sent. A mere rename costs one request.
QCoro::Task<> RestScheduleRepository::writeChanges(domain::Schedule stored, domain::Schedule changed)
{
    auto self = shared_from_this();
    const QString id = changed.id();
    if (stored.active() != changed.active())
        co_await self->m_taskModules->setTaskModuleActive(id, changed.active());
    if (!sameEntriesInOrder(stored, changed))
        co_await self->writeEntries(changed);
    if (stored.name().text() != changed.name().text())
        co_await self->m_taskModules->renameTaskModule(id, changed.name().text());
}

QCoro::Task<> RestScheduleRepository::readAll()
{
    auto self = shared_from_this();
    auto listing = self->m_taskModules->getTaskModuleList();
    const dto::TaskModuleList list = co_await std::move(listing);
    foundation::OrderedSet<domain::Schedule> schedules;
    // Gathered in locals, so that an exception halfway through the modules leaves both members as
    // they were.
    QHash<QString, QList<dto::ScheduledEvent>> unreadable;
    for (const dto::TaskModuleListEntry& entry : list.modules) {
        // Other module types are skipped by their list entry, without a request for the module
        // itself.
        if (entry.type != dto::TaskModuleType::scenesequencer)
            continue;
        auto reading = self->readSchedule(entry.id);
        std::optional<ScheduleCodec::Read> read = co_await std::move(reading);
        if (!read)
            continue;
        if (!read->unreadable.isEmpty())
            unreadable.insert(entry.id, read->unreadable);
        schedules.insert(read->schedule);
    }
    // Replacing the whole map also drops the kept events of schedules that are no longer listed.
    // No suspension lies between this and setting the schedules, so the two change together.
    self->m_unreadable = std::move(unreadable);
    if (!self->isDisposed())
        self->setState(std::move(schedules));
}

QCoro::Task<std::optional<ScheduleCodec::Read>> RestScheduleRepository::readSchedule(QString moduleId)
{
    auto self = shared_from_this();
    auto reading = self->m_taskModules->getTaskModule(moduleId);
    const dto::TaskModule module = co_await std::move(reading);
    const auto* sequencer = std::get_if<dto::SceneSequencer>(&module);
    if (!sequencer || sequencer->generalParameters.eventing.relative)
        co_return std::nullopt;
    co_return ScheduleCodec::read(*sequencer);
}

QCoro::Task<domain::Schedule> RestScheduleRepository::readBack(QString moduleId)
{
    auto self = shared_from_this();
    auto reading = self->readSchedule(moduleId);
    const std::optional<ScheduleCodec::Read> read = co_await std::move(reading);
    if (!read)
        throw std::logic_error("the task module read back is no schedule: " + moduleId.toStdString());
    // Stored even when the list is empty, so that events kept from an earlier read are not written
    // again.
    self->m_unreadable.insert(moduleId, read->unreadable);
    if (!self->isDisposed())
        self->add(read->schedule);
    co_return read->schedule;
}

QCoro::Task<> RestScheduleRepository::writeEntries(domain::Schedule changed)
{
    auto self = shared_from_this();
    const QString id = changed.id();
    // A schedule without stored events gives an empty list here, and the update then holds its
    // entries only.
    const dto::SceneSequencerUpdateDto update
        = ScheduleCodec::updateRecord(changed, self->m_unreadable.value(id));
    co_await self->m_taskModules->postTaskModuleData(id, dto::toJson(update));
    // An active schedule is activated after each post of its events. Switching one on while also
    // changing its entries therefore sends activate, data, activate; for an inactive one only the
    // data goes out here.
    if (changed.active())
        co_await self->m_taskModules->setTaskModuleActive(id, true);
}

} // namespace infra
