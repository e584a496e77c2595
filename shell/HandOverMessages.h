#pragma once

#include "platform/core/MessageService.h"

#include <QString>
#include <QStringList>
#include <functional>

// What opening the files later copies hand over has to say. The first
// message is shown as it comes; the files whose open fails while a box is
// up are collected and named together in one box after it, so a flood of
// hand-overs of a bad file cannot stack a box for each. Questions (save
// changes?) are always asked.
class HandOverMessages final : public platform::MessageService {
public:
    // Opens each path with open while its messages come here.
    void open(const QStringList& paths, const std::function<bool(const QString&)>& open);

    int show(const platform::MessageRequest& request) override;

private:
    platform::MessageService* m_shown = nullptr;
    QString m_opening;
    bool m_showing = false;
    QStringList m_collected;
};
