#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace ui {

// What a dialog button shows and returns: its label (none: the button's default label) and its value.
template <class T> struct OmButtonData
{
    std::optional<QString> label;
    std::optional<T> value;

    // The same label with another value.
    OmButtonData setValue(std::optional<T> newValue) const { return { label, std::move(newValue) }; }

    // The same data with the value held as a variant (what the untyped dialog views keep).
    OmButtonData<QVariant> toVariant() const
    {
        return { label, value ? std::optional<QVariant>(QVariant::fromValue(*value)) : std::nullopt };
    }

    bool operator==(const OmButtonData&) const = default;
};

} // namespace ui
