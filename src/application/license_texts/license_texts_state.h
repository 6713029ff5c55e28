/*
 * Models the reading of licence texts as one of four exclusive alternatives, of which Finished
 * alone carries data. States compare by value, list contents included.
 */
#pragma once

#include "domain/platform/license_content.h"

#include <QList>
#include <QString>

#include <variant>

namespace app {

// The application's licence texts as the legal notice shows them.
class LicenseTextsState
{
public:
    struct Initial
    {
        friend bool operator==(const Initial&, const Initial&) = default;
    };
    struct Loading
    {
        friend bool operator==(const Loading&, const Loading&) = default;
    };
    struct Finished
    {
        QList<domain::LicenseContent> licenses;

        friend bool operator==(const Finished&, const Finished&) = default;
    };
    // Carries no reason; the cubit emits it for an empty list or one whose first entry has no
    // name.
    struct Failure
    {
        friend bool operator==(const Failure&, const Failure&) = default;
    };
    using Variant = std::variant<Initial, Loading, Finished, Failure>;

    LicenseTextsState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    // Null unless T is the held alternative; the pointer is valid only as long as this state.
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const LicenseTextsState&, const LicenseTextsState&) = default;

private:
    Variant m_value;
};

} // namespace app
