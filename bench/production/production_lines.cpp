// A production order saves its material lines in a time that grows with their number and no faster: one of
// 200 lines takes no more per line than 1.3 times what one of 20 lines takes.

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
#include "stock/production/production_order.h"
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

constexpr int shortOrder = 20;
constexpr int longOrder = 200;
constexpr int rounds = 3;

QString code(int item) {
    return QString("M%1").arg(item, 5, 10, QChar(u'0'));
}

/// An order of one product from one piece of each material from `first` on, saved as its window saves it.
void produce(const Unit& unit, int first, int lines) {
    EditedDocument document(unit);
    nactinova(document);
    document.header()
        .set(sypohb::prkod, "ALFA")
        .set(sypohb::nazev, "ALFA")
        .set(sypohb::kodsest, "VYROBEK")
        .set(sypohb::popsest, "VYROBEK")
        .set(sypohb::kssest, 1)
        .set(sypohb::zlokace, "01")
        .set(sypohb::dolokace, "01");
    document.newCopies();
    const std::optional<Field<Decimal>> level = defaultLevel(unit);
    for (int item = first; item < first + lines; ++item) {
        Record row = newItem(document);
        row.set(skpzhb::kod, code(item)).set(skpzhb::popis, code(item)).set(skpzhb::mjedn, "ks");
        row.set(skpzhb::lokace, "01").set(skpzhb::mnoz, 1).set(skpzhb::djcena, 10).set(skpzhb::dcena, 10);
        row.set(skpzhb::cena, 10);
        if (level)
            row.set(*level, 1);
        PLNPOLS(row, document.header());
        document.addItem(row);
    }
    const SaveOutcome outcome = vydoklad01::productionSaving().save(document);
    if (!outcome.complete())
        throw Error(QString("A production order of %1 lines was not saved whole.").arg(lines));
}

void productionLines() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm(
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock});
    Bookkeeper books(firm.database());
    books.addItem("VYROBEK", {{skcisl::rozklad, true}});
    const int items = shortOrder + longOrder;
    std::vector<Line> bought;
    for (int item = 0; item < items; ++item) {
        books.addItem(code(item));
        bought.push_back({code(item), 2 * rounds, 10});
    }
    books.write("FP", bought);
    const Unit unit = books.unit("VY");

    const double perShortLine = seconds([&] { produce(unit, 0, shortOrder); }, rounds) / shortOrder;
    const double perLongLine = seconds([&] { produce(unit, shortOrder, longOrder); }, rounds) / longOrder;
    std::cout << "production order line: " << 1000 * perShortLine << " ms of 20, " << 1000 * perLongLine
              << " ms of 200\n";
    report("production_line_of_200_against_one_of_20", perLongLine / perShortLine, 1.3);
}

const bool registered = addRun("production_lines", &productionLines);

} // namespace
} // namespace tavelorn::bench
