#pragma once

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/group/group_repository.h"
#include "foundation/async/time_source.h"

#include <QStringList>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace test::light_management {

// A group repository over a list the test holds as "the controller's"; every call is logged ("findAll",
// "findByIds g1,g2", "delete g2", ...), each read and write takes `latency`, the first call whose log text
// is `failing` fails with a technical error and the first whose text is `breaking` with a lost connection.
class ScriptedGroupRepository : public domain::GroupRepository
{
public:
    QCoro::Task<GroupSet> findAll() override
    {
        auto calling = call(QStringLiteral("findAll"));
        co_await std::move(calling);
        setState(GroupSet(stored));
        co_return state();
    }
    QCoro::Task<GroupSet> findByIds(foundation::OrderedSet<QString> ids) override
    {
        if (ids.isEmpty())
            co_return GroupSet();
        auto calling = call(
            QStringLiteral("findByIds ") + QStringList(ids.values().begin(), ids.values().end()).join(u','));
        co_await std::move(calling);
        GroupSet found;
        for (const domain::Group& group : stored) {
            if (ids.contains(group.id()))
                found.insert(group);
        }
        setState(mergeState(QList<domain::Group>(found.begin(), found.end())));
        co_return found;
    }
    QCoro::Task<QStringList> fetchGroupNames() override
    {
        auto calling = call(QStringLiteral("fetchGroupNames"));
        co_await std::move(calling);
        QStringList names;
        for (const domain::Group& group : stored)
            names.append(group.name().text());
        co_return names;
    }
    QCoro::Task<domain::Group> applyChangedAttributes(domain::Group, domain::Group updated) override
    {
        auto calling = call(QStringLiteral("write ") + updated.id());
        co_await std::move(calling);
        replace(updated);
        co_return updated;
    }
    QCoro::Task<domain::Group> create(domain::Group group) override
    {
        auto calling = call(QStringLiteral("create ") + group.name().text());
        co_await std::move(calling);
        const domain::Group created = group.copyWith({});
        stored.append(created);
        co_return created;
    }
    QCoro::Task<> deleteById(QString id) override
    {
        auto calling = call(QStringLiteral("delete ") + id);
        co_await std::move(calling);
        stored.removeIf([&id](const domain::Group& group) { return group.id() == id; });
        remove(id);
    }
    QCoro::Task<int> count() override { co_return static_cast<int>(stored.size()); }
    QCoro::Task<GroupSet> findByRequiredFeatures(domain::FeatureSet) override { co_return GroupSet(); }
    QCoro::Task<GroupSet> findByDeviceId(QString) override { co_return GroupSet(); }
    QCoro::Task<> updateGroupsLightParameters(GroupSet groups) override
    {
        QStringList ids;
        for (const domain::Group& group : groups)
            ids.append(group.id());
        auto calling = call(QStringLiteral("lightParameters ") + ids.join(u','));
        co_await std::move(calling);
        for (const domain::Group& group : groups)
            replace(group);
    }

    QList<domain::Group> stored;
    QStringList calls;
    std::optional<QString> failing;
    std::optional<QString> breaking;
    std::chrono::milliseconds latency { 0 };

private:
    QCoro::Task<> call(QString text)
    {
        calls.append(text);
        if (latency.count() > 0)
            co_await foundation::delay(latency);
        if (failing == text) {
            failing.reset();
            throw domain::DomainErrorException(domain::DomainError::technicalError);
        }
        if (breaking == text) {
            breaking.reset();
            throw std::runtime_error("connection lost");
        }
    }
    void replace(const domain::Group& group)
    {
        for (domain::Group& held : stored) {
            if (held.id() == group.id())
                held = group;
        }
        setState(mergeState({ group }));
    }
};

} // namespace test::light_management
