#pragma once

// A coffee machine at a customer and the service document that describes it: the firm that the windows of
// a machine's settings, drink list and placement are opened in, as "Popis zařízení" of the document opens
// them by the intervention type.

#include "codelists/module.h"
#include "documents/module.h"
#include "handles/szcisl.h"
#include "handles/sztypy.h"
#include "output/module.h"
#include "rules/module.h"
#include "service/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/offered_rights.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "vending/module.h"
#include "workflow/module.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// A coffee machine KV-001 at ALFA; the paid repair "PLACENA" names the window that `window()` gives it.
class DescribedMachine : public testing::Test {
protected:
    DescribedMachine() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        firm.unit("SZ")
            .open(szcisl::table)
            .insert({{szcisl::vcislo, "KV-001"},
                     {szcisl::kod, "KAVOVAR"},
                     {szcisl::popis, "Kávovar X200"},
                     {szcisl::prkod, "ALFA"}});
        grantOffered(firm, "KAVAPOPZA", true, {"SZ"});
        firm.set("EDITPOPIS", true, {"SZ"});
    }

    void window(const QString& className) {
        Cursor types = firm.unit("SZ").open(sztypy::table, "typ");
        ASSERT_TRUE(types.seek(QString("PLACENA")));
        types.update({{sztypy::uhrucet, className}});
    }

    /// A new intervention for the machine, its description window open.
    User& newDescribed() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
        return user.click("Popis zařízení");
    }

    /// Closes the description window and saves the document; the offer to print a new one is left for later.
    void closeAndSave() {
        user.click("Zavřít");
        save();
    }

    void save() {
        user.click("Uložit");
        if (user.isAsked("Doklad byl uložen"))
            user.sees("Doklad byl uložen").click("OK");
        if (user.title() == "Správce tisku")
            user.click("Skončit");
    }

    /// The saved intervention opened again from the register, for a change when `edit`, with its description.
    User& reopened(bool edit) {
        user.closeWindow();
        user.start([] { GENMODUL("SZ"); });
        user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail");
        if (edit)
            user.click("Opravit");
        return user.page("Zařízení").click("Popis zařízení");
    }

    /// Types over what a cell of the drink list holds.
    void cell(int row, const QString& header, const QString& text) {
        user.clickCell("nabidka", row, header).press("HOME", "SHIFT+END").type(text + "\n");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerService,
                   registerTrade, registerOutput, registerWorkflow, registerVending}};
    Bookkeeper books{firm.database()};
    User user;
};

} // namespace tavelorn
