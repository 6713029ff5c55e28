/*
 * Turns an import state into text. toString visits the variant, and the type of the alternative
 * held picks the variantText overload. Alternatives without data share the helper empty, while
 * Choice and Success list their fields through TextForm. A new alternative needs its own overload
 * here, or the visit does not compile.
 */
#include "application/light_management/building_structure/import/building_structure_file_import_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString empty(const char* variant)
{
    // For example, empty("initial") gives "BuildingStructureFileImportState.initial()".
    return QStringLiteral("BuildingStructureFileImportState.%1()").arg(QLatin1String(variant));
}

QString variantText(const BuildingStructureFileImportState::Initial&)
{
    return empty("initial");
}

QString variantText(const BuildingStructureFileImportState::Loading&)
{
    return empty("loading");
}

QString variantText(const BuildingStructureFileImportState::Choice& state)
{
    // Only the names are written, so two choices that compare as different, because their task
    // objects differ, can still give the same text.
    QStringList names;
    for (const auto& task : state.tasks)
        names.append(task->name);
    return foundation::TextForm(QStringLiteral("BuildingStructureFileImportState.choice"))
        .field(QStringLiteral("tasks"), names)
        .toString();
}

QString variantText(const BuildingStructureFileImportState::Reading&)
{
    return empty("reading");
}

QString variantText(const BuildingStructureFileImportState::Success& state)
{
    return foundation::TextForm(QStringLiteral("BuildingStructureFileImportState.success"))
        .field(QStringLiteral("result"), state.result)
        .field(QStringLiteral("building"), state.building)
        .field(QStringLiteral("warnings"), state.warnings)
        .toString();
}

QString variantText(const BuildingStructureFileImportState::NoFilesFound&)
{
    return empty("noFilesFound");
}

QString variantText(const BuildingStructureFileImportState::FileNotReadable&)
{
    return empty("fileNotReadable");
}

QString variantText(const BuildingStructureFileImportState::GeneralError&)
{
    return empty("generalError");
}

} // namespace

BuildingStructureFileImportState::BuildingStructureFileImportState(Variant value)
    : m_value(std::move(value))
{
}

QString BuildingStructureFileImportState::toString() const
{
    // The generic lambda is compiled once for each alternative, so the overload is chosen without
    // a runtime type check here.
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app
