#include "application/light_management/utils/structure_tree/structure_entity_state.h"

#include "domain/enum_text.h"
#include "foundation/text/text_form.h"

namespace app {

QList<StructureEntityState> StructureEntityState::parse(
    const std::vector<const domain::IStructureEntity*>& entities, const Selection& selection, int depth,
    BackgroundType backgroundType, const Badge& badge)
{
    QList<StructureEntityState> rows;
    rows.reserve(static_cast<qsizetype>(entities.size()));
    for (const domain::IStructureEntity* entity : entities) {
        const domain::StructureType type = entity->type();
        const QString id = entity->id();
        rows.append(StructureEntityState {
            .id = id,
            .type = type,
            .name = entity->name().text(),
            .badge = badge ? badge(type, id) : BadgeState::none,
            .backgroundType = backgroundType,
            .selection = selection(type, id),
            .children = depth < 1 ? QList<StructureEntityState> {}
                                  : parse(entity->children(), selection, depth - 1, backgroundType, badge),
        });
    }
    return rows;
}

QString StructureEntityState::toString() const
{
    return foundation::TextForm(QStringLiteral("StructureEntityState"))
        .field(QStringLiteral("id"), id)
        .field(QStringLiteral("type"), type)
        .field(QStringLiteral("name"), name)
        .field(QStringLiteral("badge"), badge)
        .field(QStringLiteral("backgroundType"), backgroundType)
        .field(QStringLiteral("selection"), selection)
        .field(QStringLiteral("children"), children)
        .toString();
}

QString toText(StructureEntityState::BadgeState badge)
{
    static constexpr std::array<QStringView, 3> names { u"none", u"updated", u"added" };
    return domain::enumText(u"BadgeState", names, badge);
}

QString toText(StructureEntityState::BackgroundType type)
{
    static constexpr std::array<QStringView, 2> names { u"checkBox", u"radioButton" };
    return domain::enumText(u"BackgroundType", names, type);
}

QString toText(StructureEntityState::SelectionState selection)
{
    static constexpr std::array<QStringView, 6> names { u"none", u"partially", u"all", u"deselected",
        u"selected", u"invisible" };
    return domain::enumText(u"SelectionState", names, selection);
}

} // namespace app
