#pragma once

#include "platform/forms/prompter.h"

#include <QStringList>

#include <deque>
#include <variant>

namespace tavelorn {

/// Stands in for the user in tests without windows, for as long as it exists. Questions must come in the
/// order in which they were expected; any other question, and one that never comes, fails the test.
class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter() = default;
    ~ScriptedPrompter() override;

    /// A message box whose text or title contains `fragment`.
    ScriptedPrompter& expect(const QString& fragment, Answer answer = Answer::Ok);
    /// A line of input, a file dialog or the text editor whose prompt, title or text contains `fragment`.
    /// std::nullopt cancels it.
    ScriptedPrompter& expectInput(const QString& fragment, std::optional<QString> reply);
    ScriptedPrompter& expectColor(std::optional<Color> reply);

    /// Fails the test now if something expected has not come, and forgets it.
    void verify();

    /// All message boxes and notices so far, oldest first.
    const std::vector<Message>& messages() const { return messages_; }
    const QStringList& notices() const { return notices_; }

    void clearNotice() override {}

private:
    struct Expectation {
        QString fragment;
        std::variant<Answer, std::optional<QString>, std::optional<Color>> reply;
    };

    template <class Reply>
    Reply reply(const QString& question, Reply whenUnexpected);

    Answer showMessage(const Message& message) override;
    std::optional<QString> showLineDialog(const LineRequest& request) override;
    std::optional<QString> showFileDialog(const FileRequest& request) override;
    std::optional<Color> showColorDialog(Color initial) override;
    std::optional<QString> showTextEditor(const TextRequest& request) override;
    QString showNotice(const QString& text, std::chrono::milliseconds timeout, bool wait) override;

    std::deque<Expectation> expected_;
    std::vector<Message> messages_;
    QStringList notices_;
    int unexpected_ = 0;
    PrompterScope installed_{*this};
};

} // namespace tavelorn
