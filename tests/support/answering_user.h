#pragma once

#include "platform/forms/prompter.h"

#include <QStringList>

#include <functional>

namespace tavelorn {

/// A user without windows who answers every message alike — with its way out (its dismissal), or with its
/// first button — and keeps its text; a test may act as each message comes. Asked for a text, a file, a
/// colour or an edit, the user gives nothing.
class AnsweringUser : public Prompter {
public:
    enum class Answers { Dismissal, FirstButton };

    explicit AnsweringUser(Answers answers = Answers::Dismissal, std::function<void(const QString&)> act = {})
        : answers_(answers), act_(std::move(act)) {}

    /// The texts of the messages, in the order they came.
    QStringList heard;
    QString last() const { return heard.isEmpty() ? QString() : heard.back(); }

    void clearNotice() override {}

private:
    Answer showMessage(const Message& message) override {
        heard << message.text;
        if (act_)
            act_(message.text);
        return answers_ == Answers::FirstButton ? message.buttons.front() : message.dismissal();
    }
    QString showNotice(const QString&, std::chrono::milliseconds, bool) override { return {}; }
    std::optional<QString> showLineDialog(const LineRequest&) override { return {}; }
    std::optional<QString> showFileDialog(const FileRequest&) override { return {}; }
    std::optional<Color> showColorDialog(Color) override { return {}; }
    std::optional<QString> showTextEditor(const TextRequest&) override { return {}; }

    Answers answers_;
    std::function<void(const QString&)> act_;
    PrompterScope installed_{*this};
};

} // namespace tavelorn
