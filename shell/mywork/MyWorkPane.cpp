/*
 * Defines the My Work pane's wire together with the do-nothing pane it is constructed with, whose
 * Create returns null.
 */
#include "shell/mywork/MyWorkPane.h"

namespace {

class NullMyWorkPane final : public MyWorkPane {
public:
    QWidget* Create(QWidget*) override { return nullptr; }
    void Refresh(bool, bool) override {}
    void ScrollToTop() override {}
};

NullMyWorkPane g_nullMyWorkPane;

}  // namespace

platform::Wire<MyWorkPane> g_MyWorkPane("MyWorkPane", g_nullMyWorkPane);
