#pragma once

// The sample shop of 2026, made on 30.12.2026 and open in its folder OBCHOD with the goods A1, bought and
// sold from 2.11.2026, that the closing carries over into a next firm of 2027 outside.

#include "core/context/shared_tables.h"
#include "core/context/unit_tables.h"
#include "documents/module.h"
#include "handles/uckohb.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavelorn {

/// Makes the sample shop of 2026 on 30.12.2026 and opens it in its folder OBCHOD; its firm's number.
inline int openTheShop() {
    Clock::set(DateTime(Date(2026, 12, 30), 10));
    const int fino = createFirm({.name = "Papírnictví Lípa 2026",
                                 .folder = "OBCHOD",
                                 .firstDay = {2026, 1, 1},
                                 .rowsFolder = "VZORY\\OBCHOD\\"});
    session().gfino = fino;
    session().gpathf = "OBCHOD\\";
    openFirmTables();
    return fino;
}

class ClosingShop : public testing::Test {
protected:
    ClosingShop() {
        fino = openTheShop();
        books.emplace(open());
        books->on(Date(2026, 11, 2));
        books->addItem("A1");
    }
    ~ClosingShop() override { Clock::set({}); }

    Database& open() const { return Database::at("OBCHOD\\"); }
    Database& next() const { return Database::at(nextFolder); }
    Unit nextLedger() const { return Unit(next(), "UC", "01"); }

    /// The live lines of a document in the next firm: side, account, cause, amount and open item.
    QStringList linesOf(const DocumentNumber& document) const {
        QStringList lines;
        for (const Record& line : liveLinesOf(document))
            lines << QString("%1 %2 %3 %4 %5")
                         .arg(line[uckohb::ucstr] ? "Dr" : "Cr", line[uckohb::ucetno].trimmed(),
                              line[uckohb::pricina], line[uckohb::castka].toString(2),
                              line[uckohb::saldo].text())
                         .trimmed();
        return lines;
    }
    /// Those lines as rows.
    std::vector<Record> liveLinesOf(const DocumentNumber& document) const {
        std::vector<Record> lines;
        for (const Record& line : nextLedger().open(uckohb::table, "doklad").startingWith(document)) {
            if (!line[uckohb::zruseno])
                lines.push_back(line);
        }
        return lines;
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerMaintenance}};
    ScriptedPrompter script;
    int fino = 0;
    std::optional<Bookkeeper> books;
    QTemporaryDir outside;
    QString nextFolder = asFolder(outside.path() + "/LIPA2027");
    const DocumentNumber closingDocument{"UD0100000000"};
};

} // namespace tavelorn
