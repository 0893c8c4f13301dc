#pragma once

// The wire works that the tests of the plants' pages work in: one plant of each page at location 01 on the
// unit VY01, which keeps no states here, and 1000 kg of rod 5.50 mm of grade C9D in one batch there.

#include "core/context/session.h"
#include "handles/druhy.h"
#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "handles/programy.h"
#include "handles/provozy.h"
#include "handles/skcisl.h"
#include "handles/typytahu.h"
#include "handles/vykazy.h"
#include "handles/vystav.h"
#include "handles/zihani.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {

inline const QString rod = "V0550C9D";
inline const QString rodBatch = "C9D       |  |  |  |";

/// A save that a page refuses: the header's plant and date, the input's diameter and weight, and what the
/// user is told.
struct RefusedSave {
    QString plant;
    QString date;
    QString diameter;
    QString weight;
    QString told;
};

class PlantPages : public testing::Test {
protected:
    PlantPages() {
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        for (Cursor states = books->unit("VY").open(vystav::table); states.top();)
            states.remove();
        const auto plant = [](const QString& code, int type, const QString& typprov = {}) {
            session().firm().open(provozy::table.text())
                .insert({{provozy::provoz, code},
                         {provozy::popis, "Provoz " + code},
                         {provozy::prtyp, type},
                         {provozy::vyjednno, "VY01"},
                         {provozy::lokace, "01"},
                         {provozy::typprov, typprov}});
        };
        plant("ZIH1", 2);
        plant("ZN1", 3);
        plant("TR1", 4);
        plant("ETR1", 5, "MC");
        Database& firm = session().firm();
        firm.open(druhy::table.text()).insert({{druhy::druh, "V"}, {druhy::popis, "Válcovaný drát"}});
        firm.open(druhy::table.text()).insert({{druhy::druh, "Z"}, {druhy::popis, "Pozinkovaný drát"}});
        firm.open(jakosti::table.text()).insert({{jakosti::jakost, "C9D"}});
        firm.open(naviny::table.text()).insert({{naviny::navin, "N0800"}, {naviny::popis, "Návin 800 kg"}});
        for (const auto& [provoz, typ, skkodu] : {std::tuple{"ZN1", "ZN", "ZN"}, std::tuple{"TR1", "TR", "M"}})
            firm.open(typytahu::table.text())
                .insert({{typytahu::provoz, provoz},
                         {typytahu::typtahu, typ},
                         {typytahu::popis, "Zpracování " + QString(typ)},
                         {typytahu::skkodu, skkodu}});
        addRod(rod, rodBatch);
    }

    void addRod(const QString& code, const QString& batch, Decimal quantity = 1000) {
        if (!openTable(skcisl::table, "kod").seek(code))
            books->addItem(code, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
        books->write("FP", {{.kod = code,
                             .mnoz = quantity,
                             .price = 20,
                             .serialNumbers = {batch},
                             .serialForWhole = true}});
    }

    void open() {
        user.start([] { showNamedWindow("wqvt02", "qvt02"); });
    }

    /// The plant and the date of the header.
    void header(const QString& plant, const QString& date = "2.3.2026") {
        if (!plant.isEmpty())
            user.pick("provoz", plant);
        // The date starts at the working day: an empty one is deleted.
        date.isEmpty() ? user.tabTo("datum").press("CTRL+A", "DEL") : user.retype("datum", date);
    }

    /// The rod of the fixture as the input of a single-operation page.
    /// The batch as the list shows it.
    void enterRod(const QString& diameter = "5,5", const QString& batch = "C9D") {
        user.pick("idruh", "V").retype("iprumer", diameter).pick("ijakost", "C9D");
        if (!batch.isEmpty())
            user.pick("iprovedeni", batch);
    }

    void typeNumber(const QString& control, const QString& value) {
        user.click(control).press("CTRL+A").type(value);
    }

    /// "Uložit", and each time the refusal is told (once the weight is left, again by the save), OK.
    void saveRefused(const QString& told) {
        user.click("Uložit");
        user.sees(told).press("ENTER");
        for (int again = 0; again < 2 && user.isAsked(told); ++again)
            user.press("ENTER");
    }

    static int rowsOf(TableStem table) {
        Unit unit = Unit::current();
        return unit.firm().has(unit.tableName(table)) ? openTable(table).all().count() : 0;
    }

    static Record rowOf(TableStem table, int id) {
        Cursor rows = openTable(table);
        rows.goTo(id);
        return rows.record();
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
