// A transport type's series of parcel numbers at its ends, the check digit of the carrier whose numbers carry
// one, and the charge of a document whose parcels cannot be charged.

#include "actions_test_set.h"
#include "documents/framework/edited_document.h"
#include "handles/obprtn.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "handles/skdopr.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/storage/store.h"
#include "platform/tables/work_areas.h"
#include "support/scripted_prompter.h"
#include "workflow/actions/transport/parcel_numbers.h"

#include <chrono>
#include <thread>

namespace tavelorn {
namespace {

struct ParcelSeriesEdges : TransportsTest {
    QString next(const QString& doprava) { return registry().call("ZVYS_LZASIL", {doprava}).text(); }
};

// Stop at 10, last given 9: the next is 10, with 10 − 10 = 0 left; past the end the number is given all the
// same, and the count shown goes below zero.
TEST_F(ParcelSeriesEdges, PastTheEndOfTheSeriesTheNumberIsGivenAndTheCountGoesBelowZero) {
    addTransport("KONEC", {{skdopr::lzasil, 9}, {skdopr::stopzasil, 10}});
    user.expect("Zbývá k dispozici posledních 0 čísel.");
    EXPECT_EQ(next("KONEC"), "10");
    user.verify();
    user.expect("Zbývá k dispozici posledních -1 čísel.");
    EXPECT_EQ(next("KONEC"), "11");
    user.verify();
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0].title, "Informace");
    EXPECT_EQ(counter("KONEC"), 11_d);

