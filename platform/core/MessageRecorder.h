#pragma once

#include "platform/core/MessageService.h"

#include <QList>
#include <deque>

namespace platform {

// A message service for tests: records every request and answers with the
// scripted answers in turn, then with each box's default button. Installed
// for its lifetime; the service it replaced comes back on destruction.
class MessageRecorder final : public MessageService {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    int show(const MessageRequest& request) override;

    void scriptAnswers(std::initializer_list<int> answers);
    // States the user leaves a box's check box in, one per box that has one;
    // when none is scripted the check box keeps its first state.
    void scriptCheckBoxes(std::initializer_list<bool> states);
    const QList<MessageRequest>& requests() const { return m_requests; }
    QList<uint32_t> ids() const;
    void clear();

private:
    MessageService* m_previous;
    QList<MessageRequest> m_requests;
    std::deque<int> m_answers;
    std::deque<bool> m_checkBoxes;
};

}  // namespace platform
