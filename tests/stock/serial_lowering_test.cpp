// A delivered transfer of numbered goods lowered as a user lowers it: the item cancelled and written anew
// with fewer numbers, and the document saved once.

#include "codelists/module.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/item_operations.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "stock/module.h"
#include "stock/transfers/transfer.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct SerialLowering : testing::Test {
    SerialLowering() {
        books.on(Date(2026, 3, 2));
        books.addLocation("02");
        firm.set("DELDODL", true, {"SP"});
        books.addItem("SN", {{skcisl::serno, true}});
        books.write("FP", {{"SN", 3, 100, "01", {"S1", "S2", "S3"}}});
        books.options.neptej_se_a_dodej = true;
        moved = books.transfer("01", "02", {{"SN", 3, 100, "01", {"S1", "S2", "S3"}}});
    }

    /// The transfer opened for editing with its one item current, as its window opens it.
    EditedDocument opened() {
        EditedDocument doc(books.unitOf(moved));
        doc.setNumber(moved);
        doc.header() = books.header(moved);
        doc.loadCopies();
        doc.povprkod = false;
        doc.itemOptions.neptej_se_a_dodej = true;
        doc.itemOptions.DEL_DODACI_LIST = true;
        doc.items().top();
        return doc;
    }

    /// Cancels the item, writes it anew with these numbers, permitted, and saves the transfer once.
    SaveOutcome lower(EditedDocument& doc, const QStringList& numbers) {
        EXPECT_TRUE(delpol(doc, {.confirm = false, .offerAll = false}));
        const Decimal quantity(numbers.size());
        Record item = doc.items().newRecord();
        const QString key = doc.nextItemKey();
        item.set({{skpzhb::cislopz, key}, {skpzhb::typ, "SK"}, {skpzhb::kod, "SN"}, {skpzhb::lokace, "01"},
                  {skpzhb::prno, "02"}, {skpzhb::mnoz, quantity}, {skpzhb::mnpovo, quantity},
                  {skpzhb::djcena, 100}, {skpzhb::dcena, quantity * 100}, {skpzhb::cena, quantity * 100}});
        doc.addItem(item);
        for (const QString& number : numbers)
            doc.serialNumbers()->insert({{skschb::cislopz, key}, {skschb::lokace, "01"}, {skschb::kod, "SN"},
                                         {skschb::scislo, number}, {skschb::mnoz, 1_d}});
        return spdoklad01::transferSaving().save(doc);
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock}};
    Bookkeeper books{firm.database()};
    ScriptedPrompter script;
    DocumentNumber moved;
};

// Numbered goods take the cancelling path, not the lowering in place, which moves quantities only and would
// leave the deliveries naming numbers that no longer move. Cancelled, the item's S1 to S3 go back to 01, and
// the new item takes S1 and S3 over again: 01 holds S2, 02 S1 and S3, each at the 100 it was bought for. Once
// 02 has issued S1 on, the item cannot be cancelled, and the books stay as they are.
TEST_F(SerialLowering, ATransferOfNumberedGoodsIsCancelledAndWrittenAnewWithItsNumbers) {
    ASSERT_THAT(books.layers("SN", "02"), ElementsAre("1 / 100.00 #S1", "1 / 100.00 #S2", "1 / 100.00 #S3"));
    EditedDocument first = opened();
    EXPECT_TRUE(lower(first, {"S1", "S3"}).complete());
    EXPECT_THAT(books.layers("SN", "01"), ElementsAre("1 / 100.00 #S2"));
    EXPECT_THAT(books.layers("SN", "02"), ElementsAre("1 / 100.00 #S1", "1 / 100.00 #S3"));

    books.write("ID", {{"SN", 1, 100, "02", {"S1"}}});
    EditedDocument second = opened();
    script.expect("Položka je už zčásti dodána");
    EXPECT_FALSE(delpol(second, {.confirm = false, .offerAll = false}));
    EXPECT_THAT(books.layers("SN", "01"), ElementsAre("1 / 100.00 #S2"));
    EXPECT_THAT(books.layers("SN", "02"), ElementsAre("1 / 100.00 #S3"));
}

} // namespace
} // namespace tavelorn
