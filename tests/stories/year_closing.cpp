/*
 * Sets up a firm standing at 30 December 2026, gives it a year of business and brings it to the
 * point where its closing can be run. The measuring methods take the database to read, so a story
 * can put the same question to the closed firm and to the next one and compare the answers. They
 * return figures keyed by text and omit what is zero or empty, so two results can be compared as
 * whole maps.
 */
#include "year_closing.h"

#include "core/context/shared_tables.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "maintenance/module.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/answering_user.h"
#include "support/business/trader.h"
#include "support/user.h"
#include "ui/module.h"

namespace tavelorn {

YearClosing::YearClosing()
    : firm({registerRules, registerUi, registerDocuments, registerMaintenance}),
      nextFolder(asFolder(outside.path() + "/DATA2027")) {
    // The clock is static and outlives the fixture, so the destructor has to reset it or later
    // tests would inherit this date.
    Clock::set(DateTime(Date(2026, 12, 30), 10));
}

YearClosing::~YearClosing() {
    Clock::set({});
}

void YearClosing::doTheYearsBusiness() {
    AnsweringUser clerk;
    // In force until the method returns, so it covers the documents written by hand below as well
    // as the random steps.
    const PrompterScope asked(clerk);
    Trader trader(books, 38);
    for (int step = 0; step < 400; ++step)
        trader.take(trader.chooseStep());
    books.addItem("M", {{skcisl::kodz, "MATER"}});
    books.addItem("V", {{skcisl::kodz, "VYROBK"}});
    books.addWork("PRACE");
    books.on({2026, 12, 1}).write("FP", {{"M", 30, 20}});
    production =
        books.write("VY", {{.kod = "V", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                           {"M", 10},
                           {"PRACE", 1, 300}});
    books.permit(production, {{1, 6}, {2, 1}});
    service = books.write(
        "SZ", {{.kod = "PRACE", .mnoz = 2, .price = 450, .fields = {{skpzhb::hlav, true}}}, {"M", 3, 60}});
}

void YearClosing::takeStock() const {
    Cursor locations = books.unit("SK").open(skjelo::table, "lokace");
    for (locations.top(); !locations.atEnd(); locations.next())
        locations.update({{skjelo::uzzamek, "I"}});
}

void YearClosing::workAlone() const {
    const Record me = userRow();
    Cursor users = openTable(sylusk::table);
    // The table holds users of several firms, so the name alone could match a row of another firm.
    users.locate([&](const Record& row) {
        return row[sylusk::jmeno] == me[sylusk::jmeno] && row[sylusk::fino] == me[sylusk::fino];
    });
    users.update({{sylusk::status, "V"}});
}

void YearClosing::openTheClosing(User& user) {
    user.choose("Správa", "Údržba", "Uzávěrka období…");
}

std::map<QString, Decimal> YearClosing::balances(Database& firm,
                                                 const std::set<DocumentNumber>& leftOut) const {
    std::map<QString, Decimal> found;
    Cursor chart = Unit(firm, "UC", "01").open(uctype::table, "ucetno");
    for (const Record& line : Unit(firm, "UC", "01").open(uckohb::table).all()) {
        const QString account = line[uckohb::ucetno].trimmed();
        // The seek must come before the type tests, because they read the chart row it has just
        // found.
        if (line[uckohb::zruseno] || leftOut.contains(line[uckohb::doklad]) || !chart.seek(account) ||
            (chart[uctype::ucettyp] != "A" && chart[uctype::ucettyp] != "P") || account == closingAccount)
            continue;
        found[account] += line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
    }
    // An account with 500 debit and 500 credit must look the same as one never used.
    std::erase_if(found, [](const auto& balance) { return balance.second.isZero(); });
    return found;
}

Decimal YearClosing::resultOf(Database& firm) const {
    Decimal result;
    Cursor chart = Unit(firm, "UC", "01").open(uctype::table, "ucetno");
    for (const Record& line : Unit(firm, "UC", "01").open(uckohb::table).all()) {
        // Costs of 500 and revenues of 800 give -300: a profit is negative, the same sign it takes
        // as a credit balance.
        if (!line[uckohb::zruseno] && chart.seek(line[uckohb::ucetno]) &&
            (chart[uctype::ucettyp] == "N" || chart[uctype::ucettyp] == "V"))
            result += line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
    }
    return result;
}

std::map<QString, Decimal> YearClosing::openInvoices(Database& firm) const {
    std::map<QString, Decimal> found;
    for (const QString module : {"FV", "FP"}) {
        for (const Record& header : Unit(firm, module, "01").open(sypohb::table, "doklad").all()) {
            const DocumentNumber number = header[sypohb::doklad];
            const Decimal rest = header[sypohb::castka] - header[sypohb::uhraz];
            // An overpaid invoice stays in with a negative rest.
            if (number.module() == module && !rest.isZero())
                found[number.text()] = rest;
        }
    }
    return found;
}

std::map<QString, QStringList> YearClosing::layersOfEachItem(Database& firm) const {
    std::map<QString, QStringList> found;
    Bookkeeper of(firm);
    // The item codes come from the old firm whichever firm is measured, so both are asked about
    // the same items.
    for (const Record& item : books.unit("SK").open(skcisl::table, "kod").all())
        for (const QString lokace : {"01", "02"})
            if (const QStringList layers = of.layers(item[skcisl::kod], lokace); !layers.isEmpty())
                found[item[skcisl::kod].trimmed() + " " + lokace] = layers;
    return found;
}

} // namespace tavelorn
