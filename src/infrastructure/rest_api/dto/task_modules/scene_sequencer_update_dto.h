#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/event.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dto {

struct EventingUpdate
{
    QList<Event> events {};

    static constexpr bool writeOnly = true;
    static constexpr std::string_view recordName = "EventingUpdate";
    static auto fields() { return std::tuple { required("events", &EventingUpdate::events) }; }
};

struct SceneSequencerUpdateGeneralParameters
{
    EventingUpdate eventing {};

    static constexpr bool writeOnly = true;
    static constexpr std::string_view recordName = "SceneSequencerUpdateGeneralParameters";
    static auto fields()
    {
        return std::tuple { required("eventing", &SceneSequencerUpdateGeneralParameters::eventing) };
    }
};

// The path of a scene that a schedule step calls.
struct UrlParam
{
    QString url {};

    static constexpr bool writeOnly = true;
    static constexpr std::string_view recordName = "UrlParam";
    static auto fields() { return std::tuple { required("url", &UrlParam::url) }; }
};

// The body that replaces a schedule's events and scene steps together; the i-th scene path belongs to
// the i-th event.
struct SceneSequencerUpdateDto
{
    SceneSequencerUpdateGeneralParameters generalParameters {};
    QList<UrlParam> sceneSequence {};

    // Throws std::invalid_argument when the two lists differ in length: a body with unpaired events
    // would make the controller call the wrong scenes.
    static SceneSequencerUpdateDto create(const QList<Event>& events, const QStringList& scenePaths);

    static constexpr bool writeOnly = true;
    static constexpr std::string_view recordName = "SceneSequencerUpdateDto._";
    static auto fields()
    {
        using R = SceneSequencerUpdateDto;
        return std::tuple {
            required("generalParameters", &R::generalParameters),
            required("sceneSequence", &R::sceneSequence),
        };
    }
};

} // namespace dto
