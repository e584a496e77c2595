#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>

namespace platform {

// Buttons, icon and default button of a message box, combined with "|".
// The values are the system's own so that stored and ported code keeps its
// meaning.
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
constexpr uint32_t MB_YESNOCANCEL = 0x3;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_RETRYCANCEL = 0x5;
constexpr uint32_t MB_TYPEMASK = 0xF;

constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
constexpr uint32_t MB_ICONSTOP = MB_ICONERROR;
constexpr uint32_t MB_ICONHAND = MB_ICONERROR;
constexpr uint32_t MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr uint32_t MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr uint32_t MB_ICONMASK = 0xF0;

constexpr uint32_t MB_DEFBUTTON1 = 0x000;
constexpr uint32_t MB_DEFBUTTON2 = 0x100;
constexpr uint32_t MB_DEFBUTTON3 = 0x200;
constexpr uint32_t MB_DEFMASK = 0xF00;

// The answer a message box returns: the button chosen.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Every field has a default, so partial initializers stay warning-free
// when fields are added.
struct MessageRequest {
    uint32_t id = 0;           // string-table id; 0 for a text of the caller's
    QString text = {};         // the text as shown
    QString caption = {};      // empty: the application's display name
    uint32_t type = MB_OK;     // buttons | icon | default button
    QObject* owner = nullptr;  // the window that owns the box; null: the active window
    // A check box under the text ("Don't ask me this again."), shown when the
    // text is not empty. *checkBoxChecked gives its first state and receives
    // its state when the box closes.
    QString checkBoxText = {};
    bool* checkBoxChecked = nullptr;
};

// The answers offered by a button set, in the order shown (MB_OK when the
// set is unknown).
QList<int> messageAnswers(uint32_t type);
// The answer of the default button (the first one when the default names a
// button the set does not have).
int defaultMessageAnswer(uint32_t type);

// Every message box of the program goes through the current service. The
// program installs the one that shows dialogs; tests install a recorder, so
// nothing ever waits for a user.
class MessageService {
public:
    virtual ~MessageService();
    virtual int show(const MessageRequest& request) = 0;
};

// Never null: until a service is installed, boxes are written to the log and
// answered with their default button.
MessageService& currentMessageService();
// Installs a service (not owned) and returns the one it replaces; null
// restores the logging default.
MessageService* setMessageService(MessageService* service);

// Shows a text of the caller's.
int messageBox(const QString& text, uint32_t type = MB_OK, const QString& caption = {}, QObject* owner = nullptr);
// Shows the string-table text with this id.
int messageBox(uint32_t id, uint32_t type = MB_OK, QObject* owner = nullptr);

}  // namespace platform
