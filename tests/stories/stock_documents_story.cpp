// The stock documents of a new firm, worked by keyboard alone: goods moved between two locations in two
// parts, an internal issue and an internal receipt posted on their accounts, and a set assembled from three
// components. After each step every consistency test is silent, and at the end re-posting the stock changes
// nothing.

#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "handles/skpzhb.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "ledger/stock/stock_reposting.h"
#include "support/bookkeeper.h"
#include "support/stock_reposting.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The administrator of a new firm with goods bought into location 01; the hands never leave the keyboard.
class StockDocumentsStory : public testing::Test {
protected:
    StockDocumentsStory() {
        shell.logIn();
        books.emplace(session().firm());
        for (const char* code : {"A1", "K1", "K2", "K3", "S1"})
            books->addItem(code);
        books->addLocation("02");
    }

    void menu(const QString& pad, const QString& entry) {
        user.press("ALT+" + pad);
        user.press(entry);
    }

    void reach(const QString& field) { user.tabTo(field); }

    void fill(const QString& field, const QString& text) { user.retype(field, text); }

    void alt(const QString& caption) { user.pressAccessKey(caption); }

    /// Saves the document in front and leaves its printing.
    void save() {
        alt("Uložit");
        user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    }

    /// One item of the open document: its code and quantity, and a price where the window asks for one.
    void item(const QString& code, const QString& quantity, const QString& priceField = {},
              const QString& price = {}) {
        fill("kod", code);
        fill("mnoz", quantity);
        if (!priceField.isEmpty())
            fill(priceField, price);
        user.press("TAB");
        alt("Ulož");
    }

    void expectSoundBooks(const char* step) { EXPECT_THAT(checkBooks(session().firm()), IsEmpty()) << step; }

