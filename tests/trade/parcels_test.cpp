// Parcels that a document makes of itself when a carrier takes its goods: by the package unit of each
// delivery row, after the note's save, and by the carrier's work item of an invoice.

#include "codelists/module.h"
#include "core/context/unit.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skkusy.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "output/module.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct Parcels : testing::Test {
    Parcels() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1", {{skcisl::hmotnost, 2_d}});
        books.addItem("C1", {{skcisl::hmotnost, 0.5_d}});
        books.addWork("PPL");
        books.write("FP", {{"A1", 100, 100}, {"C1", 100, 10}});
    }

    /// The parcels of the stock set, oldest first, as "number weight value document".
    QStringList parcels() {
        QStringList made;
        for (const Record& row : books.unit("SK").open(skbali::table, "idbaliku").all())
            made << row[skbali::cbaliku] + " " + row[skbali::hmotnost].toString() + " " +
                        row[skbali::devcastka].toString() + " " + row[skbali::odoklad].text().trimmed() +
                        row[skbali::popis];
        return made;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade,
                   registerOutput, registerWorkflow}};
    Bookkeeper books{firm.database()};
};

// A carton holds 4 of C1; A1 goes by the piece, which is no package unit.
TEST_F(Parcels, ADeliveryNoteSavedInItsWindowPacksEachWholeCarton) {
    books.unit("SK")
        .open(skkusy::table)
        .insert({{skkusy::mjedn, "krt"},
                 {skkusy::popis, "Karton"},
                 {skkusy::zbozi, true},
                 {skkusy::balik, true}});
    books.unit("SK")
        .open(skdjed::table)
        .insert({{skdjed::kod, "C1"}, {skdjed::mjedn, "krt"}, {skdjed::dmnoz, 4_d}});
    const DocumentNumber order =
        books.write("OP", {{"A1", 2, 100},
                           {.kod = "C1", .mnoz = 10, .price = 10, .fields = {{skpzhb::distjedn, "krt"}}}});
    books.permit(order);
    firm.set("POULOZENI", QString("ZABALPOL"), {.module = "DL"});

    User user;
    user.start([order] { openNewDocument("DL", "01", {.source = order}); });
    user.pick("doprava", "POSTA");
    user.click("Uložit").sees("Chcete jej vytisknout").click("Zrušit");

    // Two whole cartons of the ten pieces: 4 × 0.5 kg and 4 × 10 Kč each; the two pieces left make none.
    EXPECT_THAT(parcels(), testing::ElementsAre("1 2 40 ", "2 2 40 "));
    Cursor items = books.unit("SK").open(skbpol::table, "idbaliku");
    for (const Record& item : items.all()) {
        EXPECT_EQ(item[skbpol::kod], "C1");
        EXPECT_EQ(item[skbpol::mnoz], 4_d);
        EXPECT_EQ(item[skbpol::dcena], 40_d);
    }
}

// A transport that packs nothing makes no parcels; packed once, the row's eight pieces in parcels leave only
// the two that fill no carton, so packing again makes none.
TEST_F(Parcels, OnlyAPackingTransportPacksAndWhatIsPackedIsNotPackedAgain) {
    books.unit("SK")
        .open(skkusy::table)
        .insert({{skkusy::mjedn, "krt"}, {skkusy::zbozi, true}, {skkusy::balik, true}});
    books.unit("SK")
        .open(skdjed::table)
        .insert({{skdjed::kod, "C1"}, {skdjed::mjedn, "krt"}, {skdjed::dmnoz, 4_d}});
    const DocumentNumber order =
        books.write("OP", {{.kod = "C1", .mnoz = 10, .price = 10, .fields = {{skpzhb::distjedn, "krt"}}}});
    books.permit(order);
    const DocumentNumber note = books.deliver(order);
    makeCurrent(books.unitOf(note));
    const auto pack = [&](const QString& transport) {
        Cursor headers = openHeaders(books.unitOf(note));
        EXPECT_TRUE(headers.seek(note));
        headers.update({{sypohb::doprava, transport}});
        registry().call("ZABALPOL", {"ZB", note.text()});
        return parcels().size();
    };
    EXPECT_EQ(pack("SPEDICE"), 0u);
    EXPECT_EQ(pack("POSTA"), 2u);
    EXPECT_EQ(pack("POSTA"), 2u);
}

TEST_F(Parcels, AnInvoiceSentByTheCarrierHasAsManyParcelsAsItsCarrierItemSays) {
    const DocumentNumber invoice = books.write("FV", {{"A1", 4, 100}, {"C1", 4, 10}, {"PPL", 3, 50}},
                                               {.fields = {{sypohb::doprava, "KURYR"}}});
    const Decimal total = books.header(invoice)[sypohb::devcastka];
    makeCurrent(books.unitOf(invoice));
    const auto packInvoice = [&] { registry().call("BALPPLPOL", {"UC", invoice.text()}); };
    const auto count = [&] { return registry().call("VRATPOCBAL", {invoice.text()}).as<Decimal>(); };
    EXPECT_EQ(count(), 0_d);

    // 4 × 2 + 4 × 0.5 kg over three parcels: 3.33 each
    packInvoice();
    const QString amount = total.toString();
    EXPECT_THAT(parcels(), testing::ElementsAre("1 3.33 " + amount + " " + invoice.text(),
                                                "2 3.33 0 " + invoice.text(), "3 3.33 0 " + invoice.text()));
    EXPECT_EQ(count(), 3_d);

    ASSERT_TRUE(books.edit(invoice, 2, 2));
    packInvoice();
    const QString lower = books.header(invoice)[sypohb::devcastka].toString();
    EXPECT_THAT(parcels(), testing::ElementsAre("1 3.33 " + lower + " " + invoice.text(),
                                                "2 3.33 0 " + invoice.text(), "3 3.33 0 Zásilka stornována"));
    EXPECT_EQ(count(), 2_d);

    ASSERT_TRUE(books.edit(invoice, 2, 3));
    packInvoice();
    EXPECT_EQ(count(), 3_d) << "one parcel more, numbered on";
    EXPECT_EQ(parcels().back(), "4 3.33 0 " + invoice.text());
}

} // namespace
} // namespace tavelorn
