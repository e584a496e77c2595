#pragma once

#include "shell/mywork/CAbstractGrouperCtrl.h"

#include <memory>

class CMyToolTipCtrl;

// The grouper with the program's fixed margins, its tooltip and the arrow
// cursor.
class XImcGrouperCtrl : public CAbstractGrouperCtrl {
    Q_OBJECT
public:
    explicit XImcGrouperCtrl(QWidget* parent = nullptr);
    ~XImcGrouperCtrl() override;

    // The tooltip's text; an empty text hides it.
    const QString& ToolTipText() const { return m_strToolTip; }

protected:
    // Replaces the tooltip's text, shown at the cursor, only when it differs.
    void SetToolTipText(const QString& text, QPoint global);

    void DrawBackground(QImage& dc, const QRect& client) override;
    void DrawGroupBackground(QImage& dc, const QRect& rect, int group, bool isDropGroup) override;
    int GetGroupFooterHeight(int group) const override;
    Margins GetMargins() const override;
    void OnBackgroundPressed(int x, int y) override;
    void leaveEvent(QEvent* event) override;

    // The group background's shape with the given fill.
    void DrawRoundedGroup(QImage& dc, const QRect& rect, uint32_t fill) const;

private:
    std::unique_ptr<CMyToolTipCtrl> m_pToolTip;
    QString m_strToolTip;
};
