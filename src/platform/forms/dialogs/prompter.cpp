/*
 * Puts questions and notices to the user through whichever prompter was installed last. The public
 * functions that wait for an answer refuse an open transaction, then hand over to a virtual show
 * function. Scopes add and remove prompters on one shared list; while it is empty, a fallback
 * throws for questions and logs notices.
 */
#include "platform/forms/prompter.h"

#include "platform/files/paths.h"
#include "platform/forms/event_loop.h"
#include "platform/values/error.h"

namespace tavelorn {
namespace {

class AbsentUser : public Prompter {
    [[noreturn]] static void refuse(const QString& question) {
        throw Error("Program běží bez obrazovky a nemůže se zeptat uživatele: " + question);
    }

    Answer showMessage(const Message& message) override { refuse(message.text); }
    std::optional<QString> showLineDialog(const LineRequest& request) override { refuse(request.prompt); }
    std::optional<QString> showFileDialog(const FileRequest& request) override { refuse(request.title); }
    std::optional<Color> showColorDialog(Color) override { refuse("Výběr barvy"); }
    std::optional<QString> showTextEditor(const TextRequest& request) override { refuse(request.title); }
    // A notice asks nothing, so it goes to the log, and even a waiting caller gets an empty string
    // at once.
    QString showNotice(const QString& text, std::chrono::milliseconds, bool) override {
        qInfo("%s", qUtf8Printable(text));
        return {};
    }
    void clearNotice() override {}
};

std::vector<Prompter*> installed;

} // namespace

// Cancel goes before No, and No before Abort, whatever the order of the buttons: No, Cancel gives
// Cancel. With none of these the first button answers, and with no buttons Ok does.
Answer Message::dismissal() const {
    for (Answer cautious : {Answer::Cancel, Answer::No, Answer::Abort})
        if (std::ranges::count(buttons, cautious))
            return cautious;
    return buttons.empty() ? Answer::Ok : buttons.front();
}

Answer Prompter::ask(const Message& message) {
    requireNoTransaction();
    return showMessage(message);
}

std::optional<QString> Prompter::askLine(const LineRequest& request) {
    requireNoTransaction();
    return showLineDialog(request);
}

std::optional<QString> Prompter::askPath(const FileRequest& request) {
    requireNoTransaction();
    // A relative path would start in the installation's folder, among the files of its databases.
    FileRequest started = request;
    started.path = dialogStart(request.path);
    return showFileDialog(started);
}

std::optional<Color> Prompter::askColor(Color initial) {
    requireNoTransaction();
    return showColorDialog(initial);
}

std::optional<QString> Prompter::editText(const TextRequest& request) {
    requireNoTransaction();
    return showTextEditor(request);
}

void Prompter::notify(const QString& text, std::chrono::milliseconds timeout) {
    showNotice(text, timeout, false);
}

QString Prompter::notifyAndWait(const QString& text, std::chrono::milliseconds timeout) {
    requireNoTransaction();
    return showNotice(text, timeout, true);
}

Prompter& prompter() {
    static AbsentUser absent;
    return installed.empty() ? absent : *installed.back();
}

PrompterScope::PrompterScope(Prompter& prompter) : prompter_(prompter) {
    installed.push_back(&prompter);
}

PrompterScope::~PrompterScope() {
    // Scopes may end out of order, so the last entry for this prompter goes, not simply the last
    // one. base() points one past the entry found: with A, B, A and a scope on A ending, it is
    // index 3, and minus 1 gives index 2.
    installed.erase(std::find(installed.rbegin(), installed.rend(), &prompter_).base() - 1);
}

} // namespace tavelorn
