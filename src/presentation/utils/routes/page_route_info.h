#pragma once

#include <QString>

#include <memory>

namespace ui {

// The data a route hands its page. Its text form names the class and its fields; secrets print "***".
class RouteArgs
{
public:
    virtual ~RouteArgs() = default;
    virtual QString toString() const = 0;
};

// A route as the system navigates by it: its name and, for routes that need data, its arguments.
class PageRouteInfo
{
public:
    explicit PageRouteInfo(QString name, std::shared_ptr<const RouteArgs> args = nullptr);

    const QString& name() const { return m_name; }
    const std::shared_ptr<const RouteArgs>& args() const { return m_args; }

private:
    QString m_name;
    std::shared_ptr<const RouteArgs> m_args;
};

} // namespace ui
