#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// One step of a scene sequencer: the scene that the event at position `index` calls.
struct SceneSequence
{
    qint64 index = 0;
    QString id {};
    QString name {};
    QString url {};

    static constexpr std::string_view recordName = "SceneSequence";
    static auto fields()
    {
        using R = SceneSequence;
        return std::tuple {
            required("index", &R::index),
            required("id", &R::id),
            required("name", &R::name),
            required("url", &R::url),
        };
    }
};

} // namespace dto
