#include "application/light_management/building_structure/import/building_structure_file_import_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

using State = BuildingStructureFileImportState;

QString empty(const char* variant)
{
    return QStringLiteral("BuildingStructureFileImportState.%1()").arg(QLatin1String(variant));
}

QString variantText(const State::Initial&)
{
    return empty("initial");
}

QString variantText(const State::Loading&)
{
    return empty("loading");
}

QString variantText(const State::Choice& state)
{
    QStringList names;
    for (const auto& task : state.tasks)
        names.append(task->name);
    return foundation::TextForm(QStringLiteral("BuildingStructureFileImportState.choice"))
        .field(QStringLiteral("tasks"), names)
        .toString();
}

QString variantText(const State::Reading&)
{
    return empty("reading");
}

QString variantText(const State::Success& state)
{
    return foundation::TextForm(QStringLiteral("BuildingStructureFileImportState.success"))
        .field(QStringLiteral("result"), state.result)
        .field(QStringLiteral("building"), state.building)
        .field(QStringLiteral("warnings"), state.warnings)
        .toString();
}

QString variantText(const State::NoFilesFound&)
{
    return empty("noFilesFound");
}

QString variantText(const State::FileNotReadable&)
{
    return empty("fileNotReadable");
}

QString variantText(const State::GeneralError&)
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
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app
