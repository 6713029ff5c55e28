/*
 * Holds one step of the import at a time, together with the data that belongs to that step. A run
 * goes from Initial to Loading, then to Choice, NoFilesFound, GeneralError or Reading, and Reading
 * ends in Success or FileNotReadable. Readers test the step with is, fetch its data with as, or
 * visit value.
 */
#pragma once

#include "application/light_management/building_structure/import/import_warning.h"
#include "domain/light_management/building_structure/building_structures/building.h"
#include "domain/light_management/building_structure/dxf_import/file_import_task_scanner.h"
#include "domain/light_management/building_structure/dxf_import/import_result.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

#include <variant>

namespace app {

// Where the import of a light plan stands: picking and searching files, choosing one plan, reading it.
class BuildingStructureFileImportState
{
public:
    struct Initial
    {
        // Each alternative needs its own comparison, since the variant's equality, and with it
        // that of the whole state, relies on them.
        friend bool operator==(const Initial&, const Initial&) = default;
    };
    struct Loading
    {
        friend bool operator==(const Loading&, const Loading&) = default;
    };
    // Several plans were found; one must be chosen. Tasks are the same when they are the same object.
    struct Choice
    {
        domain::ImportTasks tasks;

        friend bool operator==(const Choice&, const Choice&) = default;
    };
    struct Reading
    {
        friend bool operator==(const Reading&, const Reading&) = default;
    };
    // The plan as it was read, beside the building made from it with cleaned names.
    struct Success
    {
        domain::ImportResult result;
        domain::Building building;
        foundation::OrderedSet<ImportWarning> warnings;

        friend bool operator==(const Success&, const Success&) = default;
    };
    // The search itself worked but found no plan; a search that throws ends in GeneralError.
    struct NoFilesFound
    {
        friend bool operator==(const NoFilesFound&, const NoFilesFound&) = default;
    };
    // Also used when the plan was read but no building could be made from it.
    struct FileNotReadable
    {
        friend bool operator==(const FileNotReadable&, const FileNotReadable&) = default;
    };
    struct GeneralError
    {
        friend bool operator==(const GeneralError&, const GeneralError&) = default;
    };
    using Variant = std::variant<Initial, Loading, Choice, Reading, Success, NoFilesFound, FileNotReadable,
        GeneralError>;

    BuildingStructureFileImportState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    // Null when another alternative is held. The pointer leads into this object, so it must not
    // outlive the state.
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const BuildingStructureFileImportState&, const BuildingStructureFileImportState&)
        = default;

private:
    Variant m_value;
};

} // namespace app
