/*
 * Describes a feature file by name, description, packages and a version in two numbers; every key
 * is defaulted, so an answer lacking some of them leaves empty texts, an empty list or 0.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

namespace dto {

struct FeatureFile
{
    QString description {};
    QString name {};
    QList<QString> packages {};
    qint64 verMajor = 0;
    qint64 verMinor = 0;

    static constexpr std::string_view recordName = "FeatureFile";
    static auto fields()
    {
        return std::tuple {
            defaulted("description", &FeatureFile::description),
            defaulted("name", &FeatureFile::name),
            defaulted("packages", &FeatureFile::packages),
            defaulted("verMajor", &FeatureFile::verMajor),
            defaulted("verMinor", &FeatureFile::verMinor),
        };
    }
};

} // namespace dto
