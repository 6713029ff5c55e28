#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

namespace domain {

// The application's small user settings, keyed by text. Only bool, int, double, text and list-of-text values
// exist; asking for any other type does not compile.
class Preferences
{
public:
    virtual ~Preferences() = default;

    template <typename T> std::optional<T> get(const QString& key) const
    {
        static_assert(isSupported<T>(), "preferences hold bool, int, double, QString and QStringList only");
        if constexpr (std::is_same_v<T, bool>)
            return getBool(key);
        else if constexpr (std::is_same_v<T, int>)
            return getInt(key);
        else if constexpr (std::is_same_v<T, double>)
            return getDouble(key);
        else if constexpr (std::is_same_v<T, QString>)
            return getString(key);
        else
            return getStringList(key);
    }

    // Returns whether the store accepted the value.
    template <typename T> bool set(const QString& key, const T& value)
    {
        static_assert(isSupported<T>(), "preferences hold bool, int, double, QString and QStringList only");
        if constexpr (std::is_same_v<T, bool>)
            return setBool(key, value);
        else if constexpr (std::is_same_v<T, int>)
            return setInt(key, value);
        else if constexpr (std::is_same_v<T, double>)
            return setDouble(key, value);
        else if constexpr (std::is_same_v<T, QString>)
            return setString(key, value);
        else
            return setStringList(key, value);
    }

protected:
    virtual std::optional<bool> getBool(const QString& key) const = 0;
    virtual std::optional<int> getInt(const QString& key) const = 0;
    virtual std::optional<double> getDouble(const QString& key) const = 0;
    virtual std::optional<QString> getString(const QString& key) const = 0;
    virtual std::optional<QStringList> getStringList(const QString& key) const = 0;
    virtual bool setBool(const QString& key, bool value) = 0;
    virtual bool setInt(const QString& key, int value) = 0;
    virtual bool setDouble(const QString& key, double value) = 0;
    virtual bool setString(const QString& key, const QString& value) = 0;
    virtual bool setStringList(const QString& key, const QStringList& value) = 0;

private:
    template <typename T> static constexpr bool isSupported()
    {
        return std::is_same_v<T,
                   bool> || std::is_same_v<T, int> || std::is_same_v<T, double> || std::is_same_v<T, QString> || std::is_same_v<T, QStringList>;
    }
};

} // namespace domain
