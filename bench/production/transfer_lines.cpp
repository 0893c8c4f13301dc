// A transfer saves its lines in a time that grows with their number and no faster: one of 1,000 lines takes
// no more per line than 1.3 times what one of 20 lines takes. Each line moves its own goods, as a store's
// transfers do.

#include "codelists/module.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/edited_document.h"
#include "documents/framework/item_save.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "platform/values/error.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/lines/line_quantity.h"
#include "rules/module.h"
#include "stock/module.h"
#include "stock/transfers/transfer.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int shortTransfer = 20;
constexpr int longTransfer = 1000;
constexpr int rounds = 3;

QString code(int item) {
    return QString("Z%1").arg(item, 5, 10, QChar(u'0'));
}

/// A transfer from 01 to 02 of one piece of each item from `first` on, saved as its window saves it.
void transfer(const Unit& unit, int first, int lines) {
    EditedDocument document(unit);
    document.povprkod = false;
    nactinova(document);
    document.header()
        .set(sypohb::zlokace, "01")
        .set(sypohb::dolokace, "02")
        .set(sypohb::prno, "02")
        .set(sypohb::nazev, "02-Sklad 02");
    document.newCopies();
    const std::optional<Field<Decimal>> level = defaultLevel(unit);
    for (int item = first; item < first + lines; ++item) {
        Record row = newItem(document);
        row.set(skpzhb::kod, code(item)).set(skpzhb::popis, code(item)).set(skpzhb::mjedn, "ks");
        row.set(skpzhb::mnoz, 1).set(skpzhb::prno, "02");
        if (level)
            row.set(*level, 1);
        PLNPOLS(row, document.header());
        document.addItem(row);
    }
    const SaveOutcome outcome = spdoklad01::transferSaving().save(document);
    if (!outcome.complete())
        throw Error(QString("A transfer of %1 lines was not saved whole.").arg(lines));
}

void transferLines() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm(
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock});
    Bookkeeper books(firm.database());
    books.addLocation("02");
    const int items = shortTransfer + longTransfer;
    std::vector<Line> bought;
    for (int item = 0; item < items; ++item) {
        books.addItem(code(item));
        bought.push_back({code(item), 2 * rounds, 100 + item % 50});
    }
    books.write("FP", bought);
    const Unit unit = books.unit("SP");

    const double perShortLine = seconds([&] { transfer(unit, 0, shortTransfer); }, rounds) / shortTransfer;
    const double perLongLine =
        seconds([&] { transfer(unit, shortTransfer, longTransfer); }, rounds) / longTransfer;
    std::cout << "transfer line: " << 1000 * perShortLine << " ms of 20, " << 1000 * perLongLine
              << " ms of 1,000\n";
    report("transfer_line_of_1000_against_one_of_20", perLongLine / perShortLine, 1.3);
}

const bool registered = addRun("transfer_lines", &transferLines);

} // namespace
} // namespace tavelorn::bench
