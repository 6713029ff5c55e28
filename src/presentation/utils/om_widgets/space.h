/*
 * Gaps for Qt layouts: a widget that paints nothing is pinned to a given length along one
 * direction and left free across it. The two subclasses settle the direction and offer factories
 * that take their lengths from the shared scale in Insets. Each factory returns a new widget
 * without a parent, so the caller must add it to a layout or give it a parent, which then owns it.
 */
#pragma once

#include "presentation/utils/styles/insets.h"

#include <QWidget>

namespace ui {

// An empty box: a vertical or horizontal gap of the spacing scale, fixed along its direction only.
class Space : public QWidget
{
    Q_OBJECT
public:
    // The extent is rounded to whole pixels, so 7.5 becomes 8.
    Space(Qt::Orientation orientation, double extent, QWidget* parent = nullptr);
    bool isVertical() const { return m_vertical; }

private:
    bool m_vertical;
};

class VSpace : public Space
{
    Q_OBJECT
public:
    explicit VSpace(double height, QWidget* parent = nullptr)
        : Space(Qt::Vertical, height, parent)
    {
    }
    static VSpace* xxs() { return new VSpace(Insets::xxs()); }
    static VSpace* xs() { return new VSpace(Insets::xs()); }
    static VSpace* sm() { return new VSpace(Insets::sm()); }
    static VSpace* lg() { return new VSpace(Insets::lg()); }
    static VSpace* xl() { return new VSpace(Insets::xl()); }
    static VSpace* xxl() { return new VSpace(Insets::xxl()); }
    static VSpace* xxxl() { return new VSpace(Insets::xxxl()); }
};

class HSpace : public Space
{
    Q_OBJECT
public:
    explicit HSpace(double width, QWidget* parent = nullptr)
        : Space(Qt::Horizontal, width, parent)
    {
    }
    static HSpace* sm() { return new HSpace(Insets::sm()); }
    static HSpace* med() { return new HSpace(Insets::med()); }
    static HSpace* lg() { return new HSpace(Insets::lg()); }
    static HSpace* xl() { return new HSpace(Insets::xl()); }
    static HSpace* xxl() { return new HSpace(Insets::xxl()); }
    static HSpace* xxxl() { return new HSpace(Insets::xxxl()); }
};

} // namespace ui
