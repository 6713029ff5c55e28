#pragma once

#include "domain/light_management/device_interface/device_interface.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace ui {

class OmLabel;
class OmTextIconButton;

// The middle of the assignment page: the call to select devices, the button that chooses the DALI line
// while the controller has more than one, and what the chosen line is with the button that controls it.
class AssignmentLineSection : public QWidget
{
    Q_OBJECT
public:
    AssignmentLineSection(
        std::function<void()> onChooseLine, std::function<void()> onControl, QWidget* parent = nullptr);

    void render(const std::optional<domain::DeviceInterface>& line, int deviceInterfacesCount);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFilterButton();

    OmTextIconButton* m_chooseLine;
    OmTextIconButton* m_chooseLineLabelled;
    bool m_canChooseLine = false;
    QWidget* m_lineInformation;
    OmLabel* m_mac;
    OmLabel* m_lane;
    QWidget* m_laneGap;
};

} // namespace ui
