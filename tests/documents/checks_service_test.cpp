/*
 * Checks KONTRSZ, which compares the VAT codes of service items with what their intervention type
 * allows. The constructor stores three types, and check() fills a working copy of the item table
 * with the given codes and returns the result: 0 accepted, 45 a code that does not fit, 46 an
 * unknown type.
 */
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "documents/checks/service_vat.h"
#include "handles/skuchb.h"
#include "handles/sztzci.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class TakeOverServiceVat : public BooksTest {
protected:
    TakeOverServiceVat() : service(firm.database(), "SZ", "01") {
        Cursor types = service.open(sztzci::table, "kod");
        GuardedTransaction transaction(firm.database());
        for (const auto& [kod, dphkod, typ] :
             {std::tuple{"VYVOZ", "T0", ""}, std::tuple{"INTERNI", "", "I"}, std::tuple{"OPRAVA", "", ""}})
            MainIns(types, types.newRecord().set(
                               {{sztzci::kod, kod}, {sztzci::dphkod, dphkod}, {sztzci::typ, typ}}));
        transaction.commit();
    }

    /// The result for service items with these VAT codes.
    int check(const QString& type, const QStringList& codes) {
        Cursor items = MkDoc(service.open(skuchb::table));
        for (const QString& code : codes)
            items.insert(items.newRecord().set({{skuchb::kod, "A1"}, {skuchb::dphkod, code}}));
        return KONTRSZ(service, type, items);
    }

    Unit service;
};

TEST_F(TakeOverServiceVat, TheItemsCarryTheVatThatTheInterventionTypeAllows) {
    struct Case {
        QString type;
        QStringList codes;
        int result;
    };
    for (const Case& each : std::vector<Case>{
             {"VYVOZ", {"T0", "T0"}, 0},
             {"VYVOZ", {"T0", "T21"}, 45},
             {"INTERNI", {"N0", ""}, 0},
             {"INTERNI", {"N0", "T21"}, 45},
             {"OPRAVA", {"T21", "T12"}, 0},
             {"OPRAVA", {"T21", "N0"}, 45},
             {"OPRAVA", {"T21", "XX"}, 45},
             {"ZARUKA", {"T21"}, 46},
         })
        EXPECT_EQ(check(each.type, each.codes), each.result) << each.type << " " << each.codes.join(",");
    EXPECT_EQ(KONTRSZ(books.unit("FV"), "ZARUKA", MkDoc(service.open(skuchb::table))), 0)
        << "other documents pass";
}

} // namespace
} // namespace tavelorn
