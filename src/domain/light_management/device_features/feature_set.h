#pragma once

#include "domain/light_management/device_features/device_feature.h"
#include "foundation/containers/ordered_set.h"

#include <QHashFunctions>
#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

namespace domain {

// The features of a device or a group; equal when the same features are held, in any order.
class FeatureSet
{
public:
    using Features = foundation::OrderedSet<DeviceFeature>;

    FeatureSet() = default;
    FeatureSet(std::initializer_list<DeviceFeature> features);
    explicit FeatureSet(Features features);

    const Features& features() const { return m_features; }
    bool isEmpty() const { return m_features.isEmpty(); }
    bool isNotEmpty() const { return !isEmpty(); }

    // The features of `other` that this set lacks.
    FeatureSet missing(const FeatureSet& other) const;

    // Whether every feature named by any of the arguments is held; true when none is given.
    bool supports(std::optional<DeviceFeature> feature = std::nullopt,
        const std::optional<FeatureSet>& featureSet = std::nullopt,
        const std::optional<Features>& features = std::nullopt) const;

    // The union of all sets; empty for none.
    static FeatureSet foldFeaturesFrom(const std::vector<FeatureSet>& sets);

    QString toString() const;

    friend bool operator==(const FeatureSet&, const FeatureSet&) = default;
    friend size_t qHash(const FeatureSet& set, size_t seed = 0) { return set.hash(seed); }

private:
    size_t hash(size_t seed) const;

    Features m_features;
};

} // namespace domain
