// The choice of a document to take items from, at its edges: the partner code's case and width, the rights
// that free or empty the preset fields, and a source deleted by another login after its number was typed.

#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/filling/document_choice_window.h"
#include "documents/framework/basedoklad.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct DocumentChoiceEdges : testing::Test {
    DocumentChoiceEdges() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.changeUnit("FV", {{syjedn::bezdod, true}, {syjedn::povol, 0}});
        order = books.write("OP", {{"A1", 2, 100}, {"A2", 1, 100}});
        Cursor headers = openHeaders(books.unitOf(order));
        headers.seek(order);
        headers.update({{sypohb::cislodokl, 7}});
        invoice.emplace(books.unit("FV"));
        invoice->header().set({{sypohb::prkod, "ALFA"},
                               {sypohb::prno, invoice->unit().partnerUnit()},
                               {sypohb::odoklad, order}});
        invoice->newCopies();
    }

    void open(const QString& type, bool blocked = true) {
        user.start([=, this] {
            Window::create<impdokl>("doklcislo",
                                    DocumentChoiceCall{.type = type, .target = &*invoice, .blocked = blocked})
                ->showModal();
        });
    }

    /// The choice that a delivery register opens for the number of an order to deliver; `chosen` gets its
    /// answer.
    void chooseForDeliveryRegister(Value& chosen) {
        user.start([&chosen] {
            const auto window =
                Window::from(registry().create("impdokl", {"doklcislo", "ZBHB", "", "", true, false}));
            chosen = window->showModal();
            window->close();
        });
    }

    QStringList codes() {
        QStringList codes;
        for (const Record& row : invoice->items().clone().all())
            codes << row[skuchb::kod];
        return codes;
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    std::optional<EditedDocument> invoice;
    User user;
};

TEST_F(DocumentChoiceEdges, ThePartnerCodeIsTenCapitals) {
    open("UCHB", false);
    user.type("prkod", "alfa");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    expectBoxesTakeTheirWidths(user, {{"prkod", 10, "abcdefghij", "ABCDEFGHIJ"}});
    user.click("Skonči");
}

// Blocked, the series preset from the source is fixed and the partner preset from the invoice; FAKJINE leaves
// them open, NEPLNPRKOD presets no partner.
TEST_F(DocumentChoiceEdges, TheRightsFreeOrEmptyThePresetFields) {
    const struct {
        const char* right;
        bool free;
        const char* partner;
    } cases[] = {{"", false, "ALFA"}, {"FAKJINE", true, "ALFA"}, {"NEPLNPRKOD", false, ""}};
    makeCurrent(books.unit("FV")); // as while the invoice's window is worked
    for (const auto& [right, free, partner] : cases) {
        for (const char* each : {"FAKJINE", "NEPLNPRKOD"})
            firm.set(each, QString(right) == each, {"FV"});
        open("UCHB");
        EXPECT_EQ(user.text("modul"), "OP") << right;
        EXPECT_EQ(user.isEnabled("modul"), free) << right;
        EXPECT_EQ(user.isEnabled("jednno"), free) << right;
        EXPECT_EQ(user.text("prkod"), partner) << right;
        EXPECT_EQ(user.text("vyber").remove(u'&'), "Vyber");
        EXPECT_EQ(user.text("konec").remove(u'&'), "Skonči");
        user.click("Skonči");
    }
}

// The number typed, the order deleted by another login before "Vyber": it yields no rows, the user is told so
// and the invoice takes nothing.
TEST_F(DocumentChoiceEdges, ASourceDeletedMeanwhileYieldsNoRows) {
    open("UCHB");
    user.type("cislodokl", "7").press("TAB");
    {
        Cursor items = books.unit("OP").open(skpzhb::table, "cislopz");
        while (items.seek(order.itemKey(1)) || items.seek(order.itemKey(2)))
            items.remove(WriteContext(books.unit("OP")));
        Cursor headers = openHeaders(books.unitOf(order));
        ASSERT_TRUE(headers.seek(order));
        headers.remove(WriteContext(books.unit("OP")));
    }
    user.click("Vyber").sees(messageText("POLOZKY", 62)).click("OK");
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_EQ(invoice->totals.doklcena, 0_d);
}

} // namespace
} // namespace tavelorn
