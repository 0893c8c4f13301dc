/*
 * Guards the number of round trips to the server that opening, filling and saving a document cost.
 * Each test reads the counter just before the measured call and subtracts that from the reading
 * after it, so the preparation is not counted. Where look-ups are kept between documents, a first
 * uncounted run loads them and the second is measured. Most tests also check the rows, so that a
 * low count cannot come from reading too little.
 */
#include "documents/checks/reservation_levels.h"
#include "documents/fields/header/partner_fill.h"
#include "documents/filling/follow_up.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "platform/storage/store.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// What a document reads on the server, counted in round trips; in files there is nothing to count.
class DocumentReads : public BooksTest {
protected:
    // A skip in SetUp keeps the test body from running, so without the variable none of the counts
    // is checked.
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
        // Taken after the document is constructed. The first figure covers nactidata() alone; the
        // second has the first subtracted, which leaves the cost of loadCopies().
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

    // As a window that edits only the items reads it
    EditedDocument document(books.unit("OP"));
    const std::int64_t start = serverRoundTrips();
    EXPECT_TRUE(readForEditing(document, order, "reze" + order.text()));
    EXPECT_EQ(serverRoundTrips() - start, 1) << "the header, its texts and the document's rows together";
    EXPECT_EQ(document.items().all().count(), 2);
    // S1 and S2 of A1 and S3 of A2.
    EXPECT_EQ(document.serialNumbers()->clone().all().count(), 3);
}

TEST_F(DocumentReads, ASaveChecksItsCountersInOneReadOfTheHeaders) {
    books.write("OP", {{"A1", 1, 200}});
    EditedDocument order(books.unit("OP"));
    nactinova(order);
    const Record unitRow = currentUnitRow(order.unit());
    // Proves that the counters are in order and makes the uncounted first run; the same call is
    // measured next.
    ASSERT_EQ(checkCounters(order, unitRow), 0);
    const std::int64_t start = serverRoundTrips();
    EXPECT_EQ(checkCounters(order, unitRow), 0);
    EXPECT_EQ(serverRoundTrips() - start, 1) << "the visible number and the next document's seek together";
}

/// The round trips of each kind that `work` waited for, by kind.
std::map<QString, std::int64_t> roundTripsOf(const std::function<void()>& work) {
    // Starts from the negated counts and adds the later ones: 5 before and 7 after give -5 + 7 =
    // 2. A kind first met during the work starts from zero.
    std::map<QString, std::int64_t> trips = serverRoundTripsByKind();
    for (auto& [kind, count] : trips)
        count = -count;
    work();
    for (const auto& [kind, count] : serverRoundTripsByKind())
        trips[kind] += count;
    // Kinds that did not move are dropped, so contains() on the result tells whether the work
    // caused such a trip.
    std::erase_if(trips, [](const auto& kind) { return kind.second == 0; });
    return trips;
}

TEST_F(DocumentReads, AnOrdersPermittedItemsAreLookedUpInTheTransactionThatSavesThem) {
    books.write("FP", {{"A1", 5, 100}, {"A2", 5, 100}});
    const DocumentNumber number = books.write("OP", {{"A1", 2, 200}, {"A2", 1, 200}});
    const Unit unit = books.unit("OP");
    EditedDocument order(unit);
    ASSERT_TRUE(nactidata(order, number));
    order.editace = true;
    order.windowName = "reze" + number.text();
    order.loadCopies();
    // Raises the items to the permitted level in the edited copies; the measured saveItems() then
    // stores them.
    ASSERT_EQ(ZMENVSREZE(unit, order.items(), {.level = Level::Povo, .serials = order.serialNumbers()}), 0);
    const std::map<QString, std::int64_t> trips = roundTripsOf([&] { EXPECT_TRUE(order.saveItems().ok()); });
    // The items were written by the order's save, whose answers kept serve their look-ups, and no snapshot
    // of their own precedes the save's transaction
    EXPECT_FALSE(trips.contains("BEGIN catalogue$store"));
    EXPECT_FALSE(trips.contains("SELECT SKPZHB01"));
    // At the permitted level the whole quantity of each item is permitted, 2 of A1 and 1 of A2.
    for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(number))
        EXPECT_EQ(item[skpzhb::mnpovo], item[skpzhb::mnoz]) << item[skpzhb::kod].toStdString();
}

TEST_F(DocumentReads, ADocumentThatFollowsAnOrderReadsItsSourceAndWhatItFillsFromInOneRoundTrip) {
    books.write("FP", {{"A1", 5, 100, "01", {"S1", "S2"}}, {"A2", 5, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 2, 200, "01", {"S1", "S2"}}, {"A2", 1, 200}});
    ASSERT_TRUE(books.permit(order));
    Database& database = firm.database();
    // Opened as the order's register opens it, and left unsaved
    const auto open = [&](const QString& kind) {
        const std::optional<FollowUp> plan =
            planFollowUp(database, {.source = order, .kind = kind, .location = "01", .underName = true});
        EXPECT_TRUE(plan);
        // An ASSERT cannot be used in a lambda that returns a value, so a missing plan gives -1,
        // which never equals the expected count.
        if (!plan)
            return std::int64_t(-1);
        EditedDocument document(Unit(database, plan->module, plan->unit));
        document.windowName = plan->publicName;
        document.impdoklad = plan->import;
        // The planning above is left out of the count, and so is the release of the source below.
        const std::int64_t start = serverRoundTrips();
        nactinova(document, {.receipt = plan->receipt});
        novydoc(document);
        const std::int64_t cost = serverRoundTrips() - start;
        EXPECT_EQ(document.items().all().count(), 2) << kind.toStdString();
        if (kind == u"UC") { // a note takes them from the layers as it is saved
            EXPECT_EQ(document.serialNumbers()->clone().all().count(), 2);
        }
        // Each opening gives its source back, as the same order is followed four times in this
        // test.
        releaseSource(database, *plan);
        return cost;
    };
    open("DL"); // the code lists that they look up, kept since
    EXPECT_EQ(open("DL"), 1)
        << "the order's header, texts, layers, lines, their deliveries and serial numbers";
    // The invoice follows goods already delivered, so the delivery comes after the measurements of
    // the note and before those of the invoice.
    books.deliver(order);
    open("UC");
    EXPECT_EQ(open("UC"), 1)
        << "the order's header, texts, layers, lines, their serial numbers and components";
}

TEST_F(DocumentReads, APartnersCardAndPaymentTermsAreReadOnceWhileNobodyChangesThem) {
    const auto fill = [&] {
        EditedDocument order(books.unit("OP"));
        nactinova(order);
        const QString partners = order.unit().partnerUnit();
        order.header().set({{sypohb::prno, partners}, {sypohb::prkod, "ALFA"}});
        // Only fillFromPartner() is measured; creating the order and setting its header come
        // before.
        const std::int64_t start = serverRoundTrips();
        fillFromPartner(order, {.code = "ALFA", .unit = partners, .changed = true});
        EXPECT_EQ(order.header()[sypohb::prkod], "ALFA");
        return serverRoundTrips() - start;
    };
    // Loads the card and the terms; the second call, with a new document, must then do without the
    // server.
    fill();
    EXPECT_EQ(fill(), 0);
}

} // namespace
} // namespace tavelorn
