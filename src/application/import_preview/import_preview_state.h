/*
 * Holds one of two alternatives, nothing read yet or a parsed import result, as a value that
 * compares by content.
 */
#pragma once

#include "domain/light_management/building_structure/dxf_import/import_result.h"

#include <QString>

#include <variant>

namespace app {

// Whether a light plan has been read for the preview, and which.
class ImportPreviewState
{
public:
    struct Initial
    {
        friend bool operator==(const Initial&, const Initial&) = default;
    };
    struct Parsed
    {
        domain::ImportResult result;

        friend bool operator==(const Parsed&, const Parsed&) = default;
    };
    using Variant = std::variant<Initial, Parsed>;

    ImportPreviewState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    // Null when the other alternative is held; the pointer reaches into this state and must not
    // outlive it.
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const ImportPreviewState&, const ImportPreviewState&) = default;

private:
    Variant m_value;
};

} // namespace app
