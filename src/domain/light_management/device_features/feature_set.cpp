#include "domain/light_management/device_features/feature_set.h"

#include "foundation/text/text_form.h"

namespace domain {

FeatureSet::FeatureSet(std::initializer_list<DeviceFeature> features)
    : m_features(features)
{
}

FeatureSet::FeatureSet(Features features)
    : m_features(std::move(features))
{
}

FeatureSet FeatureSet::missing(const FeatureSet& other) const
{
    Features lacking;
    for (const DeviceFeature feature : other.m_features) {
        if (!m_features.contains(feature))
            lacking.insert(feature);
    }
    return FeatureSet(std::move(lacking));
}

bool FeatureSet::supports(std::optional<DeviceFeature> feature, const std::optional<FeatureSet>& featureSet,
    const std::optional<Features>& features) const
{
    Features requested = featureSet ? featureSet->m_features : Features {};
    if (features) {
        for (const DeviceFeature each : *features)
            requested.insert(each);
    }
    if (feature)
        requested.insert(*feature);
    return missing(FeatureSet(std::move(requested))).isEmpty();
}

FeatureSet FeatureSet::foldFeaturesFrom(const std::vector<FeatureSet>& sets)
{
    Features all;
    for (const FeatureSet& set : sets) {
        for (const DeviceFeature feature : set.m_features)
            all.insert(feature);
    }
    return FeatureSet(std::move(all));
}

QString FeatureSet::toString() const
{
    return foundation::TextForm(QStringLiteral("FeatureSet"))
        .field(QStringLiteral("features"), m_features)
        .toString();
}

size_t FeatureSet::hash(size_t seed) const
{
    // Order-free, like the equality.
    size_t combined = 0;
    for (const DeviceFeature feature : m_features)
        combined += ::qHash(static_cast<int>(feature));
    return ::qHash(combined, seed);
}

} // namespace domain
