#pragma once

#include <QToolBar>
#include <QWidget>

namespace platform {
class PropertyGrid;
class PropertyItem;
class ColorPropertyItem;
}  // namespace platform
class CXSliderProp;
class CIconListProp;
class QAction;

// The four effect toggles of the "Effects Settings" pane; their commands go
// to the pane.
class CPropertiesToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit CPropertiesToolBar(QWidget* parent);
    QAction* action(int command) const;

signals:
    void commandTriggered(int command);
};

// "Effects Settings": shows and edits the effects applied to every future
// capture. The grid is the pane's only state: filled from the settings and
// written back after every change the user makes.
class CPropertiesViewBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPaneId = 11114;

    explicit CPropertiesViewBar(QWidget* parent = nullptr);

    void UpdateEffectProperties(bool direction);
    // Writes every value into the settings; an effect's switch is written
    // only when its own "Enable" row is the one that changed.
    void ApplyEffectProperties(const platform::PropertyItem* changed = nullptr);
    void OnCommand(int command);
    void UpdateToolbarChecks();

    platform::PropertyGrid& grid() const { return *m_grid; }
    CPropertiesToolBar& toolBar() const { return *m_toolBar; }

private:
    void build();
    void onPropertyChanged(platform::PropertyItem* item);

    CPropertiesToolBar* m_toolBar;
    platform::PropertyGrid* m_grid;

    platform::PropertyItem* m_shadowEnable = nullptr;
    CXSliderProp* m_shadowOpacity = nullptr;
    CXSliderProp* m_shadowAngle = nullptr;
    CIconListProp* m_shadowDirection = nullptr;
    CXSliderProp* m_shadowDistance = nullptr;
    CXSliderProp* m_shadowSize = nullptr;
    platform::PropertyItem* m_strokeEnable = nullptr;
    CXSliderProp* m_strokeWidth = nullptr;
    platform::ColorPropertyItem* m_strokeColor = nullptr;
    platform::PropertyItem* m_tearEnable = nullptr;
    CXSliderProp* m_tearMin = nullptr;
    CXSliderProp* m_tearMax = nullptr;
    CXSliderProp* m_tearSize = nullptr;
    platform::PropertyItem* m_tearSides[4] = {};  // bottom, top, right, left
    platform::PropertyItem* m_tearUniform = nullptr;
    platform::PropertyItem* m_glareEnable = nullptr;
    CXSliderProp* m_glareAmount = nullptr;
};

// The stroke colour is stored as opaque ARGB; rows show a COLORREF.
uint32_t StrokeArgbFromColorref(uint32_t colorref);
uint32_t ColorrefFromStrokeArgb(uint32_t argb);
