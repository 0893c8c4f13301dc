/*
 * Lists the rights rows of the user being edited and adds more from a marked copy of the
 * catalogue. The list names the choice as its next window, and Saveprfi() finds that window by the
 * same name to read its marks. Both take the user from sylued::current(), so they depend on the
 * user editor that is current.
 */
#include "codelists/users/rights_overview.h"

#include "codelists/editors/save_hooks.h"
#include "codelists/lists/rights_choice.h"
#include "codelists/lists/sycisl.h"
#include "codelists/lists/syvybrci.h"
#include "codelists/users/user_editor.h"
#include "codelists/users/user_rights.h"
#include "core/hooks.h"
#include "core/writes/guarded_transaction.h"
#include "handles/row_marks.h"
#include "handles/syprfi.h"

namespace tavelorn {
namespace {

const QString choiceName = "psyprfiobj";

/// The list `sypris` of the rights that the edited user has rows for.
class RightsOverview : public sycisl {
public:
    explicit RightsOverview(const ListCall& call) : sycisl(call) {
        const sylued& editor = sylued::current();
        // The name is padded to its fixed width, so that the start for NOVA does not also fit the
        // rows of NOVAK. When module, unit and level are all blank, the start is the name alone
        // and takes in all of the user's rights.
        keyStart_ = padded(editor.rightsHolder(), Session::userNameWidth) +
                    (editor.lmodul + editor.ljednno + editor.llevel).trimmed();
        onlyLooking_ = editor.look;
        mujmodal = true;
        nextwin = choiceName;
    }

private:
    Formula condition() const override {
        const Formula begins("jmeno + modul + jednno + level + typ + cisl + pravo = m.start");
        return bothOf(begins.with("start", keyStart_), sycisl::condition());
    }

    bool allows(const QString& right) const override {
        // For an editor that only looks, this narrows what the base list allows and never widens
        // it.
        return (!onlyLooking_ || right == u"LOOK") && sycisl::allows(right);
    }

    QString keyStart_;
    bool onlyLooking_ = false;
};

/// The choice `syprfi` of rights to add. It owns the copy of the catalogue that it is given.
class RightsChoice : public syvybrci {
public:
    RightsChoice(const QString& name, const QString& rights) : syvybrci(name, rights), alias_(rights) {}

    using syvybrci::markedRows;

private:
    std::vector<GridColumn> columns() override {
        const auto description = [](const Record& right) { return descriptionOf(RightKey::of(right)); };
        const auto status = [](const Record& right) {
            return QString(right[row_marks::zmena] ? "přidat" : "");
        };
        return {column("Modul", syprfi::modul),         column("Jedn.", syprfi::jednno),
                column("Lokace", syprfi::level),        column("Typ", syprfi::typ),
                column("Číselník", syprfi::cisl),       column("Právo", syprfi::pravo).width(13),
                column("Popis", description).width(46), column("Status", status).width(8)};
    }

    void confirm() override { VObj({"SYPRFI", "COMMAND2", "P"}); }
    // The copy goes with the window, so the marked rows have to be read before it closes.
    void whenClosed() override { workAreas::close(alias_); }

    QString alias_;
};

} // namespace

void ShowUPrava() {
    GENCISLCLAS(
        "sypris",
        {.code = "SYPRIS", .caption = "Přehled přístupových oprávnění", .tag = "PRAVO", .editor = "SYPSED"});
}

bool InsUPrava() {
    chooseRightsToAdd();
    return false;
}

void Saveprfi() {
    const auto choice = Window::named<RightsChoice>(choiceName);
    if (!choice)
        throw Error("Výběr práv není otevřen.");
    const QString user = sylued::current().rightsHolder();
    GuardedTransaction transaction(session().firm());
    for (const Record& right : choice->markedRows())
        grantIfMissing(user, RightKey::of(right), right[syprfi::init]);
    // Closing comes last: the marked rows lie in the copy that whenClosed() closes, and an
    // exception before this point leaves the window open.
    transaction.commit();
    choice->close(true);
}

void Savepris() {
    editorOf("sypsed").save();
}

void registerRightsLists(Registry& names) {
    registerList<RightsOverview>(names, "sypris");
    names.window<RightsChoice, QString, QString>("syprfi");
}

} // namespace tavelorn
