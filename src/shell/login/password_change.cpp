/*
 * Leads the user through three password boxes in a modal window and stores the hash of the new
 * password in their row. A single step counter drives it: keys and button alike go to one
 * function, which runs the check of the current step and moves on only when that succeeds. The
 * last step writes the row and closes the window.
 */
#include "shell/login/password_change.h"

#include "core/access/secrets.h"
#include "core/access/server_logins.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"
#include "platform/tables/transaction.h"
#include "shell/login/password_box.h"
#include "ui/windows/captions.h"

namespace tavelorn {

sypsch00::sypsch00() {
    setCaption("Změna hesla uživatele");
    setModal(true);
}

Layout sypsch00::layout() {
    const auto box = [&](const QString& name, QString& text, Step step) -> TextBox& {
        // At the second step, for example, the first box is visible but read-only, the second
        // takes input and the third is still hidden.
        return passwordBox(name, text, [this] { proceed(); })
            .visible([this, step] { return step_ >= step; })
            .readOnly([this, step] { return step_ > step; });
    };
    return Column{
        Form{
            {"Zadejte původní heslo", box("Text1", old_, OldPassword)},
            {"Zadejte nové heslo", box("Text2", new_, NewPassword)},
            {"Zopakujte nové heslo", box("Text3", repeated_, Repetition)},
        },
        Buttons{button("dale", "\\<Pokračovat", [this] { proceed(); }), closeButton("konec", CB_KONEC)},
    };
}

void sypsch00::proceed() {
    if (step_ == Repetition)
        finish();
    else if (step_ == OldPassword ? checkOld() : checkNew())
        step_ = Step(step_ + 1);

    // A check or the final step may have closed the window, and then there is nothing to refresh.
    // The steps count from 0 and the boxes from 1, so NewPassword, which is 1, focuses Text2.
    if (!isClosed()) {
        refresh();
        control("Text" + QString::number(step_ + 1)).setFocus();
    }
}

bool sypsch00::checkOld() {
    if (passwordMatches(userRow()[sylusk::heslo], old_))
        return true;
    old_.clear();
    // The attempt is counted inside this call: four wrong passwords give message 29, the fifth
    // gives 30 and closes the window.
    Chyba("SYSTEM", --pocpok_ > 0 ? 29 : 30);
    if (pocpok_ == 0)
        close();
    return false;
}

bool sypsch00::checkNew() {
    // Blanks at either end do not count towards the minimum: with a minimum of 4, "AB  " has
    // length 2 and is refused.
    if (new_.trimmed().size() >= firmRow()[symain::minpasw])
        return true;
    Chyba("SYSTEM", 32);
    return false;
}

void sypsch00::finish() {
    if (repeated_ != new_) {
        prompter().notify("Hesla se neshodují. Zadejte nové heslo znovu.");
        new_.clear();
        repeated_.clear();
        // Only the new password is asked for again; the old one stays proved.
        step_ = NewPassword;
        return;
    }
    Cursor row = openTable(sylusk::table, "jmeno");
    row.seek(session().gaktjmeno, session().gfino);
    // The commit comes after the server password has been changed, so an exception there skips it.
    // A returned text does not hold the commit back and is shown as a warning afterwards.
    Transaction transaction(row.database());
    row.update({{sylusk::heslo, hashPassword(new_)}, {sylusk::expir, "A"}});
    const std::optional<QString> unwritten = changeOwnServerPassword(row[sylusk::uzjmeno], new_);
    transaction.commit();
    Chyba("SYSTEM", 31);
    if (unwritten)
        prompter().ask({.text = *unwritten, .title = "Soubor hesel", .icon = MessageIcon::Warning});
    close();
}

} // namespace tavelorn
