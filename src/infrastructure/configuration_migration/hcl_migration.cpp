/*
 * Replaces colour sequencers that serve several groups by one sequencer per group, working through
 * the task module REST interface. Both public methods start from the same fresh selection, and
 * executing does nothing when no selected sequencer has more than one output. For each sequencer,
 * split creates and configures the copies first and deletes the original last, so a failure before
 * that leaves the original in place. A failed split is then settled against a newly read list,
 * which decides whether the copies are removed or kept.
 */
#include "infrastructure/configuration_migration/hcl_migration.h"

#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "infrastructure/configuration_migration/task_module_selection.h"
#include "infrastructure/rest_api/dto/record/codec.h"
#include "misc/logger.h"

#include <algorithm>
#include <exception>

namespace infra {
namespace {

const QString colorSequencerType = QStringLiteral("colorsequencer");

bool isHclEntry(const dto::TaskModuleListEntry& entry)
{
    // Both tests are needed: sequencers with "Basic Lighting" in their name share the type but
    // belong to the basic lighting migration. The name match is case-sensitive.
    return entry.type == dto::TaskModuleType::colorsequencer
        && !entry.name.contains(QStringLiteral("Basic Lighting"));
}

qsizetype outputCountOf(const dto::ColorSequencer& sequencer)
{
    // An absent output list counts as zero outputs.
    return sequencer.outputs ? sequencer.outputs->size() : 0;
}

bool anyDrivesSeveralGroups(const QList<dto::ColorSequencer>& sequencers)
{
    for (const dto::ColorSequencer& sequencer : sequencers) {
        if (outputCountOf(sequencer) > 1)
            return true;
    }
    return false;
}

// What the new sequencer takes over from the original, in the controller's key order.
dto::Json sequenceData(const dto::ColorSequencer& sequencer)
{
    dto::Json generalParameters = dto::Json::object();
    generalParameters["eventing"] = dto::Codec<dto::Eventing>::write(sequencer.generalParameters.eventing);
    dto::Json data = dto::Json::object();
    // Outputs, links and scenes are left out here, because configure adds them through calls of
    // their own.
    data["active"] = sequencer.active;
    data["colorSequence"] = dto::Codec<QList<dto::ColorSequence>>::write(sequencer.colorSequence);
    data["generalParameters"] = generalParameters;
    return data;
}

std::optional<QList<dto::Output>> outputsOf(const dto::TaskModule& module)
{
    // The visitor compiles only while each module kind has an outputs member of this same optional
    // type.
    return std::visit([](const auto& variant) { return variant.outputs; }, module);
}

bool hasOutput(const dto::TaskModule& module, const QString& groupId)
{
    const std::optional<QList<dto::Output>> outputs = outputsOf(module);
    if (!outputs)
        return false;
    for (const dto::Output& output : *outputs) {
        if (output.id == groupId)
            return true;
    }
    return false;
}

bool lists(const dto::TaskModuleList& list, const QString& moduleId)
{
    return std::ranges::any_of(
        list.modules, [&moduleId](const dto::TaskModuleListEntry& entry) { return entry.id == moduleId; });
}

} // namespace

HclMigration::HclMigration(std::shared_ptr<ITaskModuleRestApi> taskModules)
    : m_taskModules(std::move(taskModules))
{
}

QCoro::Task<QList<dto::ColorSequencer>> HclMigration::selectSequencers()
{
    auto readList = m_taskModules->getTaskModuleList();
    const dto::TaskModuleList list = co_await std::move(readList);
    auto select = selectTaskModules<dto::ColorSequencer>(m_taskModules, list.modules, isHclEntry);
    co_return co_await std::move(select);
}

QCoro::Task<domain::MigrationRequireInformation> HclMigration::getRequiredMigration()
{
    auto select = selectSequencers();
    const QList<dto::ColorSequencer> sequencers = co_await std::move(select);
    // Once a two-group sequencer has become two with one output each, the count no longer exceeds
    // one and the answer turns to no migration.
    co_return anyDrivesSeveralGroups(sequencers) ? domain::MigrationRequireInformation::migrationRequired
                                                 : domain::MigrationRequireInformation::noMigrationRequired;
}

QCoro::Task<> HclMigration::executeMigration()
{
    auto select = selectSequencers();
    const QList<dto::ColorSequencer> sequencers = co_await std::move(select);
    if (!anyDrivesSeveralGroups(sequencers))
        co_return;
    // Splits run strictly one after another. One that rethrows ends the loop, leaving earlier
    // splits in place and later sequencers untouched.
    for (const dto::ColorSequencer& sequencer : sequencers) {
        auto step = split(sequencer);
        co_await std::move(step);
    }
}

QCoro::Task<> HclMigration::split(dto::ColorSequencer sequencer)
{
    QList<QString> created;
    std::exception_ptr failure;
    try {
        for (const dto::Output& output : sequencer.outputs.value_or(QList<dto::Output>())) {
            // For an output named "Office" and a sequencer named "Day" this gives "HCL for group
            // Office - Day".
            const QString name
                = QStringLiteral("HCL for group ") + output.name + QStringLiteral(" - ") + sequencer.name;
            auto create = m_taskModules->createTaskModule(colorSequencerType, name);
            const QString moduleId = co_await std::move(create);
            // Recorded before configuring, so that a copy whose setup fails half-way is also among
            // those to undo.
            created.append(moduleId);
            auto setUp = configure(moduleId, sequencer, output);
            co_await std::move(setUp);
        }
        // Reached only when each copy is fully configured. It stays inside the try because a
        // failed delete must be settled too.
        auto remove = m_taskModules->deleteTaskModule(sequencer.id);
        co_await std::move(remove);
    } catch (...) {
        // A handler may not contain co_await, so the exception is kept and the settling happens
        // after the block.
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    auto settling = settleFailedSplit(sequencer.id, created);
    const bool done = co_await std::move(settling);
    // The first failure is what the caller sees, after any undo has finished. If the split counts
    // as done, it is dropped.
    if (!done)
        std::rethrow_exception(failure);
}

QCoro::Task<bool> HclMigration::settleFailedSplit(QString originalId, QList<QString> created)
{
    // The list has to show the state after the failed step, not one read before the copies were
    // created.
    m_taskModules->invalidateList();
    auto reading = foundation::attempt(m_taskModules->getTaskModuleList());
    const foundation::Attempt<dto::TaskModuleList> list = co_await std::move(reading);
    if (list.failed()) {
        foundation::log(QStringLiteral("Kept the HCL sequencers of a failed split of ") + originalId
                + QStringLiteral(": the list to tell whether it is still there could not be read: ")
                + foundation::exceptionText(list.error),
            foundation::LogLevel::warning);
        co_return false;
    }
    // The list value is dereferenced only here, after the failed read has returned above.
    if (!lists(*list.value, originalId)) {
        foundation::log(QStringLiteral("The HCL sequencer ") + originalId
                + QStringLiteral(" is gone although its delete failed: its split is kept"),
            foundation::LogLevel::warning);
        co_return true;
    }
    // The original is still listed, so it goes on serving the groups. False makes split pass on
    // its failure even when this clean-up succeeds.
    auto undo = deleteAgain(std::move(created));
    co_await std::move(undo);
    co_return false;
}

// The arguments are taken by value so that the coroutine owns them across its suspensions.
QCoro::Task<> HclMigration::configure(QString moduleId, dto::ColorSequencer sequencer, dto::Output output)
{
    auto post = m_taskModules->postTaskModuleData(moduleId, sequenceData(sequencer));
    co_await std::move(post);
    auto addOutput = m_taskModules->addOutputGroupToTaskModule(moduleId, output.id);
    co_await std::move(addOutput);
    auto link = linkLikeOriginal(moduleId, sequencer, output.id);
    co_await std::move(link);
    for (const dto::TaskModuleScene& scene : sequencer.scenes) {
        // The scene is added to the copy before its memory is written under the same scene id.
        auto addScene = m_taskModules->addScene(moduleId, scene.id);
        co_await std::move(addScene);
        auto putMemory = m_taskModules->putSceneMemory(
            moduleId, scene.id, dto::Codec<dto::TaskModuleSceneMemory>::write(scene.sceneMemory));
        co_await std::move(putMemory);
    }
}

QCoro::Task<> HclMigration::linkLikeOriginal(QString moduleId, dto::ColorSequencer sequencer, QString groupId)
{
    for (const dto::Link& link : sequencer.links) {
        auto read = m_taskModules->getTaskModule(link.id);
        const dto::TaskModule linked = co_await std::move(read);
        // If the original drives groups A and B but a linked module outputs only to A, the copy
        // for B gets no link to that module.
        if (!hasOutput(linked, groupId))
            continue;
        auto write = m_taskModules->linkTaskModules(moduleId, link.id);
        co_await std::move(write);
    }
}

QCoro::Task<> HclMigration::deleteAgain(QList<QString> moduleIds)
{
    for (const QString& moduleId : moduleIds) {
        // The try sits inside the loop so that one failed delete is logged and the remaining
        // copies are still attempted. Nothing escapes to hide the failure that split is holding.
        try {
            auto remove = m_taskModules->deleteTaskModule(moduleId);
            co_await std::move(remove);
        } catch (...) {
            foundation::log(QStringLiteral("Could not delete the HCL sequencer ") + moduleId
                    + QStringLiteral(" of a failed split: ") + foundation::currentExceptionText(),
                foundation::LogLevel::warning);
        }
    }
}

} // namespace infra
