/*
 * Covers module kinds that have no dedicated record, keeping just the general data such as
 * identity, outputs and links. The type is required, so a received value replaces the initial
 * unknown.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/link.h"
#include "infrastructure/rest_api/dto/task_modules/output.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_type.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// A task module of a kind without a record of its own ("automaticcolorcontrol", "unknown").
struct PlainTaskModule
{
    bool active = false;
    QString id {};
    QString name {};
    TaskModuleType type = TaskModuleType::unknown;
    bool isLinkable = false;
    std::optional<qint64> outputCount {};
    QString url {};
    // An empty optional is kept apart from a list that is present but has no elements.
    std::optional<QList<Output>> outputs {};
    qint64 linksCount = 0;
    QList<Link> links {};

    static constexpr std::string_view recordName = "TaskModule";
    static auto fields()
    {
        using R = PlainTaskModule;
        // The keys are listed in full instead of coming from the shared task module helpers, so a
        // change to those helpers does not reach this record.
        return std::tuple {
            required("active", &R::active),
            required("id", &R::id),
            required("name", &R::name),
            required("type", &R::type),
            required("isLinkable", &R::isLinkable),
            nullable("outputCount", &R::outputCount).whenSet(),
            defaulted("url", &R::url),
            nullable("outputs", &R::outputs).whenSet(),
            defaulted("linksCount", &R::linksCount),
            defaulted("links", &R::links),
        };
    }
};

} // namespace dto
