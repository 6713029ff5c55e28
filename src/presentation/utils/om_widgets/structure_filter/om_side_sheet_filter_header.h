#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

class StructureFilterExpansionTile;

// The header of a selection side sheet: its title over the compact structure filter. It reports each time
// it loses the screen's focus when the page it was opened for is covered by another page, or when the window
// is minimised or hidden; a click into another application's window does not count.
class OmSideSheetFilterHeader : public QWidget
{
    Q_OBJECT
public:
    OmSideSheetFilterHeader(const QString& title, std::function<void()> onFocusLost = {},
        QWidget* page = nullptr, QWidget* parent = nullptr);

    StructureFilterExpansionTile* expansionTile() const { return m_expansionTile; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void focusLost();

    std::function<void()> m_onFocusLost;
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_window;
    StructureFilterExpansionTile* m_expansionTile;
    bool m_focused = true;
};

} // namespace ui
