// The parcels that the packing after a save makes of a delivery note, at the edges: what is packed already,
// a package unit that holds nothing, a document or kind that is not there, and a carrier's own numbers.

#include "codelists/module.h"
#include "core/context/unit.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skbali.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skdopr.h"
#include "handles/skkusy.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "output/module.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A note of 10 × C1 (10 Kč, 0.5 kg) in cartons of a given size, sent by post, which packs.
struct ParcelsOfANote : testing::Test {
    ParcelsOfANote() {
        books.on(Date(2026, 3, 2));
        books.addItem("C1", {{skcisl::hmotnost, 0.5_d}});
        books.write("FP", {{"C1", 100, 10}});
        books.unit("SK")
            .open(skkusy::table)
            .insert({{skkusy::mjedn, "krt"}, {skkusy::zbozi, true}, {skkusy::balik, true}});
    }

    DocumentNumber note(const Decimal& carton) {
        books.unit("SK")
            .open(skdjed::table)
            .insert({{skdjed::kod, "C1"}, {skdjed::mjedn, "krt"}, {skdjed::dmnoz, carton}});
        const DocumentNumber order = books.write(
            "OP", {{.kod = "C1", .mnoz = 10, .price = 10, .fields = {{skpzhb::distjedn, "krt"}}}});
        books.permit(order);
        const DocumentNumber made = books.deliver(order);
        makeCurrent(books.unitOf(made));
        Cursor headers = openHeaders(books.unitOf(made));
        EXPECT_TRUE(headers.seek(made));
        headers.update({{sypohb::doprava, "POSTA"}});
        return made;
    }
    QStringList parcels() {
        QStringList made;
        for (const Record& row : books.unit("SK").open(skbali::table, "idbaliku").all())
            made << row[skbali::cbaliku].trimmed() + " " + row[skbali::hmotnost].toString() + " " +
                        row[skbali::devcastka].toString();
        return made;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade,
                   registerOutput, registerWorkflow}};
    Bookkeeper books{firm.database()};
};

// Cartons of 3: 10 pieces give 3 whole cartons of 3 × 0.5 kg and 3 × 10 Kč; packed again, the 9 in parcels
// leave 1 piece, no carton.
TEST_F(ParcelsOfANote, EachWholeCartonOfWhatIsNotPackedIsAParcel) {
    const DocumentNumber made = note(3_d);
    registry().call("ZABALPOL", {"ZB", made.text()});
    EXPECT_THAT(parcels(), testing::ElementsAre("1 1.5 30", "2 1.5 30", "3 1.5 30"));
    registry().call("ZABALPOL", {"ZB", made.text()});
    EXPECT_EQ(parcels().size(), 3);
}

// A carton said to hold no pieces makes no parcel (and no division by it).
TEST_F(ParcelsOfANote, ACartonOfNothingMakesNoParcel) {
    const DocumentNumber made = note(0_d);
    EXPECT_NO_THROW(registry().call("ZABALPOL", {"ZB", made.text()}));
    EXPECT_TRUE(parcels().isEmpty());
}

// A kind of items that is not one of the three, a number that names no document, or no number at all where
// the save lends none: nothing is packed. Both empty takes the saved note's number as delivery rows.
TEST_F(ParcelsOfANote, TheSavedNoteIsPackedWhenNoArgumentsAreGiven) {
    const DocumentNumber made = note(4_d);
    registry().call("ZABALPOL", {"XX", made.text()});
    registry().call("ZABALPOL", {"ZB", made.text().left(4) + "99999999"});
    {
        const Scope lent{{"doklad", 5_d}};
        registry().call("ZABALPOL", {"", ""});
    }
    EXPECT_TRUE(parcels().isEmpty());
    {
        const Scope lent{{"doklad", made.text()}};
        registry().call("ZABALPOL", {"", ""});
    }
    EXPECT_THAT(parcels(), testing::ElementsAre("1 2 40", "2 2 40"));
}

// A transport whose function names the parcel numbers numbers them by it, not by the counter.
TEST_F(ParcelsOfANote, ATransportsFunctionGivesTheParcelNumbers) {
    int asked = 0;
    registry().routine("CISLOPOSTY", [&asked](const Value& transport, const Value&) {
        ++asked;
        return "RR" + QString::number(asked) + transport.text().trimmed();
    });
    Cursor transports = books.unit("SK").open(skdopr::table, "doprava");
    ASSERT_TRUE(transports.seek(QString("POSTA")));
    transports.update({{skdopr::czfce, "CISLOPOSTY"}});
    const DocumentNumber made = note(4_d);
    registry().call("ZABALPOL", {"ZB", made.text()});
    EXPECT_THAT(parcels(), testing::ElementsAre("RR1POSTA 2 40", "RR2POSTA 2 40"));
}

// An invoice sent by a carrier whose work item is DPD: only that prefix finds it, only invoice items are
// read, and a parcel released by a lower count keeps neither the invoice nor the transport. 2 × C1 of 0.5 kg
// over two parcels: 0.5 kg each.
TEST_F(ParcelsOfANote, TheCarriersItemIsFoundByTheGivenPrefix) {
    books.addWork("DPD");
    const DocumentNumber invoice =
        books.write("FV", {{"C1", 2, 10}, {"DPD", 2, 50}}, {.fields = {{sypohb::doprava, "KURYR"}}});
    makeCurrent(books.unitOf(invoice));
    registry().call("BALPPLPOL", {"UC", invoice.text()});
    registry().call("BALPPLPOL", {"PZ", invoice.text(), "DPD"});
    EXPECT_TRUE(parcels().isEmpty()) << "no PPL item, and no invoice items for another kind";
    registry().call("BALPPLPOL", {"UC", invoice.text(), "DPD"});
    const QString total = books.header(invoice)[sypohb::devcastka].toString();
    EXPECT_THAT(parcels(), testing::ElementsAre("1 0.5 " + total, "2 0.5 0"));
    EXPECT_EQ(registry().call("VRATPOCBAL", {invoice.text()}).as<Decimal>(), 2_d);

    ASSERT_TRUE(books.edit(invoice, 1, 1));
    registry().call("BALPPLPOL", {"UC", invoice.text(), "DPD"});
    EXPECT_EQ(registry().call("VRATPOCBAL", {invoice.text()}).as<Decimal>(), 1_d);
    const Record released = books.unit("SK").open(skbali::table, "idbaliku").all().records().back();
    EXPECT_EQ(released[skbali::odoklad].text().trimmed(), "");
    EXPECT_EQ(released[skbali::doprava], "");
    EXPECT_EQ(released[skbali::popis], "Zásilka stornována");
}

} // namespace
} // namespace tavelorn
