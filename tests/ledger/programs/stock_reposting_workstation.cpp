// Logs in as the administrator through the real shell, as another workstation would, and re-posts stock unit
// 01 when it reads the line "repost": it answers "begun" as the run starts and "done" when it has ended, or
// "failed" with the last message that it was shown.

#include "ledger/stock/stock_reposting.h"
#include "platform/forms/desktop.h"
#include "platform/forms/prompter.h"
#include "platform/values/clock.h"
#include "support/workstation_login.h"

#include <iostream>

using namespace tavelorn;

namespace {

/// Declines every question, and keeps the text of the last message.
class Declining : public Prompter {
public:
    QString last;

private:
    void clearNotice() override {}
    Answer showMessage(const Message& message) override {
        last = message.text;
        return message.dismissal();
    }
    std::optional<QString> showLineDialog(const LineRequest&) override { return std::nullopt; }
    std::optional<QString> showFileDialog(const FileRequest&) override { return std::nullopt; }
    std::optional<Color> showColorDialog(Color) override { return std::nullopt; }
    std::optional<QString> showTextEditor(const TextRequest&) override { return std::nullopt; }
    QString showNotice(const QString&, std::chrono::milliseconds, bool) override { return {}; }

    PrompterScope installed_{*this};
};

} // namespace

int main(int, char**) {
    Clock::set(DateTime{Date{2026, 3, 16}, 9, 30, 0});
    const Desktop desktop;
    Declining user;
    const std::unique_ptr<yksystem> application = logInAsWorkstation("_SPRAVCE");
    if (!application)
        return 1;
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line) && line == "repost";) {
        std::cout << "begun" << std::endl;
        const bool sound = DouctujSklad(session().firm(), "01", {.inblokchyby = true});
        std::cout << (sound ? "done" : "failed " + user.last.simplified().toStdString()) << std::endl;
    }
    return application->systemuser->logout() ? 0 : 1;
}
