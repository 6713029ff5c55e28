#pragma once

#include "domain/quorvane_system/migration/base_migration.h"
#include "infrastructure/rest_api/dto/task_modules/color_sequencer.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <QList>

#include <memory>

namespace infra {

// Splits every colour-temperature sequencer that drives more than one group into one sequencer per group,
// each with the original's sequence, eventing, links to that group's modules and scene memories.
class HclMigration : public domain::BaseMigration
{
public:
    explicit HclMigration(std::shared_ptr<ITaskModuleRestApi> taskModules);

    QCoro::Task<domain::MigrationRequireInformation> getRequiredMigration() override;
    QCoro::Task<> executeMigration() override;

private:
    QCoro::Task<QList<dto::ColorSequencer>> selectSequencers();
    // Replaces the sequencer by one per output. When that fails part-way while the original is still
    // there, the new sequencers are deleted again, so that no group is ever driven by two of them.
    QCoro::Task<> split(dto::ColorSequencer sequencer);
    // After a failed split, reads the list anew: while it holds the original, the new sequencers are
    // deleted again. Once the original is gone (its delete landed and only the answer failed), the new ones
    // are the groups' only HCL and stay; the split counts as done (true). A list that cannot be read
    // proves nothing: everything stays and the failure is passed on.
    QCoro::Task<bool> settleFailedSplit(QString originalId, QList<QString> created);
    QCoro::Task<> configure(QString moduleId, dto::ColorSequencer sequencer, dto::Output output);
    QCoro::Task<> linkLikeOriginal(QString moduleId, dto::ColorSequencer sequencer, QString groupId);
    QCoro::Task<> deleteAgain(QList<QString> moduleIds);

    std::shared_ptr<ITaskModuleRestApi> m_taskModules;
};

} // namespace infra
