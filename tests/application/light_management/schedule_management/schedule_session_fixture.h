#pragma once

#include "domain/light_management/light_scene/light_scene.h"
#include "domain/light_management/schedule/schedule.h"
#include "support/light_management/logged_in_fixture.h"

#include <QStringList>

namespace domain {
class ScheduleRepository;
}

namespace test::light_management {

// A logged-in session whose controller holds three schedules instead of the installation's own, listed
// in the order 1, 2, 10:
// "1" "Early": Monday and Tuesday 07:05 call "sc1" Morning, sunset (16:00 to 21:00, +15) every day "sc2";
// "2" "Late": no entries;
// "10" "Night": sunrise on Monday within 06:00 to 08:00 calls "sc3" Cleaning.
class ScheduleSessionFixture : public LoggedInFixture
{
protected:
    void SetUp() override;

    domain::Schedule held(const char* id) const;
    domain::LightScene scene(const char* id);
    // The module as the controller stores it.
    QString storedModule(const char* id);

    std::shared_ptr<domain::ScheduleRepository> schedules;
};

} // namespace test::light_management
