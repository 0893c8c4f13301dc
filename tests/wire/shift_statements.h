#pragma once

// The operation window of the extruder's and the mesh plants' shifts, in a firm made from the sample wire
// works: the grid's cells as the user types and picks them, and what a save writes.

#include "handles/vykazy.h"
#include "ui/launchers/launchers.h"
#include "wire_works.h"

namespace tavelorn {

/// The grid of a shift's statement, its cells as the user types into them.
class ShiftGrid : public WireWorks {
protected:
    using WireWorks::WireWorks;

    /// Into a cell; a line left for another may first tell its wage, which the user confirms.
    User& into(int row, const QString& column) {
        user.clickCell("seznam", row, column);
        while (user.isAsked("Úkolový výdělek činí"))
            user.press("ENTER");
        return user;
    }

    void cell(int row, const QString& column, const QString& text) {
        into(row, column).press("HOME", "SHIFT+END").type(text + "\n");
        // Enter in the last column goes on to the next line.
        while (user.isAsked("Úkolový výdělek činí"))
            user.press("ENTER");
    }
};

class ShiftStatements : public ShiftGrid {
protected:
    /// The window of the plant on 2 March 2026, the morning shift, with its foreman.
    void openShift(const QString& plant, const QString& foreman) {
        user.start([] { showNamedWindow("wqvt02", "qvt02", {Value(QString()), Value()}); });
        user.pick("provoz", plant);
        if (user.isAsked("Poslední zadaný výkaz"))
            user.press("ENTER");
        user.retype("datum", "2.3.2026");
        user.pick("smena", "R");
        user.pick("tazec", foreman);
    }

    /// A value of a column's list, typed as its beginning.
    void choose(int row, const QString& column, const QString& editor, const QString& text) {
        into(row, column);
        EXPECT_EQ(user.focus(), editor);
        user.type(text + "\n");
    }

    /// A coated wire over the 3.00 mm core of grade ZN in granulate PE, on machine E1.
    void extrude(int row, const QString& outer, const QString& quantity) {
        cell(row, "Průměr vstupu", "3");
        choose(row, "Provedení", "jakost", "ZN");
        choose(row, "Granulát", "granule", "GPE");
        cell(row, "Průměr jádra", "3");
        cell(row, "Vnější průměr", outer);
        cell(row, "Množství", quantity);
        choose(row, "Stroj", "stroj", "E1");
    }

    /// A mesh of the 2.00 mm galvanised wire on machine R1.
    void weave(int row, const QString& height, const QString& size, const QString& length,
               const QString& quantity, const QString& coefficient) {
        cell(row, "Průměr vstupu", "2");
        choose(row, "Provedení", "jakost", "H-ZN");
        cell(row, "Výška", height);
        cell(row, "Oko", size);
        cell(row, "Délka", length);
        cell(row, "Množství", quantity);
        choose(row, "Stroj", "stroj", "R1");
        cell(row, "Koeficient", coefficient);
    }

    /// Saves, confirming the wage and the new cards' questions.
    void save() {
        user.pressAccessKey("Uložit");
        while (user.isAsked("Úkolový výdělek činí") || user.isAsked("nemá skladovou kartu"))
            user.click("OK");
    }

    /// The statement rows of the current unit; none while it has no statement table yet.
    std::vector<Record> statements() const {
        const Unit unit = Unit::current();
        std::vector<Record> rows;
        if (unit.firm().has(unit.tableName(vykazy::table)))
            for (const Record& row : openTable(vykazy::table).all())
                rows.push_back(row);
        return rows;
    }
};

} // namespace tavelorn
