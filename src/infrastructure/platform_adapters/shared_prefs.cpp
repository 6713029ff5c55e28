#include "infrastructure/platform_adapters/shared_prefs.h"

namespace infra {

// Values come back from a file store as text, so every typed read works from the stored value's text form.

SharedPrefs::SharedPrefs(std::shared_ptr<PreferenceStore> store)
    : m_store(std::move(store))
{
}

std::optional<bool> SharedPrefs::getBool(const QString& key) const
{
    const auto value = m_store->read(key);
    if (!value)
        return std::nullopt;
    const auto text = value->toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<int> SharedPrefs::getInt(const QString& key) const
{
    const auto value = m_store->read(key);
    if (!value)
        return std::nullopt;
    bool ok = false;
    const int number = value->toString().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<double> SharedPrefs::getDouble(const QString& key) const
{
    const auto value = m_store->read(key);
    if (!value)
        return std::nullopt;
    bool ok = false;
    const double number = value->toString().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

std::optional<QString> SharedPrefs::getString(const QString& key) const
{
    const auto value = m_store->read(key);
    if (!value)
        return std::nullopt;
    return value->toString();
}

std::optional<QStringList> SharedPrefs::getStringList(const QString& key) const
{
    const auto value = m_store->read(key);
    if (!value)
        return std::nullopt;
    // An INI file gives a one-element list back as a plain text and an empty list as an invalid value.
    if (value->typeId() == QMetaType::QString)
        return QStringList { value->toString() };
    return value->toStringList();
}

bool SharedPrefs::setBool(const QString& key, bool value)
{
    return m_store->write(key, value);
}

bool SharedPrefs::setInt(const QString& key, int value)
{
    return m_store->write(key, value);
}

bool SharedPrefs::setDouble(const QString& key, double value)
{
    return m_store->write(key, value);
}

bool SharedPrefs::setString(const QString& key, const QString& value)
{
    return m_store->write(key, value);
}

bool SharedPrefs::setStringList(const QString& key, const QStringList& value)
{
    return m_store->write(key, value);
}

} // namespace infra
