/*
 * Gives a cash unit's register two new-document buttons, one for money in and one for money out.
 * Both run doklins with their direction, and readRights decides which of them is enabled.
 */
#include "bank/cash/cash_register.h"

#include "core/access/rights.h"
#include "documents/framework/document_windows.h"

namespace tavelorn {
namespace {

constexpr auto CB_POPRIJ = "\\<Příjem peněz";
constexpr auto CB_POVYD = "\\<Výdej peněz";

} // namespace

Layout evupmodul::newButtons() {
    // allowed refers to a member of the register, not to a copy, so a later readRights changes
    // what the button's enabled rule returns.
    const auto make = [this](const QString& name, const QString& caption, int direction,
                             bool& allowed) -> Button& {
        return button(name, caption, [this, direction] { doklins(direction); })
            .icon("document-new")
            .enabled([&allowed] { return allowed; })
            .visible([this] { return opensDocuments(); });
    };
    return Row{make("novy", CB_POPRIJ, 0, mayReceive_), make("vydej", CB_POVYD, 1, mayPay_)};
}

void evupmodul::readRights() {
    evumodul::readRights();
    const RightPlace place{.module = Modul, .unit = Jednno};
    mayReceive_ = Ispris("INSP", place);
    mayPay_ = Ispris("INSV", place);
}

void evupmodul::doklins(int direction) {
    grid().setFocus();
    // The flag asks the document base for the paying side where the unit leaves the side open.
    openNew(direction == 1);
    nastavsql();
}

} // namespace tavelorn
