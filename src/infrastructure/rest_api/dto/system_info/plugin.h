#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// One plug-in of the controller's application, a value of its "Plugins" object.
struct Plugin
{
    QString compatVersion {};
    QString description {};
    bool loaded = false;
    QString vendor {};
    QString version {};

    static constexpr std::string_view recordName = "Plugin";
    static auto fields()
    {
        return std::tuple {
            required("compatVersion", &Plugin::compatVersion),
            required("description", &Plugin::description),
            required("loaded", &Plugin::loaded),
            required("vendor", &Plugin::vendor),
            required("version", &Plugin::version),
        };
    }
};

} // namespace dto
