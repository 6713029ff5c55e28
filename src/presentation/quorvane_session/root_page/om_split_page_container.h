#pragma once

#include "presentation/quorvane_session/root_page/om_page_container.h"

namespace ui {

// The page frame with two panes side by side, each taking half the width, a divider between them and a gap
// of 40 (landscape) or 24 (otherwise) times the inset scale on both sides of it.
class OmSplitPageContainer : public OmPageContainer
{
    Q_OBJECT
public:
    OmSplitPageContainer(OmAppBar* appBar, QWidget* leftPane, QWidget* rightPane, QWidget* parent = nullptr);

private:
    static QWidget* panes(QWidget* leftPane, QWidget* rightPane);
};

} // namespace ui
