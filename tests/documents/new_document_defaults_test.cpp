// What a new document takes from its unit and its partner before the user types anything: its due date and
// the visible number of a unit that numbers by hand.

#include "documents/framework/document_opening.h"
#include "documents/framework/edited_document.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class NewDocumentDefaults : public BooksTest {
protected:
    Record fresh(const QString& module) {
        EditedDocument doc(books.unit(module));
        tavelorn::nactinova(doc);
        return doc.header();
    }
    void partnerDays(int issues, int receipts) {
        Cursor partners = books.unit("FV").open(obprtn::table, "partner");
        ASSERT_TRUE(partners.seek("01", "ALFA"));
        partners.update({{obprtn::ospllen, issues}, {obprtn::dspllen, receipts}});
    }
};

// Worked by hand, issued on 2 March: the units give 14 days and the partner ALFA. An issue takes the
// partner's 10 days for issues (12 March), or the unit's 14 when the partner has 0 (16 March); a receipt
// takes the partner's days for receipts, 30 (1 April); without a partner the unit's 14.
TEST_F(NewDocumentDefaults, TheDueDateTakesThePartnersDaysOrTheUnits) {
    struct Case {
        const char* module;
        QString partner;
        int issues, receipts;
        Date due;
    };
    for (const Case& each :
         {Case{"FV", "ALFA", 10, 30, Date(2026, 3, 12)}, Case{"FV", "ALFA", 0, 30, Date(2026, 3, 16)},
          Case{"FP", "ALFA", 10, 30, Date(2026, 4, 1)}, Case{"FP", "ALFA", 10, 0, Date(2026, 3, 16)},
          Case{"FV", "", 10, 30, Date(2026, 3, 16)}}) {
        SCOPED_TRACE(std::string(each.module) + " " + std::to_string(each.issues) + "/" +
                     std::to_string(each.receipts) + " " + each.partner.toStdString());
        books.changeUnit(each.module,
                         {{syjedn::spllen, 14}, {syjedn::prkod, each.partner}, {syjedn::prno, "01"}});
        partnerDays(each.issues, each.receipts);
        const Record header = fresh(each.module);
        ASSERT_EQ(header[sypohb::prkod], each.partner);
        EXPECT_EQ(header[sypohb::vystdat], Date(2026, 3, 2));
        EXPECT_EQ(header[sypohb::spldat], each.due);
    }
}

} // namespace
} // namespace tavelorn
