// An intervention saves its items in a time that grows with their number and no faster: one of 300 items takes
// no more per item than 1.3 times what one of 3 items takes.

#include "codelists/module.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/edited_document.h"
#include "documents/framework/item_save.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "platform/values/error.h"
#include "pricing/lines/line_defaults.h"
#include "rules/module.h"
#include "service/documents/service_saving.h"
#include "service/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int longJob = 300;
constexpr int shortJob = longJob / 100;
constexpr int rounds = 5;

QString code(int item) {
    return QString("D%1").arg(item, 5, 10, QChar(u'0'));
}

/// A new intervention on a device with one piece of each part from `first` on, saved as its window saves it.
void repair(const Unit& unit, int first, int lines) {
    EditedDocument document(unit);
    nactinova(document);
    document.header()
        .set(sypohb::prkod, "ALFA")
        .set(sypohb::nazev, "ALFA")
        .set(sypohb::vcislo, "KV-001")
        .set(sypohb::kodsest, "KAVOVAR")
        .set(sypohb::popsest, "Kávovar X200")
        .set(sypohb::dolokace, "01");
    document.newCopies();
    for (int item = first; item < first + lines; ++item) {
        Record row = newItem(document);
        row.set(skpzhb::kod, code(item)).set(skpzhb::popis, code(item)).set(skpzhb::mjedn, "ks");
        row.set(skpzhb::lokace, "01").set(skpzhb::mnoz, 1).set(skpzhb::djcena, 10).set(skpzhb::dcena, 10);
        row.set(skpzhb::cena, 10);
        PLNPOLS(row, document.header());
        document.addItem(row);
    }
    const SaveOutcome outcome = serviceSaving(false).save(document);
    if (!outcome.complete())
        throw Error(QString("An intervention of %1 items was not saved whole.").arg(lines));
}

void documentSave() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerUi, registerCodeLists, registerDocuments, registerService,
                         registerTrade, registerWorkflow});
    Bookkeeper books(firm.database());
    books.addItem("KAVOVAR");
    std::vector<Line> bought;
    for (int item = 0; item < shortJob + longJob; ++item) {
        books.addItem(code(item));
        bought.push_back({code(item), 2 * rounds, 10});
    }
    books.write("FP", bought);
    const Unit unit = books.unit("SZ");

    const double perShortItem = seconds([&] { repair(unit, 0, shortJob); }, rounds) / shortJob;
    const double perLongItem = seconds([&] { repair(unit, shortJob, longJob); }, rounds) / longJob;
    std::cout << "intervention item: " << 1000 * perShortItem << " ms of 3, " << 1000 * perLongItem
              << " ms of 300\n";
    report("service_item_of_300_against_one_of_3", perLongItem / perShortItem, 1.3);
}

const bool registered = addRun("document_save", &documentSave);

} // namespace
} // namespace tavelorn::bench
