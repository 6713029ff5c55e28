#pragma once

#include "application/light_management/group_management/get_groups_cubit.h"
#include "domain/light_management/group/group.h"
#include "support/light_management/logged_in_fixture.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace test::light_management {

// A logged-in session over the realistic installation's groups (Corridor g3, Meeting room g2, Office g1,
// Storage g4) whose group list the log follows as "groups: ...".
class GroupSessionFixture : public LoggedInFixture
{
protected:
    explicit GroupSessionFixture(double timeScale = 0.1);

    void SetUp() override;

    // Renames groups on the controller itself, in its list and in each group's record.
    void nameOnController(std::initializer_list<std::pair<const char*, const char*>> idsAndNames);
    QString nameOnController(const char* id) const;
    // Loads the list and waits until it is quiet.
    void loadGroups();
    // The group as the group repository holds it.
    domain::Group held(const char* id);

    std::shared_ptr<app::GetGroupsCubit> groups;
};

} // namespace test::light_management
