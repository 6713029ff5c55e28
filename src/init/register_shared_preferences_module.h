#pragma once

#include "infrastructure/platform_adapters/preference_store.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace init {

// Provides the platform preferences store, or an in-memory one when it cannot be opened.
class RegisterSharedPreferencesModule
{
public:
    // The store in the user's configuration folder.
    RegisterSharedPreferencesModule() = default;
    // The store in `filePath` (tests keep their stores in temporary folders).
    explicit RegisterSharedPreferencesModule(QString filePath);

    QCoro::Task<std::shared_ptr<infra::PreferenceStore>> preferenceStore() const;

private:
    QString m_filePath;
};

} // namespace init
