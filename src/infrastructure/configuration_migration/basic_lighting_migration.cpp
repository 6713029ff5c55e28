#include "infrastructure/configuration_migration/basic_lighting_migration.h"

#include "foundation/async/exception_text.h"
#include "infrastructure/configuration_migration/task_module_selection.h"
#include "infrastructure/rest_api/dto/record/codec.h"
#include "misc/logger.h"

#include <cmath>
#include <stdexcept>

namespace infra {
namespace {

const QString basicLighting = QStringLiteral("Basic Lighting");
constexpr qint64 timeDependentAbove = 7;

bool isBasicLightingBooleanSequencer(const dto::TaskModuleListEntry& entry)
{
    return entry.type == dto::TaskModuleType::booleansequencer
        && (entry.name.contains(basicLighting) || entry.name.contains(QStringLiteral("Day of Week")));
}

bool isBooleanSequencer(const dto::TaskModuleListEntry& entry)
{
    return entry.type == dto::TaskModuleType::booleansequencer;
}

bool isMotionSensorControl(const dto::TaskModuleListEntry& entry)
{
    return entry.type == dto::TaskModuleType::motionsensorcontrol;
}

bool isBasicLightingColorSequencer(const dto::TaskModuleListEntry& entry)
{
    return entry.type == dto::TaskModuleType::colorsequencer && entry.name.contains(basicLighting);
}

// Whether the sequencer holds a time-dependent setting, which the base light cannot express.
bool isCurrentlyNotSupportedMigration(const dto::BooleanSequencer& sequencer)
{
    const dto::Eventing& eventing = sequencer.generalParameters.eventing;
    if (eventing.iterations.count == 1)
        foundation::log(sequencer.id + QStringLiteral(" setting: Interval"), foundation::LogLevel::info);
    else if (eventing.iterations.count == 0)
        foundation::log(sequencer.id + QStringLiteral(" setting: Permanent"), foundation::LogLevel::info);
    if (eventing.events.size() <= timeDependentAbove && sequencer.sequenceCount <= timeDependentAbove)
        return false;
    foundation::log(sequencer.id + QStringLiteral(" setting: Time Based"), foundation::LogLevel::info);
    return true;
}

int levelOf(const dto::ColorSequencer& sequencer)
{
    if (sequencer.colorSequence.isEmpty() || !sequencer.colorSequence.front().lightness)
        return 0;
    return BasicLightingMigration::levelOfPercentage(sequencer.colorSequence.front().lightness->value);
}

// Seconds; only a sequencer that runs once has a follow-up time.
qint64 followUpTimeOf(const dto::ColorSequencer& sequencer)
{
    const dto::Eventing& eventing = sequencer.generalParameters.eventing;
    if (eventing.events.isEmpty() || eventing.iterations.maximum != 1)
        return 0;
    const std::optional<dto::EventValueAbsolute>& minute = eventing.events.front().minute;
    const QString text = minute ? minute->value : QStringLiteral("0");
    bool isNumber = false;
    const qint64 minutes = text.toLongLong(&isNumber, 10);
    if (!isNumber)
        throw std::invalid_argument("follow-up minute is no integer: " + text.toStdString());
    return minutes * 60;
}

template <typename M> std::optional<M> firstWithId(const QList<M>& modules, const QString& id)
{
    for (const M& module : modules) {
        if (module.id == id)
            return module;
    }
    return std::nullopt;
}

} // namespace

BasicLightingMigration::BasicLightingMigration(std::shared_ptr<ITaskModuleRestApi> taskModules)
    : m_taskModules(std::move(taskModules))
{
}

int BasicLightingMigration::levelOfPercentage(qint64 percentage)
{
    if (percentage < 1 || percentage > 100)
        throw std::out_of_range("lightness percentage outside 1 to 100: " + std::to_string(percentage));
    return int(std::lround(85.0 + double(percentage - 1) * 169.0 / 99.0));
}

QCoro::Task<BasicLightingMigration::Selections> BasicLightingMigration::select(
    QList<dto::TaskModuleListEntry> entries)
{
    Selections selections;
    auto colorSequencers
        = selectTaskModules<dto::ColorSequencer>(m_taskModules, entries, isBasicLightingColorSequencer);
    selections.colorSequencers = co_await std::move(colorSequencers);
    auto controls
        = selectTaskModules<dto::MotionSensorControl>(m_taskModules, entries, isMotionSensorControl);
    selections.motionSensorControls = co_await std::move(controls);
    auto booleanSequencers
        = selectTaskModules<dto::BooleanSequencer>(m_taskModules, entries, isBooleanSequencer);
    selections.booleanSequencers = co_await std::move(booleanSequencers);
    co_return selections;
}

QCoro::Task<domain::MigrationRequireInformation> BasicLightingMigration::getRequiredMigration()
{
    auto readList = m_taskModules->getTaskModuleList();
    const dto::TaskModuleList list = co_await std::move(readList);
    auto basic = selectTaskModules<dto::BooleanSequencer>(
        m_taskModules, list.modules, isBasicLightingBooleanSequencer);
    const QList<dto::BooleanSequencer> basicSequencers = co_await std::move(basic);
    if (basicSequencers.isEmpty())
        co_return domain::MigrationRequireInformation::noMigrationRequired;
    auto selectAll = select(list.modules);
    const Selections selections = co_await std::move(selectAll);
    for (const dto::ColorSequencer& colorSequencer : selections.colorSequencers) {
        std::optional<dto::MotionSensorControl> control;
        for (const dto::MotionSensorControl& candidate : selections.motionSensorControls) {
            if (linksTo(candidate, colorSequencer.id)) {
                control = candidate;
                break;
            }
        }
        if (!control)
            continue;
        for (const dto::BooleanSequencer& sequencer : selections.booleanSequencers) {
            if (!linksTo(*control, sequencer.id))
                continue;
            if (isCurrentlyNotSupportedMigration(sequencer))
                co_return domain::MigrationRequireInformation::migrationRequiredForBasicLightingTimeInterval;
            break;
        }
    }
    co_return domain::MigrationRequireInformation::migrationRequired;
}

QCoro::Task<> BasicLightingMigration::executeMigration()
{
    auto readList = m_taskModules->getTaskModuleList();
    const dto::TaskModuleList list = co_await std::move(readList);
    auto selectAll = select(list.modules);
    const Selections selections = co_await std::move(selectAll);
    for (const dto::BooleanSequencer& sequencer : selections.booleanSequencers) {
        try {
            auto step = migrate(sequencer, selections);
            co_await std::move(step);
        } catch (...) {
            foundation::log(QStringLiteral("Migration of basic light with ") + sequencer.id
                    + QStringLiteral(" has failed. ") + foundation::currentExceptionText(),
                foundation::LogLevel::warning);
        }
    }
}

QCoro::Task<> BasicLightingMigration::migrate(dto::BooleanSequencer sequencer, Selections selections)
{
    QList<dto::MotionSensorControl> controls;
    QList<QString> linkedIds;
    for (const dto::MotionSensorControl& control : selections.motionSensorControls) {
        if (!linksTo(control, sequencer.id))
            continue;
        controls.append(control);
        for (const dto::Link& link : control.links) {
            if (link.id != sequencer.id) {
                if (!linkedIds.contains(link.id))
                    linkedIds.append(link.id);
                break;
            }
        }
    }
    QList<dto::ColorSequencer> colorSequencers;
    for (const QString& id : linkedIds) {
        if (const auto found = firstWithId(selections.colorSequencers, id))
            colorSequencers.append(*found);
    }
    if (!isCurrentlyNotSupportedMigration(sequencer) && !colorSequencers.isEmpty()) {
        const dto::QuorvaneBaseLight baseLight { .followUpTimeSeconds
            = followUpTimeOf(colorSequencers.front()),
            .level = levelOf(colorSequencers.front()) };
        for (const dto::MotionSensorControl& control : controls) {
            for (const dto::TaskModuleScene& scene : control.scenes) {
                auto memory = std::get<dto::MotionSensorControlSceneMemory>(scene.sceneMemory);
                memory.baseLight = baseLight;
                memory.type = dto::MotionSensorControlSceneMemory {}.type;
                auto put = m_taskModules->putSceneMemory(
                    control.id, scene.id, dto::Codec<dto::MotionSensorControlSceneMemory>::write(memory));
                co_await std::move(put);
            }
        }
    }
    for (const dto::ColorSequencer& colorSequencer : colorSequencers) {
        auto remove = m_taskModules->deleteTaskModule(colorSequencer.id);
        co_await std::move(remove);
    }
    auto remove = m_taskModules->deleteTaskModule(sequencer.id);
    co_await std::move(remove);
}

} // namespace infra
