/*
 * Stands in for the current message service, recording requests and replying from two independent
 * queues, one for answers and one for check boxes. Nested recorders must be destroyed in reverse
 * order, since each restores the service it found.
 */
#include "platform/core/MessageRecorder.h"

namespace platform {

MessageRecorder::MessageRecorder() : m_previous(setMessageService(this)) {}

MessageRecorder::~MessageRecorder()
{
    setMessageService(m_previous);
}

int MessageRecorder::show(const MessageRequest& request)
{
    m_requests.append(request);
    // A box without a check box uses up no scripted state.
    if (!request.checkBoxText.isEmpty() && request.checkBoxChecked && !m_checkBoxes.empty()) {
        *request.checkBoxChecked = m_checkBoxes.front();
        m_checkBoxes.pop_front();
    }
    if (m_answers.empty())
        return defaultMessageAnswer(request.type);
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void MessageRecorder::scriptAnswers(std::initializer_list<int> answers)
{
    m_answers.insert(m_answers.end(), answers);
}

void MessageRecorder::scriptCheckBoxes(std::initializer_list<bool> states)
{
    m_checkBoxes.insert(m_checkBoxes.end(), states);
}

QList<uint32_t> MessageRecorder::ids() const
{
    QList<uint32_t> ids;
    for (const MessageRequest& r : m_requests)
        ids.append(r.id);
    return ids;
}

// Drops unused scripted replies too, but the recorder stays installed.
void MessageRecorder::clear()
{
    m_requests.clear();
    m_answers.clear();
    m_checkBoxes.clear();
}

}  // namespace platform
