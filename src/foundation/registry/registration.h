#pragma once

#include "foundation/registry/registration_info.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <typeindex>

namespace foundation::detail {

using Lifetime = RegistrationLifetime;

// One entry of a scope with its type erased; the templates of ServiceLocator put the type back.
struct Registration
{
    std::type_index type;
    QString typeName;
    QString instanceName; // empty: unnamed
    Lifetime lifetime;
    std::function<std::shared_ptr<void>()> build;
    // std::function<std::shared_ptr<T>(Args...)>, checked against the request's argument types.
    std::any buildWithArguments;
    std::function<QCoro::Task<>(std::shared_ptr<void>)> dispose;
    std::shared_ptr<void> object;
};

} // namespace foundation::detail
