#pragma once

#include "platform/forms/desktop.h"
#include "platform/forms/prompter.h"
#include "platform/values/date.h"
#include "shell/application/yksystem.h"

#include <memory>

namespace tavelorn {

/// Starts the program in this process and logs in the user of that name in the first firm, as another
/// workstation would; nothing when the start or the login fails. The program runs while the result lives.
std::unique_ptr<yksystem> logInAsWorkstation(const QString& user);

/// The user at such a workstation, who answers every message alike and keeps the text of the last one.
class WorkstationUser : public Prompter {
public:
    enum class Answers { FirstButton, Dismissal };
    explicit WorkstationUser(Answers answers) : answers_(answers) {}

    QString last;

private:
    void clearNotice() override {}
    Answer showMessage(const Message& message) override;
    std::optional<QString> showLineDialog(const LineRequest&) override { return std::nullopt; }
    std::optional<QString> showFileDialog(const FileRequest&) override { return std::nullopt; }
    std::optional<Color> showColorDialog(Color) override { return std::nullopt; }
    std::optional<QString> showTextEditor(const TextRequest&) override { return std::nullopt; }
    QString showNotice(const QString&, std::chrono::milliseconds, bool) override { return {}; }

    Answers answers_;
    PrompterScope installed_{*this};
};

/// A helper program that plays another workstation: its clock stands at 9:30 of the day, the administrator
/// _SPRAVCE is logged in, and it has said "ready" to the test that started it.
struct Workstation {
    Workstation(Date day, WorkstationUser::Answers answers);

    bool loggedIn() const { return application != nullptr; }
    /// Logs the user out; what main() returns.
    int logOut() { return application->systemuser->logout() ? 0 : 1; }

private:
    const bool clockSet_; // before anything that may read the clock
public:
    const Desktop desktop;
    WorkstationUser user;
    std::unique_ptr<yksystem> application;
};

} // namespace tavelorn
