#pragma once

#include "domain/light_management/device_interface/device_interface.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace l10n {
class AppLocalizations;
}

namespace ui {

class BusScanProgressIndicator;
class OmButton;
class OmInfoBubble;
class OmLabel;
class OmShimmer;

// The head of a DALI line's details: its title, connection and bus state, the search and control buttons
// and the progress of a running search. Without a line it is dimmed and inert.
class DeviceManagementHeader : public QWidget
{
    Q_OBJECT
public:
    DeviceManagementHeader(
        std::function<void()> onSearch, std::function<void()> onControl, QWidget* parent = nullptr);

    void render(const std::optional<domain::DeviceInterface>& shown);

    // "Line 1 (DALI)", "Line 2 (DALI)", "ZigBee", or empty without a line.
    static QString titleOf(
        const std::optional<domain::DeviceInterface>& shown, const l10n::AppLocalizations& texts);

    OmButton* searchButton() const { return m_search; }
    OmButton* controlButton() const { return m_control; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setBubbles(bool online, bool busError);
    void arrange();

    std::function<void()> m_onSearch;
    std::function<void()> m_onControl;
    OmShimmer* m_panel;
    QWidget* m_information;
    QWidget* m_buttons;
    OmLabel* m_title;
    OmInfoBubble* m_connection = nullptr;
    OmInfoBubble* m_bus = nullptr;
    OmButton* m_search;
    OmButton* m_control;
    BusScanProgressIndicator* m_progress;
    std::optional<bool> m_phoneLayout;
    std::optional<std::pair<bool, bool>> m_bubbleStates;
};

} // namespace ui
