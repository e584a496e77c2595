#pragma once

#include "platform/core/Color.h"

#include <QToolButton>

#include <functional>
#include <optional>

class QMenu;
class QStylePainter;

namespace platform {

// A button showing a colour that opens a palette: an optional "Automatic"
// choice standing for a caller-given default colour, a grid of standard
// colours, and "More Colors..." for any other colour.
class ColorButton : public QToolButton {
    Q_OBJECT
public:
    // Runs the full colour dialog; tests replace it so nothing blocks.
    using ColorDialogRunner = std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)>;

    explicit ColorButton(QWidget* parent = nullptr);

    COLORREF color() const { return m_color; }
    // The colour shown: the automatic colour while "Automatic" is chosen.
    COLORREF effectiveColor() const { return m_automatic ? m_automaticColor : m_color; }
    bool isAutomatic() const { return m_automatic; }
    void setColor(COLORREF color);
    void setAutomatic(bool automatic);

    // An empty label hides the choice.
    void enableAutomaticButton(const QString& label, COLORREF automaticColor);
    void enableOtherButton(const QString& label);

    static const QList<COLORREF>& standardColors();
    static void setColorDialogRunner(ColorDialogRunner runner);

    // The palette, built afresh for each opening.
    QMenu* popupMenu();

signals:
    // The user chose a colour (or "Automatic").
    void colorChosen();

protected:
    // The palette is built before the button's press opens it.
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void drawButtonFace(QStylePainter& painter) const;

private:
    void choose(COLORREF color, bool automatic);
    void chooseOther();

    COLORREF m_color = RGB(0, 0, 0);
    bool m_automatic = false;
    COLORREF m_automaticColor = RGB(0, 0, 0);
    QString m_automaticLabel;
    QString m_otherLabel = QStringLiteral("More Colors...");
    QMenu* m_menu = nullptr;
};

}  // namespace platform
