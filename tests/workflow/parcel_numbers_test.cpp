/*
 * Checks the numbers given to parcels and the charge made for them. ZVYS_LZASIL and PROFI_BALIK
 * both raise the counter on a transport type's row, so numbers taken through one move the other
 * on; PROFI_BALIK also pads to nine digits and adds the POSTKONTROL digit. PROFI_CENA goes from an
 * invoice's items to their deliveries and parcels, and adds up the parcelPrice of each.
 */
#include "actions_test_set.h"
#include "documents/fields/header/document_buttons.h"
#include "handles/obprtn.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "handles/skdopr.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "support/scripted_prompter.h"
#include "workflow/actions/transport/parcel_numbers.h"

namespace tavelorn {
namespace {

struct ParcelNumbers : TransportsTest {};

TEST(ParcelCheckDigits, AreWeightedModuloEleven) {
    // For 42 the last two of nine places weigh 9 and 7: 4 × 9 + 2 × 7 = 50, remainder 6 after
    // division by 11, and 11 − 6 = 5. Remainder 0 gives 5 (number 15, sum 44) and remainder 1
    // gives 0 (number 8, sum 56).
    for (const auto& [number, digit] : {std::pair{1, 4}, {8, 0}, {15, 5}, {42, 5}, {1234567, 5}})
        EXPECT_EQ(POSTKONTROL(number), digit) << number;
}

TEST_F(ParcelNumbers, TheCounterRisesAndTheLastFiftyAreAnnounced) {
    addTransport("PPL", {{skdopr::lzasil, 41}, {skdopr::predpona, "CZ "}, {skdopr::pripona, "X"}});
    addTransport("ZASILKY", {{skdopr::lzasil, 0}, {skdopr::stopzasil, 51}});
    // 41 is the last number given, so the next is 42; the blank after CZ is trimmed.
    EXPECT_EQ(registry().call("ZVYS_LZASIL", {QString("PPL")}), Value(QString("CZ42X")));
    EXPECT_EQ(counter("PPL"), 42_d);
    EXPECT_EQ(registry().call("ZVYS_LZASIL", {QString("NIKDO")}), Value(QString()));

    EXPECT_EQ(ZVYS_LZASIL("ZASILKY", {}), "1") << "exactly fifty left is not announced";
    // Number 2 leaves 51 − 2 = 49. The message must be expected before the call that shows it.
    user.expect("Zbývá k dispozici posledních 49 čísel.");
    EXPECT_EQ(ZVYS_LZASIL("ZASILKY", {}), "2");
    user.verify();

    // A caller that stands on the transport row already names its alias.
    Cursor& aliased = workAreas::add("doprava", transports());
    aliased.seek("PPL");
    // With no code, the row under the alias is used. The counter goes on from 42 to 43, whose
    // check digit is 11 − (57 mod 11) = 9.
    EXPECT_EQ(PROFI_BALIK("", QString("doprava")), "CZ0000000439X");
    aliased.goToEnd();
    EXPECT_EQ(PROFI_BALIK("", QString("doprava")), "");
    EXPECT_EQ(counter("PPL"), 43_d);
}

TEST_F(ParcelNumbers, ANineDigitCounterDoesNotOverflowIntoAWrongNumber) {
    addTransport("PROFI", {{skdopr::lzasil, 999'999'999}});
    // The next number would need ten digits; the refusal comes with the counter unchanged.
    EXPECT_THROW(PROFI_BALIK("PROFI", {}), Error);
    EXPECT_EQ(counter("PROFI"), 999'999'999_d);
    addTransport("NOVA", {});
    // A row with no counter set starts at 1, with check digit 4.
    EXPECT_EQ(PROFI_BALIK("NOVA", {}), "0000000014");
}

TEST(ParcelPrices, GoByWeight) {
    for (const auto& [weight, price] : {std::pair{"0", 52}, {"2", 52}, {"2.5", 54}, {"28", 156}, {"30", 167}})
        EXPECT_EQ(parcelPrice(*Decimal::parse(QString(weight))), Decimal(price)) << weight;
}

TEST_F(ParcelNumbers, TheChargeCountsEachParcelOfTheDeliveriesStillToInvoiceOnce) {
    books.addPartner("DALEKO", {{obprtn::okm, 40}});
    books.write("FP", {{"A1", 10, 60}, {"A2", 10, 30}});
    const DocumentNumber order = books.write("OP", {{"A1", 3, 100}, {"A2", 1, 50}}, {.partner = "DALEKO"});
    books.permit(order);
    const DocumentNumber note = books.deliver(order);
    const Unit unit = books.unit("FV");
    const auto deliveryOf = [&](int line) { return books.lines(note).at(line)[skrohb::cislozb]; };
    // P3's id has no row among the parcels, only the item row added below.
    std::map<QString, QString> parcels{{"P3", "ZTRACENY"}};
    for (const auto& [parcel, weight] : {std::pair{"P1", "2.5"}, {"P2", "30"}})
        parcels[parcel] =
            unit.open(skbali::table)
                .insert({{skbali::hmotnost, *Decimal::parse(QString(weight))}})[skbali::idbaliku];
    // P1 holds both items, and P3 was lost from the parcels: it counts as the lightest.
    for (const auto& [parcel, line] : {std::pair{"P1", 0}, {"P1", 1}, {"P2", 1}, {"P3", 0}})
        unit.open(skbpol::table)
            .insert({{skbpol::idbaliku, parcels[parcel]}, {skbpol::cislozb, deliveryOf(line)}});

    EditedDocument invoice(unit);
    invoice.newCopies();
    invoice.header().set(sypohb::prno, unit.partnerUnit()).set(sypohb::prkod, "DALEKO");
    for (const Record& request : books.lines(order)) {
        Record item = invoice.items().newRecord();
        item.set(skuchb::cislouc, invoice.nextItemKey())
            .set(skuchb::typ, "SK")
            .set(skuchb::cislopz, request[skpzhb::cislopz]);
        invoice.addItem(item);
    }
    // P1 at 2.5 kg, P2 at 30 kg and the lost P3. P1 lies on two item rows but adds its 54 once.
    EXPECT_EQ(PROFI_CENA(invoice), 54_d + 167_d + 52_d);

    invoice.header().set(sypohb::prkod, "ALFA");
    EXPECT_EQ(PROFI_CENA(invoice), 0_d) << "a partner with no distance pays nothing";
    // The distance is back, so the zero below can come only from the invoicing.
    invoice.header().set(sypohb::prkod, "DALEKO");
    books.invoice(order);
    EXPECT_EQ(PROFI_CENA(invoice), 0_d) << "invoiced deliveries are charged already";
}

} // namespace
} // namespace tavelorn
