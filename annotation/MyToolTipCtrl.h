#pragma once

#include <QIcon>
#include <QWidget>

// The program's tooltip: an icon that the owner sets, a label in bold above
// a description when there is one, and a thin orange gradient between them.
// The owner decides when to show it and what it says.
class CMyToolTipCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIconSize = 32;
    static constexpr int kMargin = 4;

    explicit CMyToolTipCtrl(QWidget* owner = nullptr);

    void SetIcon(const QIcon& icon) { m_icon = icon; }
    const QIcon& GetIcon() const { return m_icon; }
    void SetMaxTipWidth(int width) { m_maxWidth = width; }

    // Shows the tip at a screen point. The icon is shown only for a tool
    // that stands for an item (an id other than 0 and -1).
    void ShowTip(const QPoint& globalPos, const QString& label, const QString& description, int itemId);

    // What the tip shows: tabs of the label become four spaces.
    const QString& LabelText() const { return m_label; }
    bool HasIconArea() const { return m_iconShown; }
    bool IsLabelBold() const { return !m_description.isEmpty(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont LabelFont() const;
    // The label's rectangle at the origin: word-wrapped when it has line
    // breaks, else one line.
    QRect LabelRect() const;
    QRect DescriptionRect() const;
    int TextLeft() const;

    QIcon m_icon;
    QString m_label;
    QString m_description;
    bool m_iconShown = false;
    int m_maxWidth = 300;
};
