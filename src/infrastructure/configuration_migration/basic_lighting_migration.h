#pragma once

#include "domain/quorvane_system/migration/base_migration.h"
#include "infrastructure/rest_api/dto/task_modules/boolean_sequencer.h"
#include "infrastructure/rest_api/dto/task_modules/color_sequencer.h"
#include "infrastructure/rest_api/dto/task_modules/motion_sensor_control.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <QList>

#include <memory>

namespace infra {

// Moves basic lighting from its older form (a boolean sequencer and a "Basic Lighting" colour sequencer
// linked from a motion sensor control) into the base light of the control's scene memories, and deletes
// the old modules. Time-dependent basic lighting cannot be carried over; its modules are deleted all the
// same.
class BasicLightingMigration : public domain::BaseMigration
{
public:
    explicit BasicLightingMigration(std::shared_ptr<ITaskModuleRestApi> taskModules);

    QCoro::Task<domain::MigrationRequireInformation> getRequiredMigration() override;
    QCoro::Task<> executeMigration() override;

    // The DALI arc level of a lightness percentage, 1 to 100; anything else throws std::out_of_range.
    static int levelOfPercentage(qint64 percentage);

private:
    struct Selections
    {
        QList<dto::ColorSequencer> colorSequencers;
        QList<dto::MotionSensorControl> motionSensorControls;
        QList<dto::BooleanSequencer> booleanSequencers;
    };

    QCoro::Task<Selections> select(QList<dto::TaskModuleListEntry> entries);
    QCoro::Task<> migrate(dto::BooleanSequencer sequencer, Selections selections);

    std::shared_ptr<ITaskModuleRestApi> m_taskModules;
};

} // namespace infra
