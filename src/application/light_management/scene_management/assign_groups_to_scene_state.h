#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

#include <concepts>
#include <variant>

namespace app {

// Where the choice of a scene's groups stands.
class AssignGroupsToSceneState
{
public:
    struct Initial
    {
        friend bool operator==(const Initial&, const Initial&) = default;
    };
    // An assignment is being written.
    struct Loading
    {
        friend bool operator==(const Loading&, const Loading&) = default;
    };
    // The scene as the command got it, and the groups it holds now.
    struct Success
    {
        domain::LightScene scene;
        foundation::OrderedSet<domain::Group> groups;

        friend bool operator==(const Success&, const Success&) = default;
    };
    struct Failure
    {
        domain::DomainError error;

        friend bool operator==(const Failure&, const Failure&) = default;
    };
    using Variant = std::variant<Initial, Loading, Success, Failure>;

    AssignGroupsToSceneState(Variant value = Initial {});
    template <typename V>
    requires std::constructible_from<Variant, V> AssignGroupsToSceneState(V variant)
        : AssignGroupsToSceneState(Variant(std::move(variant)))
    {
    }

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    // "AssignGroupsToSceneLoading()", "AssignGroupsToSceneFailure(error: DomainError.unknown)" and so on.
    QString toString() const;

    friend bool operator==(const AssignGroupsToSceneState&, const AssignGroupsToSceneState&) = default;

private:
    Variant m_value;
};

} // namespace app
