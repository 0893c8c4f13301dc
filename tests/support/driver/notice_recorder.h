/*
 * Passes each request on to the prompter that was current before it and notes the text of notices
 * on the way. Stage reads `waiting` and `expected` to tell whether a notice holds the program up
 * and whether the test has announced it.
 */
#pragma once

#include "platform/forms/prompter.h"

#include <QScopeGuard>
#include <QStringList>

namespace tavelorn {

/// Stands before the Desktop's prompter and keeps the notices. One that waits with a time-out does not wait.
class NoticeRecorder : public Prompter {
public:
    QStringList all;
    bool waiting = false; ///< the last one waits for a key
    bool expected = false;

    void clearNotice() override { screen_.clearNotice(); }

private:
    Answer showMessage(const Message& message) override { return screen_.ask(message); }
    std::optional<QString> showLineDialog(const LineRequest& request) override {
        return screen_.askLine(request);
    }
    std::optional<QString> showFileDialog(const FileRequest& request) override {
        return screen_.askPath(request);
    }
    std::optional<Color> showColorDialog(Color initial) override { return screen_.askColor(initial); }
    std::optional<QString> showTextEditor(const TextRequest& request) override {
        return screen_.editText(request);
    }

    QString showNotice(const QString& text, std::chrono::milliseconds timeout, bool wait) override {
        all << text;
        // Only a wait with a time-out of 0 blocks; a wait of 500 ms is shown and answered at once
        // with an empty string.
        if (!wait || timeout.count() > 0) {
            screen_.notify(text, timeout);
            return {};
        }
        waiting = true;
        expected = false;
        const auto done = qScopeGuard([this] { waiting = false; });
        return screen_.notifyAndWait(text);
    }

    // Must stay declared before installed_: once that is built, prompter() could give this
    // recorder itself, and requests would go round in circles.
    Prompter& screen_ = prompter();
    PrompterScope installed_{*this};
};

} // namespace tavelorn
