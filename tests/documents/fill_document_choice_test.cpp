#include "documents/filling/document_choice_window.h"
#include "documents/module.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct DocumentChoiceWindow : testing::Test {
    DocumentChoiceWindow() {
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

TEST_F(DocumentChoiceWindow, ATypedNumberOfTheSourceSeriesIsTakenOverAfterTheChoiceOfRows) {
    open("UCHB");
    EXPECT_EQ(user.title(), "Výběr dokladu");
    EXPECT_EQ(user.text("modul"), "OP");
    EXPECT_FALSE(user.isEnabled("modul")) << "preset from the source document";
    EXPECT_TRUE(user.isVisible("nevyfa"));
    EXPECT_FALSE(user.isVisible("lokace"));
    user.click("Vyber").sees("").click("OK");
    user.type("cislodokl", "7").click("Vyber");
    EXPECT_EQ(user.title(), "Výběr opravovaných položek");
    user.pickRow("polozky", 1).click("vyber").click("Pokračovat");
    EXPECT_EQ(codes(), QStringList{"A1"});
    EXPECT_EQ(invoice->totals.doklcena, 242_d);
}

TEST_F(DocumentChoiceWindow, AWrongNumberIsRefusedAndLeavingTakesNothing) {
    open("UCHB");
    user.type("cislodokl", "8").press("ENTER");
    EXPECT_EQ(user.focus(), "cislodokl");
    user.press("ESC").click("Skonči");
    EXPECT_TRUE(codes().isEmpty());
}

} // namespace
} // namespace tavelorn
