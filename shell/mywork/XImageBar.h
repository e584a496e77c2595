#pragma once

#include "shell/mywork/MyWorkPane.h"

#include <QPointer>

class XImageBarCtrl;
class XMyWorkStore;
struct MyWorkOptions;
namespace platform {
class CommandRegistry;
}

// The My Work pane of the main frame: its thumbnail list, which the frame's
// dock owns once made. The store and the commands may arrive after the
// list is made, and go before it does.
class XImageBar final : public MyWorkPane {
public:
    explicit XImageBar(MyWorkOptions& options);

    void SetStore(XMyWorkStore* store);
    void SetCommands(platform::CommandRegistry* commands);
    XImageBarCtrl* Ctrl() const { return m_ctrl; }

    QWidget* Create(QWidget* parent) override;
    void Refresh(bool updateLayout, bool expandToday) override;
    void ScrollToTop() override;

private:
    MyWorkOptions& m_options;
    XMyWorkStore* m_store = nullptr;
    platform::CommandRegistry* m_commands = nullptr;
    QPointer<XImageBarCtrl> m_ctrl;
};
