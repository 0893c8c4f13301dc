/*
 * InsPol and EdiPol find the list by its public name and hand its table to one of two forms,
 * sybued00 for a button row and sypoed00 for the rest. For a new row the user's choice decides,
 * for an existing one the typ field.
 */
#include "codelists/hooks/hook_list.h"

#include "codelists/editors/opening.h"
#include "codelists/hooks/hook_forms.h"
#include "core/hooks.h"
#include "handles/syedit.h"

namespace tavelorn {
namespace {

const QString listName = "psyeditobj";

std::shared_ptr<HookList> openList() {
    if (auto list = Window::named<HookList>(listName))
        return list;
    throw Error("Doplňkový datový slovník není otevřen.");
}

void openForm(bool isButtonRow, EditMode mode) {
    const QString form = isButtonRow ? "sybued00" : "sypoed00";
    openEditor(form, openList()->table(), {.mode = mode, .list = listName, .name = form});
}

} // namespace

HookList::HookList(const ListCall& call) : sycislbr(call) {
    setCaption("Doplňkový datový slovník");
}

void HookList::vloz() {
    VObj({"SYEDIT", "COMMAND2"});
}

void HookList::dokledit() {
    VObj({"SYEDIT", "COMMAND3"});
}

void InsPol() {
    const auto choice = Window::create<sytyed00>();
    choice->show();
    // openForm looks the list up after the question, so a list that isn't open throws Error only
    // once the user has answered.
    openForm(choice->typpol == sytyed00::ButtonRow, EditMode::New);
}

void EdiPol() {
    openForm(openList()->table()[syedit::typ] == "T", EditMode::Edit);
}

} // namespace tavelorn
