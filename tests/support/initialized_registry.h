#pragma once

#include "foundation/registry/service_locator.h"
#include "init/environment_config.h"
#include "support/run_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace test {

// A registry filled the way the application fills it at start, with its preferences in a throw-away folder.
class InitializedRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto outcome = test::runTask(init::initGetIt(
            registry, init::RegisterSharedPreferencesModule(dir.filePath(QStringLiteral("prefs.ini")))));
        ASSERT_TRUE(outcome.finished && !outcome.threw());
    }

    QTemporaryDir dir;
    foundation::ServiceLocator registry;
};

} // namespace test
