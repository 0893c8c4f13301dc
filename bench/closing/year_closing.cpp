// The year closing of a firm at its users' scale: 10,000 items and a year of 100,000 journal lines carried
// into the next firm. The accounting carry-over takes no more per line of a year of 100,000 lines than 1.3
// times what it takes per line of a year of 10,000.

#include "core/writes/guarded_transaction.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/ledger.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/module.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "ui/module.h"

#include <QTemporaryDir>

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int items = 10'000;
constexpr int smallYear = 10'000;
constexpr int largeYear = 100'000;

/// A year of documents of two lines each, bank against revenue, and every hundredth with a line of VAT.
void postAYear(Database& firm, int lines) {
    const Unit ledger(firm, "UC", "01");
    Cursor journal = ledger.open(uckohb::table);
    const auto post = [&](int document, const QString& account, bool debit, Decimal amount) {
        journal.insert({{uckohb::doklad, DocumentNumber("ID", "01", document)},
                        {uckohb::pricina, "B"},
                        {uckohb::ucetno, account},
                        {uckohb::ucstr, debit},
                        {uckohb::datum, Date(2026, 1, 1) + document % 360},
                        {uckohb::castka, amount},
                        {uckohb::dcastka, amount}});
    };
    for (int line = 0; line < lines;) {
        GuardedTransaction transaction(firm);
        for (int inBatch = 0; inBatch < 1000 && line < lines; ++inBatch, line += 2) {
            const int document = line / 2 + 1;
            const Decimal amount = Decimal(100 + document % 900);
            if (document % 100 == 0) {
                post(document, "221", true, amount + 21);
                post(document, "343", false, 21);
            } else {
                post(document, "221", true, amount);
            }
            post(document, "604", false, amount);
        }
        transaction.commit();
    }
}

struct Closing {
    double firm = 0;   ///< seconds of the next firm and its code lists
    double ledger = 0; ///< seconds of the accounting carry-over
};

Closing closeAYear(int lines) {
    Clock::set(DateTime(Date(2026, 12, 30), 10));
    const TestFirm firm({registerRules, registerUi, registerDocuments, registerMaintenance});
    Bookkeeper books(firm.database());
    {
        Cursor cards = books.unit("SK").open(skcisl::table, "kod");
        books.addItem("A0");
        cards.seek(QString("A0"));
        const Record card = cards.record();
        GuardedTransaction transaction(firm.database());
        for (int item = 1; item < items; ++item)
            cards.insert(Record(card).set(skcisl::kod, "A" + QString::number(item)));
        transaction.commit();
    }
    postAYear(firm.database(), lines);
    const QTemporaryDir outside;
    const QString next = asFolder(outside.path() + "/ROK2027");
    QStringList ticked;
    for (const Record& account : Unit(firm.database(), "UC", "01").open(uctype::table).all())
        ticked << "UC01" + account[uctype::ucetno].trimmed();

    Closing closing;
    closing.firm = seconds(
        [&] {
            GENFIRMU(session().gfino, {Date(2026, 12, 31), next, 20270001});
            registry().call("PRENESCISL", {Value(session().gfino)});
        },
        1);
    closing.ledger = seconds(
        [&] {
            const std::optional<CarryOver> frame = CarryOver::enter();
            PRENESUC(*frame, Checklist(ticked), "01", "701");
        },
        1);
    Clock::set({});
    return closing;
}

void yearClosing() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const Closing small = closeAYear(smallYear);
    const Closing large = closeAYear(largeYear);
    std::cout << "year closing: next firm with " << items << " items " << large.firm << " s; ledger of "
              << smallYear << " lines " << small.ledger << " s, of " << largeYear << " lines " << large.ledger
              << " s\n";
    report("closing_seconds_of_a_year_of_100000_lines", large.firm + large.ledger,
           std::numeric_limits<double>::infinity());
    report("closing_ledger_line_of_100000_against_one_of_10000",
           (large.ledger / largeYear) / (small.ledger / smallYear), 1.3);
}

const bool registered = addRun("year_closing", &yearClosing);

} // namespace
} // namespace tavelorn::bench
