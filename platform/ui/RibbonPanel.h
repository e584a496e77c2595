#pragma once

#include <QIcon>
#include <QWidget>

class QGridLayout;
class QLabel;
class QMenu;
class QToolButton;

namespace platform {

class CommandRegistry;
class RibbonColorButton;
class RibbonGallery;

// A row of small elements laid side by side without gaps (Bold, Italic,
// Underline; a gallery with its colour button); it takes one small slot of
// its panel.
class RibbonGroup : public QWidget {
    Q_OBJECT
public:
    explicit RibbonGroup(QWidget* parent = nullptr);
    void addElement(QWidget* element);
};

// One panel of a ribbon category: large elements take the whole height,
// small ones stack three to a column, a separator starts a new column; the
// caption runs along the bottom with the optional launch button at its right.
class RibbonPanel : public QWidget {
    Q_OBJECT
public:
    RibbonPanel(CommandRegistry& registry, const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    // The picture that stands for the panel while it is collapsed; without
    // one, its first button's picture does.
    void setIcon(const QIcon& icon) { m_icon = icon; }
    QIcon icon() const { return m_icon; }
    CommandRegistry& registry() const { return m_registry; }

    QToolButton* addLargeButton(uint id, const QString& text, const QIcon& icon = {});
    QToolButton* addSmallButton(uint id, const QString& text, const QIcon& icon = {});
    // A button that opens a menu; with an id the button also carries that
    // command's state. The panel does not own the menu.
    QToolButton* addMenuButton(uint id, const QString& text, const QIcon& icon, QMenu* menu, bool large = true);
    RibbonGallery* addGallery(uint id, const QString& caption);
    RibbonColorButton* addColorButton(uint id, const QString& text, const QIcon& icon = {}, bool large = false);
    RibbonGroup* addGroup();
    // Any other element, in a small slot or over the full height.
    void addElement(QWidget* element, bool large);
    void addSeparator();
    QToolButton* setLaunchButton(uint id);
    QToolButton* launchButton() const { return m_launcher; }

    // Plain buttons made from command ids, in the order added.
    QList<QToolButton*> buttons() const;

    // A button bound to a command but not placed, for groups.
    QToolButton* createButton(uint id, const QString& text, const QIcon& icon, bool large);

private:
    void placeLarge(QWidget* element);
    void placeSmall(QWidget* element);
    void placeCaption();

    CommandRegistry& m_registry;
    QString m_caption;
    QIcon m_icon;
    QGridLayout* m_grid;
    QLabel* m_captionLabel;
    QToolButton* m_launcher = nullptr;
    int m_column = 0;
    int m_smallRow = 0;
};

}  // namespace platform