    DocumentNumber last(const QString& series) {
        Cursor headers = openHeaders(books->unit(series.left(2)));
        headers.seekLast(Prefix{series});
        return headers[sypohb::doklad];
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand (Kč, no VAT on stock moves):
//   A1 bought 4 × 100 and 6 × 130 into 01: layers 400 and 780, 132 = 1,180.
//   Transfer of 5 to 02: 4 × 100 + 1 × 130 = 530 arrives, 01 keeps 5 × 130 = 650.
//   The same row raised to 8: the second part, 3 × 130 = 390, arrives; 01 keeps 2 × 130 = 260.
//   Each part leaves 01 and arrives in 02 at the same value, so 132 stays 1,180 and the transit account 395
//   is 0 after each part. Internal issue of 1 A1 from 01 at 130: its FIFO cost, 130, goes from 132 to the
//   issue's account. Internal receipt of 2 K1 at 30 each = 60, 2 K2 at 20 = 40 and 2 K3 at 10 = 20 into 01:
//   132 + 120. Assembly of one S1 from one K1, one K2 and one K3: consumed 30 + 20 + 10 = 60, so S1 comes in
//   at 60 and 132 does not move: 1,180 − 130 + 120 = 1,170.
TEST_F(StockDocumentsStory, MovedInTwoPartsIssuedReceivedAndAssembled) {
    books->write("FP", {{"A1", 4, 100}, {"A1", 6, 130}});
    EXPECT_EQ(books->balance("132"), 1180_d);
    expectSoundBooks("after the purchase");

    // The transfer of five pieces from 01 to 02
    menu("L", "p");
    alt("Nový doklad");
    EXPECT_EQ(user.text("zlokace"), "01");
    reach("dolokace");
    user.picture(inRunFolder("sd_sp1.png"));
    user.type("02");
    user.press("TAB");
    user.picture(inRunFolder("sd_sp2.png"));
    alt("Vlož");
    EXPECT_EQ(user.title(), "Detail položky skladového přesunu");
    item("A1", "5");
    alt("Skončit");
    save();
    const DocumentNumber transfer = last("SP01");
    EXPECT_THAT(books->layers("A1", "02"), ElementsAre("5 / 530.00"));
    EXPECT_THAT(books->layers("A1"), ElementsAre("5 / 650.00"));
    EXPECT_EQ(books->balance("395"), 0_d);
    expectSoundBooks("after the first part");

    // The second part: the same row raised to eight
    alt("Detail");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"A1"}) << "the receipt twin is never listed";
    user.press("CTRL+S"); // "Opravit", whose letter "Odkazy" has taken
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"A1"});
    alt("Edituj");
    fill("mnoz", "8");
    user.press("TAB");
    alt("Ulož");
    alt("Uložit");
    EXPECT_THAT(books->layers("A1", "02"), ElementsAre("5 / 530.00", "3 / 390.00"));
    EXPECT_THAT(books->layers("A1"), ElementsAre("2 / 260.00"));
    EXPECT_EQ(books->request(transfer)[skpzhb::dodano], 8_d);
    EXPECT_EQ(books->balance("132"), 1180_d);
    EXPECT_EQ(books->balance("395"), 0_d);
    expectSoundBooks("after the second part");
    user.press("ESC");

    // An internal issue of one piece of A1 for the partner ALFA, at its unit price
    menu("L", "i");
    alt("Výdej");
    EXPECT_EQ(user.title(), "Výdejový interní doklad : ID01");
    fill("prkod", "ALFA");
    alt("Vlož");
    EXPECT_EQ(user.title(), "Detail položky interního dokladu");
    item("A1", "1", "djcena", "130");
    alt("Skončit");
    save();
    EXPECT_THAT(books->layers("A1"), ElementsAre("1 / 130.00"));
    EXPECT_EQ(books->balance("132"), 1050_d);
    EXPECT_THAT(books->postings(last("ID01")),
                ElementsAre("C Cr 139 130.00 {" + last("ID01").text() + "}", "C Dr 549 130.00"));
    EXPECT_EQ(books->balance("549"), 130_d);
    EXPECT_EQ(books->balance("139"), 0_d) << "its delivery note has issued the piece";
    expectSoundBooks("after the internal issue");

    // An internal receipt of the three components, each valued by its total price
    alt("Příjem");
    fill("prkod", "ALFA");
    alt("Vlož");
    item("K1", "2", "dcena", "60");
    item("K2", "2", "dcena", "40");
    item("K3", "2", "dcena", "20");
    alt("Skončit");
    save();
    EXPECT_EQ(books->balance("132"), 1170_d);
    EXPECT_THAT(books->layers("K1"), ElementsAre("2 / 60.00"));
    EXPECT_THAT(books->postings(last("ID01")),
                ElementsAre("C Cr 648 120.00", "C Dr 111 120.00 {" + last("ID01").text() + "}"));
    EXPECT_EQ(books->balance("648"), -120_d);
    EXPECT_EQ(books->balance("111"), 0_d) << "its delivery note has received the goods";
    expectSoundBooks("after the internal receipt");
    user.press("ESC");

    // The assembly of one S1 from one of each component
    menu("L", "m");
    alt("Montáž");
    EXPECT_EQ(user.title(), "Montáž : JM01");
    fill("kodsest", "S1");
    user.press("TAB");
    EXPECT_EQ(user.text("kssest"), "1,000");
    alt("Vlož");
    EXPECT_EQ(user.title(), "Detail položky jednoduché montáže");
    item("K1", "1");
    item("K2", "1");
    item("K3", "1");
    alt("Skončit");
    EXPECT_EQ(user.column("polozky", "Kód"), (QStringList{"K1", "K2", "K3"})) << "the head row is not listed";
    save();
    EXPECT_THAT(books->layers("S1"), ElementsAre("1 / 60.00")) << "the sum of what was consumed";
    EXPECT_THAT(books->layers("K1"), ElementsAre("1 / 30.00"));
    EXPECT_EQ(books->balance("132"), 1170_d);
    expectSoundBooks("after the assembly");
    user.press("ESC");

    // Re-posting the stock, the administrator alone in the firm, finds what the documents posted.
    const Decimal stock = books->balance("132"), all = books->balance("");
    const QStringList layers = books->layers("A1", "02");
    EXPECT_TRUE(repostStockAlone(user));
    EXPECT_EQ(books->balance("132"), stock);
    EXPECT_EQ(books->balance(""), all);
    EXPECT_EQ(books->layers("A1", "02"), layers);
    expectSoundBooks("after re-posting the stock");
}

} // namespace
} // namespace tavelorn
