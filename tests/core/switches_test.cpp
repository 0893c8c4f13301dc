/*
 * Flips one field of a module's row or one flag of the write context, or changes the module, and
 * compares what the document lock or the row write leaves in the table. A module's row is altered
 * before its unit is fetched, and MainEdit and MainIns get the unit and the flag through a
 * WriteContext. The cases of a test share one cursor, so each round gives up its lock, removes its
 * row or moves on to a new one.
 */
#include "core/core_test.h"

#include "core/access/edit_lock.h"
#include "core/writes/row_writes.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

/// The module fields that the row writes and the document locks read, each set in the firm's module row, and
/// the flags that the callers of the row writes give.
struct CoreSwitches : CoreTest {
    static void changeModule(const QString& module, const Changes& fields) {
        Cursor modules = openTable(symods::table, "kod");
        // A failed ASSERT leaves only this helper; the test that called it goes on with the module
        // row unchanged.
        ASSERT_TRUE(modules.seek(module));
        modules.update(fields);
    }

    Cursor headers = openTable(sypohb::table);
};

TEST_F(CoreSwitches, OnlyAStockModuleReleasesTheOrdersThatItsInvoiceTook) {
    const DocumentNumber order{"OP", "01", 1}, invoice{"FV", "01", 1};
    headers.insert({{sypohb::doklad, order}});
    openTable(skuchb::table)
        .insert({{skuchb::cislouc, invoice.itemKey(1)}, {skuchb::cislopz, order.itemKey(1)}});

    for (const bool issklad : {false, true}) {
        changeModule("FV", {{symods::issklad, issklad}});
        ASSERT_TRUE(ZamkniD(headers));
        UnLockSD(firm.unit("FV"), "UCHB", invoice);
        EXPECT_EQ(headers.record()[sypohb::ajmeno].isEmpty(), issklad) << issklad;
        // In the round with false the session still holds the order here; giving it up lets the
        // next round start from a free row.
        OdemkniD(headers);
    }
}

TEST_F(CoreSwitches, AnEditKeepsTheDunningLevelOnlyInAnInvoiceModule) {
    struct Case {
        QString module;
        int upomin; ///< after the edit of a copy that had 0
    };
    for (const Case& row : {Case{"FV", 2}, Case{"OP", 0}}) {
        Record edited = headers.insert({{sypohb::doklad, {row.module, "01", 1}}});
        // The row moves on through a second cursor while the copy in edited still has 0, so the
        // edit below arrives with outdated values: in FV the stored 2 wins, in OP the 0 of the
        // copy.
        headers.clone().update({{sypohb::upomin, 2}, {sypohb::uhraz, 100}});

        MainEdit(headers, edited.set(sypohb::prkod, "ALFA"), WriteContext(firm.unit(row.module)));
        EXPECT_EQ(headers[sypohb::upomin], row.upomin) << row.module.toStdString();
        EXPECT_EQ(headers[sypohb::uhraz], 100) << "paid sums stay in every module";
        headers.remove();
    }
}

TEST_F(CoreSwitches, UnderNeaktualizovatMnozUCTheInvoicedSumsAreWrittenAsGiven) {
    Cursor requests = openTable(skpzhb::table);
    for (const bool given : {false, true}) {
        WriteContext context(firm.unit("OP"));
        context.Neaktualizovat_MnozUC = given;
        const Record stored =
            MainIns(requests, requests.newRecord().set({{skpzhb::typ, "SK"}, {skpzhb::mnozuc, 5}}), context);
        EXPECT_EQ(stored[skpzhb::mnozuc], given ? 5 : 0) << "a new row, " << given;

        // 3 differs from the value stored before and from the 7 that the edit brings, so the
        // result tells which side won.
        requests.clone().update({{skpzhb::mnozuc, 3}});
        MainEdit(requests, Record(stored).set(skpzhb::mnozuc, 7), context);
        EXPECT_EQ(requests[skpzhb::mnozuc], given ? 7 : 3) << "an edit, " << given;
    }
}

} // namespace
} // namespace tavelorn
