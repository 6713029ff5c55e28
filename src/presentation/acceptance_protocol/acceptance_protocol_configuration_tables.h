#pragma once

#include "domain/acceptance_protocol/acceptance_protocol_scene_data.h"
#include "domain/acceptance_protocol/acceptance_protocol_sequence_data.h"
#include "domain/acceptance_protocol/acceptance_protocol_switch_data.h"
#include "domain/light_management/light_parameter/brightness_type.h"
#include "domain/light_management/schedule/schedule_event.h"
#include "l10n/app_localizations.h"
#include "presentation/acceptance_protocol/acceptance_protocol_pdf_blocks.h"

namespace ui {

// The sections of the acceptance report that document the configured behaviour: push buttons, scenes and
// schedules. Each item (coupler, scene, schedule) is one framed block of rows, a page break falling only
// between its rows.
class AcceptanceProtocolConfigurationTables
{
public:
    using Section = AcceptanceProtocolPdfBlocks::Section;

    AcceptanceProtocolConfigurationTables(const AcceptanceProtocolPdfBlocks& blocks,
        const l10n::AppLocalizations& texts, domain::BrightnessType brightnessType);

    Section pushButtonSection(const QList<domain::AcceptanceProtocolSwitchData>& switches) const;
    Section sceneSection(const QList<domain::AcceptanceProtocolSceneData>& scenes) const;
    Section sequencerSection(const QList<domain::AcceptanceProtocolSequenceData>& sequences) const;

    // The name of an input of the 4-fold push-button coupler ("...; Instance n") as input n + 1 on terminal
    // n + 4; any other name unchanged.
    static QString rowName(const l10n::AppLocalizations& texts, const QString& name);

    // The coupler's own name; without one, its product as the inputs screens show it.
    QString couplerName(const domain::AcceptanceProtocolSwitchData& coupler) const;
    QString assignmentText(const domain::AcceptanceProtocolSwitchAssignmentData& assignment) const;
    QString presenceText(const domain::AcceptanceProtocolSceneGroupData& group) const;
    QString dimText(const domain::AcceptanceProtocolSceneGroupData& group) const;
    QString colourText(const domain::AcceptanceProtocolSceneGroupData& group) const;
    QString eventText(const domain::ScheduleEvent& event) const;

private:
    // The lines around the outer row of the sub-item at `index` of `count`.
    static PdfBox::Lines blockLines(qsizetype index, qsizetype count);
    Section framed(
        const PdfBox& heading, const QList<std::pair<qreal, QString>>& titles, QList<PdfBox> rows) const;
    PdfBox outerRow(const PdfBox& name, qreal nameWeight, const PdfBox& nested, qreal nestedWeight,
        PdfBox::Lines lines) const;
    QString weekdays(const domain::Weekdays& days) const;
    QString brightnessTitle() const;

    const AcceptanceProtocolPdfBlocks& m_blocks;
    const l10n::AppLocalizations& m_texts;
    domain::BrightnessType m_brightnessType;
};

} // namespace ui
