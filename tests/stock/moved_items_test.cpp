// Items of a production order moved over to a new order of the unit, as a complaint takes them.

#include "codelists/module.h"
#include "core/context/shared_tables.h"
#include "documents/framework/document_opening.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "platform/storage/store.h"
#include "rules/module.h"
#include "stock/module.h"
#include "stock/production/item_move.h"
#include "stock/production/production_order.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct MovedItems : testing::Test {
    MovedItems() {
        books.addItem("S1");
        books.addItem("K1");
        books.addItem("K2");
        books.write("FP", {{"K1", 10, 30}, {"K2", 10, 40}});
        source = books.produce({"S1", 1, 0}, {{"K1", 2, 30}});
    }

    /// A new order of S1 that takes the source's component over and adds one of its own, K2.
    EditedDocument complaint() {
        EditedDocument order(books.unit("VY"));
        nactinova(order);
        order.header().set(sypohb::prkod, "ALFA").set(sypohb::kodsest, "S1").set(sypohb::kssest, 1);
        order.header().set(sypohb::zlokace, "01").set(sypohb::dolokace, "01");
        order.newCopies();
        EXPECT_TRUE(offerMovedItems(order, source, {}));
        Record own = order.items().newRecord();
        own.set({{skpzhb::cislopz, order.nextItemKey()},
                 {skpzhb::typ, "SK"},
                 {skpzhb::kod, "K2"},
                 {skpzhb::lokace, "01"},
                 {skpzhb::mnoz, 1},
                 {skpzhb::djcena, 40},
                 {skpzhb::dcena, 40},
                 {skpzhb::cena, 40}});
        order.addItem(own);
        return order;
    }

    /// Saves the order, each of the three questions of the move confirmed, while `fault` sees each write, and
    /// the user is told what `told` holds.
    SaveOutcome save(EditedDocument& order, const std::function<void(const QString&)>& fault = {},
                     const QString& told = {}) {
        for (int question = 0; question < 3; ++question)
            script.expect("Dotaz", Answer::Ok);
        if (!told.isEmpty())
            script.expect(told);
        setWriteFault(fault);
        const SaveOutcome outcome = vydoklad01::productionSaving([] { return true; }).save(order);
        setWriteFault({});
        return outcome;
    }

    /// The live items of a document as "code quantity", its product among them.
    QStringList items(const DocumentNumber& document) const {
        QStringList rows;
        for (const Record& row : books.lines(document)) {
            if (!row[skpzhb::zruseno])
                rows << QString(row[skpzhb::kod]).trimmed() + " " + row[skpzhb::mnoz].toString();
        }
        return rows;
    }

    QStringList copied(EditedDocument& order) const {
        QStringList rows;
        for (const Record& row : order.items().clone().all())
            rows << QString(row[skpzhb::kod]).trimmed() + (row[skpzhb::aradek].isEmpty() ? "" : " moved");
        return rows;
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock}};
    Bookkeeper books{firm.database()};
    ScriptedPrompter script;
    DocumentNumber source;
};

// The store fails a write of the save once the component has left the source: in the move itself, or in the
// order's own item after it. The save is taken back whole, and the copy holds the moved row again, so that
// the second save moves it: the source keeps none of it, and the new order holds both.
TEST_F(MovedItems, ASaveThatTheStoreFailsKeepsTheMovedRowsForTheNextOne) {
    ASSERT_THAT(items(source), ElementsAre("K1 2", "S1 1"));
    // The first write of the items is the source's item taken over, the second the order's own K2.
    for (const int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        EditedDocument order = complaint();
        int written = 0;
        const auto fault = [&](const QString& table) {
            if (table == "SKPZHB01" && ++written == failing)
                throw StorageError(StorageError::Reason::Other, "Zápis se nezdařil.");
        };
        EXPECT_EQ(save(order, fault, "nic z něj zapsáno nebylo").state, SaveOutcome::HeaderFailed);
        EXPECT_THAT(items(source), ElementsAre("K1 2", "S1 1")) << "nothing moved";
        EXPECT_THAT(copied(order), ElementsAre("K1 moved", "K2", "S1"));
        ASSERT_TRUE(save(order).complete());
        EXPECT_THAT(items(order.number()), ElementsAre("K1 2", "K2 1", "S1 1"));
        EXPECT_THAT(items(source), ElementsAre("S1 1"));
        script.verify();
        source = books.produce({"S1", 1, 0}, {{"K1", 2, 30}});
    }
}

} // namespace
} // namespace tavelorn
