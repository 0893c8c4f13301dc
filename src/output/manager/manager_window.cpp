/*
 * Takes a print manager off the screen after an output: a notice, then hiding, then closing at
 * once or by a timer. readClosingSettings() has to run before finish(), or both times stay zero
 * and the window closes straight away.
 */
#include "output/manager/manager_window.h"

#include "core/access/rights.h"
#include "platform/forms/prompter.h"
#include "platform/forms/timer.h"

namespace tavelorn {
namespace {

QString conditionWithFor(const QString& condition) {
    const QString trimmed = condition.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith("FOR ", Qt::CaseInsensitive))
        return trimmed;
    return "FOR " + trimmed;
}

} // namespace

PrintManagerWindow::PrintManagerWindow(const QString& condition)
    : mainform("Správce tisku"), basefor(conditionWithFor(condition)) {
    setModal(true);
    setMaximizable(false);
}

PrintManagerWindow::~PrintManagerWindow() = default;

void PrintManagerWindow::readClosingSettings() {
    const RightPlace wholeSystem{.module = "SY"};
    const int delay = IsprisNumber("TISKTIME", wholeSystem).toInt();
    // 19 becomes 19000 milliseconds, while 20 stays 20 milliseconds.
    tisktime_ = delay < 20 ? delay * 1000 : delay;
    waitcas = IsprisNumber("TISKWAIT", wholeSystem).toInt();
}

void PrintManagerWindow::finish() {
    waitAMoment();
    zavrit();
}

void PrintManagerWindow::waitAMoment() {
    if (waitcas > 0)
        prompter().notifyAndWait("Moment, prosím ...", std::chrono::seconds(waitcas));
}

void PrintManagerWindow::zavrit() {
    hide();
    if (tisktime_ == 0) {
        close();
        return;
    }
    // Kept in a member, because the timer must outlive this call to close the window later.
    release_ = std::make_unique<Timer>(std::chrono::milliseconds(tisktime_), [this] { close(); });
    release_->start();
}

} // namespace tavelorn
