#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <typeindex>

namespace foundation::detail {

enum class Lifetime {
    factory, // a new object per request, none kept
    factoryWithArguments, // as factory, the request passes one or two arguments
    lazySingleton, // built at the first request, then kept while its scope lives
    singleton, // built (or handed over) at registration
};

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
