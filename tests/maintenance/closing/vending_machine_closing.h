#pragma once

// The vending machine AUT1 of a firm at the end of 2026, filled by route statements of KAVA and MLEKO bought
// on 2 March, whose contents the closing carries over into the next year.

#include "handles/syjedn.h"
#include "handles/szcisl.h"
#include "maintenance/closing/open_work_test.h"

namespace tavelorn {

class VendingMachineClosing : public OpenWorkTest {
protected:
    VendingMachineClosing() {
        // The route statements are internal documents of their own unit, ID02, which a new firm has and
        // which delivers at once.
        WriteContext asSetUp;
        asSetUp.servisni_stav = asSetUp.replica = true;
        Cursor units = open().open(syjedn::table.inSet("00"), "jednno");
        EXPECT_TRUE(units.seek("ID", "02"));
        units.update({{syjedn::dlvyd, true}, {syjedn::dlprij, true}}, asSetUp);
        EXPECT_TRUE(units.seek("FV", "01"));
        Record second = units.record();
        units.insert(second.set(syjedn::jednno, "02").set({{syjedn::dlvyd, true}, {syjedn::dlprij, true}}),
                     asSetUp);
        books.addItem("KAVA");
        books.addItem("MLEKO");
        books.on({2026, 3, 2}).write("FP", {{"KAVA", 10, 100}, {"MLEKO", 5, 40}});
        Unit(open(), "SZ", "01")
            .open(szcisl::table)
            .insert({{szcisl::vcislo, "AUT1"}, {szcisl::popis, "Nápojový automat"}});
    }
    void carry() const { registry().call("PRENESDOLVINA", {Value("INTERN"), Value("701")}); }

    /// A route statement of the machine, which issues the ingredients into it, with any further fields of its
    /// header.
    DocumentNumber statement(Date date, const std::vector<Line>& lines, Decimal marked = 0,
                             const QString& machine = "AUT1", const Changes& fields = {}) {
        Changes all{{sypohb::vcislo, machine}, {sypohb::fdevcastka, marked}};
        all.insert(all.end(), fields.begin(), fields.end());
        return Bookkeeper(open(), "02").on(date).write("ID", lines, {.fields = all});
    }
};

} // namespace tavelorn
