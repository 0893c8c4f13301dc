#include "documents/fields/header/partner_fill.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "handles/sypohb.h"
#include "platform/storage/store.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// What a document reads on the server, counted in round trips; in files there is nothing to count.
class DocumentReads : public BooksTest {
protected:
    void SetUp() override {
        if (!std::getenv("TAVELORN_TEST_SERVER"))
            GTEST_SKIP() << "counted on the server";
    }
};

TEST_F(DocumentReads, ADocumentOpenedForEditingReadsItsHeaderWithItsTextsAndItsRowsTogether) {
    books.write("FP", {{"A1", 2, 100, "01", {"S1", "S2"}}, {"A2", 1, 100, "01", {"S3"}}});
    const DocumentNumber order =
        books.write("OP", {{"A1", 2, 200, "01", {"S1", "S2"}}, {"A2", 1, 200, "01", {"S3"}}});
    const auto open = [&] {
        EditedDocument document(books.unit("OP"));
        const std::int64_t start = serverRoundTrips();
        EXPECT_TRUE(nactidata(document, order));
        const std::int64_t header = serverRoundTrips() - start;
        document.loadCopies();
        EXPECT_EQ(document.items().all().count(), 2);
        return std::pair(header, serverRoundTrips() - start - header);
    };
    open(); // the code lists that it looks up, kept since
    const auto [header, copies] = open();
    EXPECT_EQ(header, 1) << "the header and its texts";
    EXPECT_EQ(copies, 1) << "the items, their serial numbers and components";
}

TEST_F(DocumentReads, ASaveChecksItsCountersInOneReadOfTheHeaders) {
    books.write("OP", {{"A1", 1, 200}});
    EditedDocument order(books.unit("OP"));
    nactinova(order);
    const Record unitRow = currentUnitRow(order.unit());
    ASSERT_EQ(checkCounters(order, unitRow), 0);
    const std::int64_t start = serverRoundTrips();
    EXPECT_EQ(checkCounters(order, unitRow), 0);
    EXPECT_EQ(serverRoundTrips() - start, 1) << "the visible number and the next document's seek together";
}

TEST_F(DocumentReads, APartnersCardAndPaymentTermsAreReadOnceWhileNobodyChangesThem) {
    const auto fill = [&] {
        EditedDocument order(books.unit("OP"));
        nactinova(order);
        const QString partners = order.unit().partnerUnit();
        order.header().set({{sypohb::prno, partners}, {sypohb::prkod, "ALFA"}});
        const std::int64_t start = serverRoundTrips();
        fillFromPartner(order, {.code = "ALFA", .unit = partners, .changed = true});
        EXPECT_EQ(order.header()[sypohb::prkod], "ALFA");
        return serverRoundTrips() - start;
    };
    fill();
    EXPECT_EQ(fill(), 0);
}

} // namespace
} // namespace tavelorn
