#pragma once

// A drawing plant in the prepared test firm, with a rod batch in stock, and the foreman's entries of a
// drawing.

#include "core/context/session.h"
#include "handles/druhy.h"
#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "handles/provozy.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "handles/typytahu.h"
#include "handles/vykazy.h"
#include "handles/vystav.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {

inline const QString rod = "V0550C9D";
inline const QString batch = "C9D       |  |  |  |";

/// What the foreman types for one drawing.
struct DrawingEntry {
    QString plant = "TAH1";
    QString date = "2.3.2026";
    /// As the list of batches shows it.
    QString batch = "C9D";
    QString diameter = "2,5";
    QString weight = "730";
};

/// Plant TAH1 draws at location 01 into orders of VY01, which keeps no states here; 1000 kg of rod 5.50 mm
/// of grade C9D lie there in one batch.
class Drawing : public testing::Test {
public:
    Drawing() {
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        Database& firm = session().firm();
        for (Cursor states = books->unit("VY").open(vystav::table); states.top();)
            states.remove();
        firm.open(provozy::table.text())
            .insert({{provozy::provoz, "TAH1"},
                     {provozy::popis, "Tahárna 1"},
                     {provozy::prtyp, 1},
                     {provozy::vyjednno, "VY01"},
                     {provozy::lokace, "01"}});
        firm.open(druhy::table.text()).insert({{druhy::druh, "V"}, {druhy::popis, "Válcovaný drát"}});
        firm.open(druhy::table.text()).insert({{druhy::druh, "T"}, {druhy::popis, "Tažený drát"}});
        firm.open(jakosti::table.text()).insert({{jakosti::jakost, "C9D"}});
        firm.open(naviny::table.text()).insert({{naviny::navin, "N0800"}, {naviny::popis, "Návin 800 kg"}});
        firm.open(typytahu::table.text())
            .insert({{typytahu::provoz, "TAH1"},
                     {typytahu::typtahu, "HL"},
                     {typytahu::popis, "Hladký tah"},
                     {typytahu::skkodu, "H"}});
        books->addItem(rod, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
        books->write(
            "FP",
            {{.kod = rod, .mnoz = 1000, .price = 20, .serialNumbers = {batch}, .serialForWhole = true}});
    }

    void open() {
        user.start([] { showNamedWindow("wqvt02", "qvt02"); });
    }

    /// Enters a drawing of the rod into a coil of the entry's diameter and weight, by default 730 kg of 2.50
    /// mm.
    void enter(const DrawingEntry& entry = {}) {
        if (!entry.plant.isEmpty())
            user.pick("provoz", entry.plant);
        // The date starts at the working day: an empty one is deleted.
        entry.date.isEmpty() ? user.tabTo("datum").press("CTRL+A", "DEL") : user.retype("datum", entry.date);
        user.pick("idruh", "V").retype("iprumer", "5,5").pick("ijakost", "C9D");
        if (!entry.batch.isEmpty())
            user.pick("iprovedeni", entry.batch);
        user.pick("odruh", "T").retype("oprumer", entry.diameter).pick("onavin", "N0800");
        if (!entry.plant.isEmpty())
            user.pick("otyptahu", "HL");
        // Clicked, as the drawing types that Tab passes on the way ask for the plant first.
        user.click("odist").press("CTRL+A").type("1").click("omnoz").press("CTRL+A").type(entry.weight);
    }

    void enterDrawing() {
        open();
        enter();
    }

    /// A right or setting given to the logged-in user, as the administrator would.
    void grant(const QString& right, const QString& module = "SY", const Value& given = Value(true)) const {
        openTable(sypris::table)
            .insert({{sypris::jmeno, session().gaktjmeno},
                     {sypris::modul, module},
                     {sypris::typ, QString(QChar(char(given.type())))},
                     {sypris::pravo, right},
                     {sypris::val, given.toDisplay()}});
    }

    int statements() { return openTable(vykazy::table).all().count(); }

    Record statement(int id) {
        Cursor rows = openTable(vykazy::table);
        rows.goTo(id);
        return rows.record();
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
