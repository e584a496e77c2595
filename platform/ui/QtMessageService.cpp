/*
 * Turns a message request into a modal QMessageBox and the user's click back into an ID answer.
 * The request's type yields the icon, the buttons and the default answer. Each button is kept
 * beside its answer, so the result is found by comparing pointers.
 */
#include "platform/ui/QtMessageService.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

QMessageBox::StandardButton buttonFor(int answer)
{
    switch (answer) {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    // IDOK lands here, as does any answer not listed above.
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconFor(uint32_t type)
{
    // The type also encodes buttons and default, so only the icon bits are compared: MB_YESNO |
    // MB_ICONWARNING leaves MB_ICONWARNING.
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

}  // namespace

int QtMessageService::show(const MessageRequest& request)
{
    // An owner that is not a widget counts as none.
    QWidget* owner = qobject_cast<QWidget*>(request.owner);
    if (!owner)
        owner = QApplication::activeWindow();

    QMessageBox box(owner);
    box.setIcon(iconFor(request.type));
    box.setWindowTitle(request.caption.isEmpty() ? QApplication::applicationDisplayName() : request.caption);
    box.setText(request.text);
    if (!request.checkBoxText.isEmpty()) {
        auto* check = new QCheckBox(request.checkBoxText, &box);
        // A null checkBoxChecked starts the box unticked, and its state is then not written back.
        check->setChecked(request.checkBoxChecked && *request.checkBoxChecked);
        box.setCheckBox(check);
    }

    const QList<int> answers = messageAnswers(request.type);
    QList<std::pair<QAbstractButton*, int>> buttons;
    for (int answer : answers)
        buttons.append({box.addButton(buttonFor(answer)), answer});
    const int preferred = defaultMessageAnswer(request.type);
    for (const auto& [button, answer] : buttons) {
        if (answer == preferred)
            box.setDefaultButton(qobject_cast<QPushButton*>(button));
    }
    // Esc and the close button pick Qt's escape button (Cancel, a lone OK,
    // No); should the box close without one, Cancel or the default answers.
    box.exec();
    // Written back whichever button closed the box, Cancel included.
    if (box.checkBox() && request.checkBoxChecked)
        *request.checkBoxChecked = box.checkBox()->isChecked();
    for (const auto& [button, answer] : buttons) {
        if (box.clickedButton() == button)
            return answer;
    }
    // Reached when no button was clicked. A box without Cancel, such as Yes and No, then answers
    // with its default.
    return answers.contains(IDCANCEL) ? IDCANCEL : preferred;
}

}  // namespace platform
