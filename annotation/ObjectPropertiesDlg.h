/*
 * Keeps two sets of data side by side: plain values, and pointers to the grid items that show
 * them. The getters read the plain values, which accept updates from the items, so an edit does
 * not reach the caller before OK. The items belong to the grid, and the grid to the dialog.
 */
#pragma once

#include "annotation/AnnotationDefaults.h"
#include "platform/core/Color.h"

#include <QDialog>

namespace platform {
class PropertyGrid;
class PropertyItem;
class ColorPropertyItem;
}  // namespace platform
class CXSliderProp;
class CIconListProp;

// "Object Properties": opacity, colours and drop shadow of one annotation.
// Takes values in and hands values out; it never touches an object.
class CObjectPropertiesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResetButtonId = 1056;

    CObjectPropertiesDlg(QWidget* parent, float opacity, bool shadowOn, const ShadowRecord& shadow, bool hasFillColors,
                         platform::COLORREF fill1, platform::COLORREF fill2, platform::COLORREF line);
    ~CObjectPropertiesDlg() override;

    float GetOpacity() const { return m_opacity; }
    // Copies the shadow record and answers whether the shadow is on.
    bool GetShadow(ShadowRecord& shadow) const;
    // Without fill colours this returns the value given to the constructor, also after OK.
    platform::COLORREF GetFillColor1() const { return m_fill1; }
    platform::COLORREF GetFillColor2() const { return m_fill2; }
    platform::COLORREF GetLineColor() const { return m_line; }

    platform::PropertyGrid& grid() const { return *m_grid; }
    void OnReset();
    void accept() override;

private:
    void build();
    void onPropertyChanged(platform::PropertyItem* item);
    static platform::COLORREF colorOf(const platform::ColorPropertyItem* item, platform::COLORREF fallback);

    platform::PropertyGrid* m_grid = nullptr;
    float m_opacity;
    // Decides whether the shadow is on, whatever m_shadow.flag says.
    bool m_shadowOn;
    ShadowRecord m_shadow;
    bool m_hasFillColors;
    platform::COLORREF m_fill1;
    platform::COLORREF m_fill2;
    platform::COLORREF m_line;
    // Set at the end of the constructor; accept reads the items only when it is true.
    bool m_initialized = false;

    CXSliderProp* m_objectOpacity = nullptr;
    // This and m_fill2Item stay null when m_hasFillColors is false.
    platform::ColorPropertyItem* m_fill1Item = nullptr;
    platform::ColorPropertyItem* m_fill2Item = nullptr;
    platform::ColorPropertyItem* m_lineItem = nullptr;
    platform::PropertyItem* m_enable = nullptr;
    CXSliderProp* m_shadowOpacity = nullptr;
    CXSliderProp* m_angle = nullptr;
    CIconListProp* m_direction = nullptr;
    CXSliderProp* m_distance = nullptr;
    CXSliderProp* m_size = nullptr;
};
