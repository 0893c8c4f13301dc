#pragma once

#include "cards/records/operation_save.h"
#include "core/context/session.h"
#include "handles/price_list_fields.h"
#include "handles/skpzhb.h"
#include "handles/vkcsci.h"
#include "handles/vypreb.h"
#include "support/books_test.h"

namespace tavelorn {

/// A card plant's production order VY01: 1,000 cards KARTA received at 01, planned of 50 sheets of PLAST
/// issued at the print location TI. The production overhead 3-11 costs 200 an hour, and PLAST lies at TI at
/// a stock price of 10.
class CardOrder : public BooksTest {
protected:
    CardOrder() {
        for (const char* code : {"KARTA", "PLAST", "ODPADPLAST1", "ODPADPLAST2"})
            books.addItem(code);
        books.addWork("3-11");
        books.addWork("3-01");
        books.addLocation("TI");
        books.unit("SK")
            .open(vkcsci::table)
            .insert({{price_list_fields::kod, "3-11"},
                     {price_list_fields::platiod, Date(2026, 1, 1)},
                     {price_list_fields::cena1, 200}});
        books.write("FP", {{"PLAST", 100, 10, "TI"}});
        order = books.produce(
            {"KARTA", 1000, 0},
            {{.kod = "PLAST", .mnoz = 50, .price = 10, .lokace = "TI", .fields = {{skpzhb::cillok, "TI"}}}});
        unit.emplace(books.unitOf(order));
    }

    Booking booking() const {
        return {.person = "NOVAK", .user = session().gaktjmeno, .shift = "R", .date = Date(2026, 3, 3)};
    }

    OperationOutcome save(const OperationEntry& entry, std::function<void(OrderLines&)> lines = {},
                          std::vector<PrintRun> runs = {}) {
        return saveOperation(*unit, {.order = order,
                                     .location = "TI",
                                     .records = entry,
                                     .printRuns = std::move(runs),
                                     .lines = std::move(lines)});
    }

    /// The order's records as "code quantity", in the order they were written.
    QStringList records() const {
        QStringList rows;
        for (const Record& row : unit->open(vypreb::table).all())
            rows << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(0);
        return rows;
    }

    /// The order's live items as "key code quantity/permitted or delivered total", the key shortened to what
    /// follows the order's number.
    QStringList items() const {
        QStringList rows;
        for (const Record& row : books.lines(order)) {
            if (row[skpzhb::zruseno])
                continue;
            rows << QString("%1 %2 %3/%4 %5%6")
                        .arg(QString(row[skpzhb::cislopz]).mid(12), QString(row[skpzhb::kod]).trimmed(),
                             row[skpzhb::mnoz].toString(3),
                             (row[skpzhb::mnpovo] + row[skpzhb::dodano]).toString(3),
                             row[skpzhb::cena].toString(2), row[skpzhb::skstr] ? " příjem" : "");
        }
        return rows;
    }

    DocumentNumber order;
    std::optional<Unit> unit;
};

} // namespace tavelorn
