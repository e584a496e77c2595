#pragma once

#include <QWidgetAction>

#include <cstdint>

// A menu entry that shows its text and, beside it, a bar as thick as the
// line width it stands for. The command it carries is bound by whoever puts
// it in a menu; a ticked entry is framed sunken.
class CLineStyleMenuItem : public QWidgetAction {
public:
    CLineStyleMenuItem(int32_t width, uint commandId, const QString& text, bool ticked, QObject* parent = nullptr);

    int32_t GetWidthValue() const { return m_width; }
    uint GetCommandId() const { return m_commandId; }
    bool IsTicked() const { return m_ticked; }

    // The entry's size for a font of the given text height.
    static QSize SizeFor(int32_t width, int textHeight);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    int32_t m_width;
    uint m_commandId;
    bool m_ticked;
};
