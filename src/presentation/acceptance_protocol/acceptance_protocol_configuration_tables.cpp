#include "presentation/acceptance_protocol/acceptance_protocol_configuration_tables.h"

#include "presentation/quorvane_session/input_management/common/input_product_description.h"

#include <QRegularExpression>

namespace ui {
namespace {

using domain::AcceptanceProtocolSceneGroupData;

const QString couplerModel = QStringLiteral("LMS Quorvane DALI Key 4");
constexpr qreal couplerNameWeight = 5;
constexpr qreal couplerAssignmentWeight = 10;
constexpr qreal sceneNameWeight = 0.2;
constexpr qreal sceneGroupsWeight = 0.5;
constexpr qreal scheduleNameWeight = 0.25;
constexpr qreal scheduleEntriesWeight = 0.5;

QString joined(const QList<QString>& names)
{
    return names.join(QStringLiteral(", "));
}

} // namespace

AcceptanceProtocolConfigurationTables::AcceptanceProtocolConfigurationTables(
    const AcceptanceProtocolPdfBlocks& blocks, const l10n::AppLocalizations& texts,
    domain::BrightnessType brightnessType)
    : m_blocks(blocks)
    , m_texts(texts)
    , m_brightnessType(brightnessType)
{
}

PdfBox::Lines AcceptanceProtocolConfigurationTables::blockLines(qsizetype index, qsizetype count)
{
    const bool first = index == 0;
    const bool last = index + 1 == count;
    return { first, last, true, true, false };
}

AcceptanceProtocolConfigurationTables::Section AcceptanceProtocolConfigurationTables::framed(
    const PdfBox& heading, const QList<std::pair<qreal, QString>>& titles, QList<PdfBox> rows) const
{
    QList<std::pair<qreal, PdfBox>> cells;
    for (const auto& [weight, title] : titles)
        cells.append({ weight, m_blocks.cell(title, m_blocks.styles().columnTitle) });
    Section units { PdfBox::column({ heading, PdfBox::row(cells, PdfBox::Lines::all()) }) };
    units.append(rows);
    return AcceptanceProtocolPdfBlocks::padded(units);
}

PdfBox AcceptanceProtocolConfigurationTables::outerRow(
    const PdfBox& name, qreal nameWeight, const PdfBox& nested, qreal nestedWeight, PdfBox::Lines lines) const
{
    return PdfBox::row({ { nameWeight, name }, { nestedWeight, nested } }, lines);
}

QString AcceptanceProtocolConfigurationTables::couplerName(
    const domain::AcceptanceProtocolSwitchData& coupler) const
{
    if (!coupler.name.isEmpty())
        return coupler.name;
    return InputProductDescription::getProductDescriptionForUI(m_texts, coupler.productDescription, true);
}

AcceptanceProtocolConfigurationTables::Section AcceptanceProtocolConfigurationTables::pushButtonSection(
    const QList<domain::AcceptanceProtocolSwitchData>& switches) const
{
    QList<PdfBox> rows;
    for (const domain::AcceptanceProtocolSwitchData& coupler : switches) {
        const QString name = couplerName(coupler);
        if (coupler.assignments.isEmpty()) {
            rows.append(m_blocks.table({ m_blocks.cell(name) }));
            continue;
        }
        for (qsizetype i = 0; i < coupler.assignments.size(); ++i) {
            const auto& assignment = coupler.assignments[i];
            const PdfBox nested = m_blocks.table({ m_blocks.cell(rowName(m_texts, assignment.name)),
                m_blocks.cell(assignmentText(assignment)) });
            rows.append(outerRow(m_blocks.cell(name), couplerNameWeight, nested, couplerAssignmentWeight,
                blockLines(i, coupler.assignments.size())));
        }
    }
    return framed(m_blocks.heading(QStringLiteral("1.8"), m_texts.simple_text_constant_switches(2)),
        { { 1, m_texts.simple_text_constant_name() }, { 1, QString() },
            { 1, m_texts.simple_text_constant_assignment() } },
        rows);
}

AcceptanceProtocolConfigurationTables::Section AcceptanceProtocolConfigurationTables::sceneSection(
    const QList<domain::AcceptanceProtocolSceneData>& scenes) const
{
    QList<PdfBox> rows;
    for (const domain::AcceptanceProtocolSceneData& scene : scenes) {
        if (scene.groups.isEmpty()) {
            rows.append(m_blocks.table({ m_blocks.cell(scene.name) }));
            continue;
        }
        const QString shownName = scene.isDefault
            ? scene.name + QStringLiteral(" (") + m_texts.simple_text_constant_default() + u')'
            : scene.name;
        for (qsizetype i = 0; i < scene.groups.size(); ++i) {
            const AcceptanceProtocolSceneGroupData& group = scene.groups[i];
            const PdfBox nested
                = m_blocks.table({ m_blocks.cell(group.groupName), m_blocks.cell(presenceText(group)),
                    m_blocks.cell(dimText(group)), m_blocks.cell(colourText(group)) });
            rows.append(outerRow(m_blocks.cell(i == 0 ? shownName : QString()), sceneNameWeight, nested,
                sceneGroupsWeight, blockLines(i, scene.groups.size())));
        }
    }
    return framed(m_blocks.heading(QStringLiteral("1.9"), m_texts.simple_text_constant_scenes(2)),
        { { 0.8, m_texts.simple_text_constant_name() }, { 0.5, m_texts.simple_text_constant_groups(1) },
            { 0.5, m_texts.scene_configuration_tab_presence_detection() }, { 0.5, brightnessTitle() },
            { 0.5, m_texts.acceptance_protocol_pdf_section_scenes_colortemp() } },
        rows);
}

AcceptanceProtocolConfigurationTables::Section AcceptanceProtocolConfigurationTables::sequencerSection(
    const QList<domain::AcceptanceProtocolSequenceData>& sequences) const
{
    QList<PdfBox> rows;
    for (const domain::AcceptanceProtocolSequenceData& sequence : sequences) {
        qsizetype index = 0;
        for (const domain::ScheduleEntry& entry : sequence.entries) {
            const PdfBox nested = m_blocks.table(
                { m_blocks.cell(eventText(entry.event())), m_blocks.cell(entry.output().name()) });
            rows.append(outerRow(m_blocks.cell(index == 0 ? sequence.name : QString()), scheduleNameWeight,
                nested, scheduleEntriesWeight, blockLines(index, sequence.entries.size())));
            ++index;
        }
    }
    return framed(m_blocks.heading(QStringLiteral("1.10"), m_texts.simple_text_constant_schedule()),
        { { 1, m_texts.simple_text_constant_name() }, { 1, m_texts.simple_text_constant_event() },
            { 1, m_texts.simple_text_constant_action() } },
        rows);
}

QString AcceptanceProtocolConfigurationTables::rowName(
    const l10n::AppLocalizations& texts, const QString& name)
{
    static const QRegularExpression instanceNumber(QRegularExpression::anchoredPattern(u"\\s*(\\d+)\\s*"));
    const qsizetype separator = name.lastIndexOf(u';');
    if (!name.contains(couplerModel) || separator < 0)
        return name;
    const QRegularExpressionMatch match
        = instanceNumber.match(name.mid(separator + 1).remove(QStringLiteral("Instance ")));
    if (!match.hasMatch())
        return name;
    const int instance = match.captured(1).toInt();
    return name.left(separator) + QStringLiteral("; ") + texts.simple_text_constant_inputs(1) + u' '
        + QString::number(instance + 1) + QStringLiteral(" (") + texts.input_switch_detail_instance() + u' '
        + QString::number(instance + 4) + u')';
}

QString AcceptanceProtocolConfigurationTables::assignmentText(
    const domain::AcceptanceProtocolSwitchAssignmentData& assignment) const
{
    const QString groups = joined(assignment.groupNames);
    switch (assignment.switchFunction) {
    case domain::SwitchFunction::inactive:
        return m_texts.input_switch_assign_function_inactive();
    case domain::SwitchFunction::switchOnly:
        return m_texts.input_switch_assign_function_switch() + QStringLiteral(": ") + groups;
    case domain::SwitchFunction::touchDim:
        return m_texts.input_switch_assign_function_dimming() + QStringLiteral(": ") + groups;
    case domain::SwitchFunction::colorTouchDim:
        return m_texts.simple_text_constant_colortemp() + QStringLiteral(": ") + groups;
    case domain::SwitchFunction::scene:
        break;
    }
    return m_texts.simple_text_constant_scenes(static_cast<int>(assignment.sceneNames.size()))
        + QStringLiteral(": ") + joined(assignment.sceneNames);
}

QString AcceptanceProtocolConfigurationTables::presenceText(
    const AcceptanceProtocolSceneGroupData& group) const
{
    QString text;
    switch (group.motionControlSetting) {
    case domain::MotionControlSetting::none:
        return QStringLiteral("-");
    case domain::MotionControlSetting::off:
        text = m_texts.simple_text_constant_off();
        break;
    case domain::MotionControlSetting::full:
    case domain::MotionControlSetting::semi: {
        text = group.motionControlSetting == domain::MotionControlSetting::full
            ? m_texts.scene_configuration_tab_presence_detection_fullyautomatic()
            : m_texts.scene_configuration_tab_presence_detection_semiautomatic();
        text += u' ';
        if (group.shutOffDelay) {
            const int minutes = *group.shutOffDelay / 60;
            text += u'(' + QString::number(minutes) + u' ' + m_texts.simple_text_constant_minutes(minutes)
                + u')';
        }
        break;
    }
    }
    if (!group.baseLightLevel)
        return text;
    // A DALI level is no percent; it stands without a unit.
    const QString unit = m_brightnessType == domain::BrightnessType::dali ? QString() : QStringLiteral("%");
    text += u'\n' + m_texts.scene_configuration_tab_presence_detection_baselight() + QStringLiteral(" (")
        + QString::number(*group.baseLightLevel) + unit + u')';
    if (group.followUpTime) {
        text += u'\n' + m_texts.scene_configuration_tab_presence_detection_follow_up_time()
            + QStringLiteral(" (") + QString::number(*group.followUpTime) + u' '
            + m_texts.simple_text_constant_minute_short() + u')';
    }
    return text;
}

QString AcceptanceProtocolConfigurationTables::dimText(const AcceptanceProtocolSceneGroupData& group) const
{
    switch (group.dimSetting) {
    case domain::DimSetting::automatic:
        return m_texts.simple_text_constant_constant_light() + u' '
            + (group.dimValue ? u'(' + QString::number(*group.dimValue) + u')' : QString());
    case domain::DimSetting::fixedValue:
        // The group's scene memory may switch on without a level: nothing to show.
        return group.dimValue ? QString::number(*group.dimValue) : QStringLiteral("-");
    case domain::DimSetting::off:
        return m_texts.simple_text_constant_off();
    case domain::DimSetting::none:
        break;
    }
    return QStringLiteral("-");
}

QString AcceptanceProtocolConfigurationTables::colourText(const AcceptanceProtocolSceneGroupData& group) const
{
    switch (group.colorTemperatureSetting) {
    case domain::ColorTemperatureSetting::curve:
        return m_texts.simple_text_constant_curve() + QStringLiteral(": ")
            + group.sequencerName.value_or(QString());
    case domain::ColorTemperatureSetting::value:
        return m_texts.simple_text_constant_value() + QStringLiteral(": ")
            + QString::number(group.colorTemperature.value_or(0)) + u'K';
    case domain::ColorTemperatureSetting::none:
        break;
    }
    return QStringLiteral("-");
}

QString AcceptanceProtocolConfigurationTables::eventText(const domain::ScheduleEvent& event) const
{
    const QString head = m_texts.event_configuration_schedule_type() + u':';
    const QString days
        = m_texts.simple_text_constant_weekdays() + QStringLiteral(":\n") + weekdays(event.weekdays());
    return event.when(
        [&](const domain::ScheduleEvent::AbsoluteTime& absolute) {
            return QStringList { head, m_texts.event_configuration_time_and_weekday(), days,
                m_texts.simple_text_constant_time() + QStringLiteral(": ") + absolute.time.timeString() }
                .join(u'\n');
        },
        [&](const domain::ScheduleEvent::Astro& astro) {
            const QString type = astro.type == domain::AstroEventType::sunrise
                ? m_texts.simple_text_constant_sunrise()
                : m_texts.simple_text_constant_sunset();
            return QStringList { head, type, days,
                m_texts.event_configuration_not_earlier_than() + QStringLiteral(": ")
                    + astro.minTime.timeString(),
                m_texts.event_configuration_not_later_than() + QStringLiteral(": ")
                    + astro.maxTime.timeString(),
                m_texts.simple_text_constant_time_offset_minutes() + QStringLiteral(": ")
                    + QString::number(astro.offset) }
                .join(u'\n');
        });
}

QString AcceptanceProtocolConfigurationTables::weekdays(const domain::Weekdays& days) const
{
    QStringList names;
    for (const domain::Weekday day : days) {
        switch (day) {
        case domain::Weekday::mon:
            names.append(m_texts.simple_text_constant_monday_short());
            break;
        case domain::Weekday::tue:
            names.append(m_texts.simple_text_constant_tuesday_short());
            break;
        case domain::Weekday::wed:
            names.append(m_texts.simple_text_constant_wednesday_short());
            break;
        case domain::Weekday::thu:
            names.append(m_texts.simple_text_constant_thursday_short());
            break;
        case domain::Weekday::fri:
            names.append(m_texts.simple_text_constant_friday_short());
            break;
        case domain::Weekday::sat:
            names.append(m_texts.simple_text_constant_saturday_short());
            break;
        case domain::Weekday::sun:
            names.append(m_texts.simple_text_constant_sunday_short());
            break;
        }
    }
    return names.join(QStringLiteral(", "));
}

QString AcceptanceProtocolConfigurationTables::brightnessTitle() const
{
    switch (m_brightnessType) {
    case domain::BrightnessType::lightOutput:
        return m_texts.simple_text_constant_light_output();
    case domain::BrightnessType::perceivedBrightness:
        return m_texts.simple_text_constant_perceived_brightness();
    case domain::BrightnessType::dali:
        break;
    }
    return m_texts.simple_text_constant_dali();
}

} // namespace ui