    addTransport("BEZMEZE", {{skdopr::lzasil, 999'999'999'998LL}, {skdopr::stopzasil, 0}});
    EXPECT_EQ(next("BEZMEZE"), "999999999999") << "twelve digits, no limit, no announcement";
    EXPECT_EQ(user.messages().size(), 2u);
}

TEST_F(ParcelSeriesEdges, TheAffixesAreTrimmedOnBothSides) {
    addTransport("PPL", {{skdopr::lzasil, 0}, {skdopr::predpona, "  CZ"}, {skdopr::pripona, " X"}});
    EXPECT_EQ(next("PPL"), "CZ1X");
    addTransport("PROFI", {{skdopr::lzasil, 41}, {skdopr::predpona, " P-"}, {skdopr::pripona, "  /A"}});
    EXPECT_EQ(PROFI_BALIK("PROFI", {}), "P-0000000425/A") << "42, then its check digit 5";
}

// A layout's formula calls them with its own table selected; they close what they open and leave it so.
TEST_F(ParcelSeriesEdges, TheCallersTableStaysSelectedAndNoneIsLeftOpen) {
    addTransport("PPL", {{skdopr::lzasil, 5}});
    workAreas::add("TISK", transports());
    workAreas::select("TISK");
    const QStringList open = workAreas::aliases();
    for (const char* function : {"ZVYS_LZASIL", "PROFI_BALIK"}) {
        for (const QString& code : {QString("PPL"), QString("NIKDO")}) {
            registry().call(function, {code});
            EXPECT_EQ(workAreas::selected(), "TISK") << function << " " << code.toStdString();
            EXPECT_EQ(workAreas::aliases(), open) << function << " " << code.toStdString();
        }
    }
    EXPECT_EQ(counter("PPL"), 7_d);
}

// The carrier's numbers end in a check digit and are never announced, even at the end of their series.
TEST_F(ParcelSeriesEdges, TheCheckDigitFormTakesNineDigitsAndItsDigitWithoutAnnouncement) {
    const std::pair<qint64, QString> cases[]{
        {999, "0000010008"},        // 1000: 1 × 3 = 3, 11 − 3 = 8
        {99'999'998, "0999999995"}, // 9 × 44 = 396 = 36 × 11, remainder 0: 5
        {1, "0000000028"},          // 2 × 7 = 14, remainder 3: 8
    };
    for (const auto& [last, number] : cases) {
        addTransport("P" + QString::number(last), {{skdopr::lzasil, last}, {skdopr::stopzasil, last + 1}});
        EXPECT_EQ(PROFI_BALIK("P" + QString::number(last), {}), number) << last;
    }
    EXPECT_TRUE(user.messages().empty()) << "no announcement";

    EXPECT_EQ(PROFI_BALIK("NIKDO", {}), "") << "no such transport type";
    Cursor& aliased = workAreas::add("doprava", transports());
    aliased.goToEnd();
    EXPECT_EQ(registry().call("ZVYS_LZASIL", {QString(), QString("doprava")}).text(), "");
    EXPECT_EQ(counter("P999"), 1000_d) << "a table at its end raises nothing";
}

struct ParcelCheckDigitsMore : ActionsTest {};

TEST_F(ParcelCheckDigitsMore, AreWeightedModuloElevenWithFiveAndZeroForTheLowRemainders) {
    // digits of n in nine places × 1 8 6 4 2 3 5 9 7; r = sum mod 11; 5 for r 0, 0 for r 1, else 11 − r.
    const std::pair<qint64, int> cases[]{
        {0, 5},           // 0
        {2, 8},           // 14, r 3
        {3, 1},           // 21, r 10
        {5, 9},           // 35, r 2
        {10, 2},          // 9, r 9
        {11, 6},          // 16, r 5
        {100'000'000, 0}, // 1, r 1
        {99'999'999, 5},  // 396, r 0
        {123'456'789, 4}, // 249, r 7
        {999'999'999, 2}, // 405, r 9
    };
    for (const auto& [number, digit] : cases)
        EXPECT_EQ(POSTKONTROL(number), digit) << number;
    EXPECT_EQ(registry().call("POSTKONTROL", {Value(11)}), Value(6)) << "by its name";
}

TEST(ParcelPricesMore, EachStepIncludesItsUpperWeight) {
    const std::pair<const char*, int> cases[]{
        {"3", 54},   {"3.001", 57}, {"4", 57},    {"5", 60},   {"6", 64},     {"7", 67},   {"8", 71},
        {"9", 76},   {"10", 81},    {"10.5", 87}, {"12", 87},  {"12.01", 93}, {"14", 93},  {"16", 100},
        {"18", 107}, {"20", 116},   {"22", 125},  {"24", 135}, {"26", 146},   {"28", 156}, {"28.01", 167},
    };
    for (const auto& [weight, price] : cases)
        EXPECT_EQ(parcelPrice(*Decimal::parse(QString(weight))), Decimal(price)) << weight;
}

TEST_F(ParcelSeriesEdges, AChargeOfAPartnerThatIsGoneOrOfASavedDocumentIsNothing) {
    books.addPartner("DALEKO", {{obprtn::okm, 40}});
    books.write("FP", {{"A1", 10, 60}});
    const DocumentNumber order = books.write("OP", {{"A1", 3, 100}}, {.partner = "DALEKO"});
    books.permit(order);
    const DocumentNumber note = books.deliver(order);
    const Unit unit = books.unit("FV");
    const QString parcel = unit.open(skbali::table).insert({{skbali::hmotnost, 2}})[skbali::idbaliku];
    unit.open(skbpol::table)
        .insert({{skbpol::idbaliku, parcel}, {skbpol::cislozb, books.lines(note).at(0)[skrohb::cislozb]}});
    EditedDocument invoice(unit);
    invoice.newCopies();
    invoice.header().set(sypohb::prno, unit.partnerUnit()).set(sypohb::prkod, "NIKDO");
    for (const Record& request : books.lines(order)) {
        Record item = invoice.items().newRecord();
        item.set(skuchb::cislouc, invoice.nextItemKey())
            .set(skuchb::typ, "SK")
            .set(skuchb::cislopz, request[skpzhb::cislopz]);
        invoice.addItem(item);
    }
    EXPECT_EQ(PROFI_CENA(invoice), 0_d) << "a partner that is not there";

    invoice.header().set(sypohb::prkod, "DALEKO");
    EXPECT_EQ(PROFI_CENA(invoice), 52_d) << "one parcel of 2 kg";
    const DocumentNumber saved = books.write("FV", {{"A1", 1, 100}}, {.partner = "DALEKO"});
    invoice.setNumber(saved);
    invoice.header().set(sypohb::doklad, saved);
    EXPECT_EQ(PROFI_CENA(invoice), 0_d) << "a document with its number takes no parcels";
}

// Another workstation holds the transport row while it takes its own number: the take here waits until the
// row is let go, and then gives the number after the other's, 41 after 40, so that no number is given twice.
TEST_F(ParcelSeriesEdges, ANumberTakenWhileAnotherHoldsTheRowWaitsAndGivesTheNext) {
    using namespace std::chrono_literals;
    addTransport("DPD", {{skdopr::lzasil, 40}});
    Cursor row = transports();
    ASSERT_TRUE(row.seek(QString("DPD")));
    const std::unique_ptr<Store> other = openStore(row.database().folder());
    ASSERT_TRUE(other->tryLock(row.tableName(), row.recordNumber()));
    std::thread lettingGo([&] {
        std::this_thread::sleep_for(400ms);
        other->unlock(row.tableName(), row.recordNumber());
    });
    const auto start = std::chrono::steady_clock::now();
    QString taken;
    try {
        taken = next("DPD");
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    lettingGo.join();
    EXPECT_EQ(taken, "41");
    EXPECT_GE(waited, 300ms) << "taken while the other held the row";
    EXPECT_EQ(counter("DPD"), 41_d);
}

// A holder that never lets go is waited for as long as a writer waits for its turn, and then the take is
// refused and says why: no number is given and the counter stays.
TEST_F(ParcelSeriesEdges, ARowHeldPastTheWritersPatienceRefusesTheNumber) {
    using namespace std::chrono_literals;
    session().yk_max_tran = 1s;
    addTransport("DPD", {{skdopr::lzasil, 40}});
    Cursor row = transports();
    ASSERT_TRUE(row.seek(QString("DPD")));
    const std::unique_ptr<Store> other = openStore(row.database().folder());
    ASSERT_TRUE(other->tryLock(row.tableName(), row.recordNumber()));
    const auto start = std::chrono::steady_clock::now();
    try {
        next("DPD");
        ADD_FAILURE() << "a number was given";
    } catch (const Error& refusal) {
        EXPECT_EQ(
            refusal.message(),
            "Přepravu DPD právě upravuje jiný uživatel. Číslo zásilky nebylo přiděleno, zkuste to znovu.");
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, 900ms);
    other->unlock(row.tableName(), row.recordNumber());
    EXPECT_EQ(counter("DPD"), 40_d);
}

} // namespace
} // namespace tavelorn
