/*
 * Shows each kind of question as a modal dialog that lives for one call, and notices in one label
 * kept as long as the object. A cancelled dialog gives no value, and a message closed without a
 * button gives its dismissal answer.
 */
#pragma once

#include "platform/forms/dialogs/notice_label.h"
#include "platform/forms/prompter.h"

namespace tavelorn {

/// Asks the user at the screen.
class DialogPrompter : public Prompter {
public:
    /// Notices appear over `noticeArea`.
    explicit DialogPrompter(QWidget* noticeArea) : notice_(noticeArea) {}

    void clearNotice() override { notice_.dismiss(); }

private:
    Answer showMessage(const Message& message) override;
    std::optional<QString> showLineDialog(const LineRequest& request) override;
    std::optional<QString> showFileDialog(const FileRequest& request) override;
    std::optional<Color> showColorDialog(Color initial) override;
    std::optional<QString> showTextEditor(const TextRequest& request) override;
    // Returns an empty string at once unless `wait` is set.
    QString showNotice(const QString& text, std::chrono::milliseconds timeout, bool wait) override;

    NoticeLabel notice_;
};

} // namespace tavelorn
