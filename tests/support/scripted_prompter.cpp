#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace tavelorn {

ScriptedPrompter::~ScriptedPrompter() {
    verify();
}

ScriptedPrompter& ScriptedPrompter::expect(const QString& fragment, Answer answer) {
    expected_.push_back({fragment, answer});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectInput(const QString& fragment, std::optional<QString> reply) {
    expected_.push_back({fragment, std::move(reply)});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectColor(std::optional<Color> reply) {
    expected_.push_back({"Výběr barvy", reply});
    return *this;
}

void ScriptedPrompter::verify() {
    for (const Expectation& missing : std::exchange(expected_, {}))
        ADD_FAILURE() << "The expected message never came: " << missing.fragment.toStdString();
}

template <class Reply>
Reply ScriptedPrompter::reply(const QString& question, Reply whenUnexpected) {
    if (!expected_.empty() && question.contains(expected_.front().fragment) &&
        std::holds_alternative<Reply>(expected_.front().reply)) {
        const Reply scripted = std::get<Reply>(expected_.front().reply);
        expected_.pop_front();
        return scripted;
    }
    ADD_FAILURE() << "Unexpected message: " << question.toStdString()
                  << (expected_.empty() ? "" : "\nExpected: " + expected_.front().fragment.toStdString());
    if (++unexpected_ > 20)
        throw std::runtime_error("The program keeps asking."); // a loop that waits for another answer
    return whenUnexpected;
}

Answer ScriptedPrompter::showMessage(const Message& message) {
    messages_.push_back(message);
    const Answer answer = reply(message.title + " | " + message.text, message.dismissal());
    if (!std::ranges::count(message.buttons, answer))
        ADD_FAILURE() << "The answer is not among the buttons of: " << message.text.toStdString();
    return answer;
}

std::optional<QString> ScriptedPrompter::showLineDialog(const LineRequest& request) {
    return reply<std::optional<QString>>(request.title + " | " + request.prompt, {});
}

std::optional<QString> ScriptedPrompter::showFileDialog(const FileRequest& request) {
    return reply<std::optional<QString>>(request.title + " | " + request.path, {});
}

std::optional<Color> ScriptedPrompter::showColorDialog(Color) {
    return reply<std::optional<Color>>("Výběr barvy", {});
}

std::optional<QString> ScriptedPrompter::showTextEditor(const TextRequest& request) {
    return reply<std::optional<QString>>(request.title + " | " + request.text, {});
}

QString ScriptedPrompter::showNotice(const QString& text, std::chrono::milliseconds, bool) {
    notices_ << text;
    return {};
}

} // namespace tavelorn
