/*
 * Groups the application's versions, feature file and plug-ins into one record nested in the
 * system information. All its keys are defaulted, so an absent part leaves an empty text, a
 * default FeatureFile or an empty map.
 */
#pragma once

#include "foundation/containers/ordered_map.h"
#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/system_info/feature_file.h"
#include "infrastructure/rest_api/dto/system_info/plugin.h"

#include <QString>

namespace dto {

// The controller's application (its REST server) with its feature file and plug-ins by name.
struct Application
{
    QString appVersion {};
    QString restVersion {};
    FeatureFile featureFile {};
    // Keyed by plug-in name; the JSON key is "Plugins" with a capital letter, unlike its
    // neighbours.
    foundation::OrderedMap<QString, Plugin> plugins {};

    static constexpr std::string_view recordName = "Application";
    static auto fields()
    {
        return std::tuple {
            defaulted("appVersion", &Application::appVersion),
            defaulted("restVersion", &Application::restVersion),
            defaulted("featureFile", &Application::featureFile),
            defaulted("Plugins", &Application::plugins).named("plugins"),
        };
    }
};

} // namespace dto
