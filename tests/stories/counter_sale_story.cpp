// A cashier's day at the counter of a new firm: a sale of five kinds of goods, scanned by a reader on a
// serial line and typed, paid in cash with change given and printed; the reader unplugged, and the next sale,
// paid by card, entered by keyboard. Stock goes out first in, first out, and the books pass every consistency
// test.

#include "consistency/consistency.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uctype.h"
#include "platform/files/paths.h"
#include "support/bookkeeper.h"
#include "support/child_process.h"
#include "support/pdf_text.h"
#include "support/test_shell.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A bar-code reader on the far end of a pseudo-terminal pair: the program opens COM1 in its start folder,
/// and what the test writes here arrives there as a reader sends it.
class Reader {
public:
    Reader()
        : port_(startFolder() + "/COM1"), end_(startFolder() + "/ctecka"),
          socat_("/usr/bin/socat", {"pty,raw,echo=0,link=" + port_, "pty,raw,echo=0,link=" + end_}) {
        for (const QDeadlineTimer deadline(5000); !(QFile::exists(port_) && QFile::exists(end_));)
            if (deadline.hasExpired())
                throw std::runtime_error("socat made no pseudo-terminals");
        line_ = ::open(end_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        if (line_ < 0)
            throw std::runtime_error("the reader's end does not open");
    }
    ~Reader() { unplug(); }

    void send(const QByteArray& bytes) const {
        if (::write(line_, bytes.constData(), bytes.size()) != bytes.size())
            throw std::runtime_error("the reader's end takes nothing");
    }
    /// As a cable pulled out: the pair is gone.
    void unplug() {
        if (line_ >= 0)
            ::close(line_);
        line_ = -1;
        if (running_)
            socat_.kill();
        running_ = false;
    }

private:
    QString port_, end_;
    ChildProcess socat_;
    int line_ = -1;
    bool running_ = true;
};

/// Goods A1 to A5 at 100, 50, 20, 10 and 200 Kč without VAT of 21 %, bought in layers, at a counter unit
/// that opens on the keypad screen; a second unit of the direct sale takes cards.
class CounterSale : public testing::Test {
protected:
    CounterSale() {
        shell.logIn();
        reader.emplace();
        books.emplace(session().firm());
        const std::vector<std::pair<QString, Decimal>> goods{
            {"A1", 100_d}, {"A2", 50_d}, {"A3", 20_d}, {"A4", 10_d}, {"A5", 200_d}};
        for (const auto& [code, price] : goods) {
            books->addItem(code);
            books->addSalePrice(code, price);
        }
        books->write("FP", {{"A1", 1, 60}, {"A2", 10, 30}, {"A3", 10, 10}, {"A4", 10, 5}, {"A5", 10, 120}});
        books->write("FP", {{"A1", 10, 70}});
        // The counter sells to anyone; the unit names the customer of its documents.
        books->addPartner("ZAKAZNIK");
        books->changeUnit("PP", {{syjedn::wdno, 3}, {syjedn::prkod, "ZAKAZNIK"}});
        addCardUnit();
        shell.set("POCITADLO", true, {.module = "PP", .unit = "01"});
        // A cashier does not add goods to the list; an unknown code is only told.
        shell.set("RYCHLYKOD", false, {"PP"});
        shell.set("SERSNIMAC", true, {"SY"});
        shell.set("SERPORT", 1, {"SY"});
        session().gsklokace = "01";
    }

    /// Card payments reach the bank later; until then they stand on an account of their own.
    void addCardUnit() {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("PP", "01");
        Record card = units.record();
        units.insert(card.set({{syjedn::jednno, "02"},
                               {syjedn::nazev, "Platby kartou"},
                               {syjedn::ucetno, "261200"},
                               {syjedn::wdno, 2}}));
        Cursor accounts = books->unit("UC").open(uctype::table, "ucetno");
        accounts.seek("211100");
        Record account = accounts.record();
        accounts.insert(account.set(
            {{uctype::ucetno, "261200"}, {uctype::popis, "Platby kartou"}, {uctype::jednno, "02"}}));
    }

    /// Lets the program read what has come, until the condition holds.
    void until(const char* what, const std::function<bool()>& done) {
        for (const QDeadlineTimer deadline(5000); !done();) {
            if (deadline.hasExpired())
                FAIL() << what << " did not come";
            user.start([] {});
        }
    }
    /// The same for a message, which only the question may meet.
    void untilAsked(const QString& text) {
        for (const QDeadlineTimer deadline(5000); !user.isAsked(text);)
            if (deadline.hasExpired())
                FAIL() << text.toStdString() << " was not told";
    }

    /// The goods on the document, without the rounding line.
    std::size_t goods() {
        const QStringList codes = user.column("polozky", "Kód");
        return std::size_t(
            std::ranges::count_if(codes, [](const QString& code) { return code != u"ZAOKROUHLENI"; }));
    }

    std::vector<QStringList> lines() {
        std::vector<QStringList> shown(user.rows("polozky").size());
        for (const char* header : {"Kód", "Množství"}) {
            const QStringList column = user.column("polozky", header);
            for (std::size_t row = 0; row < shown.size(); ++row)
                shown[row] << column.value(int(row));
        }
        return shown;
    }

    void expectSoundBooks(const char* step) { EXPECT_THAT(checkBooks(session().firm()), IsEmpty()) << step; }

    std::optional<Reader> reader; // the program reads it until the shell has gone
    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(CounterSale, ScannedTypedPaidInCashAndByCard) {
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    user.click("cteni");
    EXPECT_EQ(user.text("cteni"), "Snímání aktivováno");
    user.click("polkod");

    // A code in three pieces is one code; two in one burst are two; noise is nothing.
    reader->send("A");
    reader->send("1");
    reader->send("\r");
    until("a code in pieces", [&] { return goods() == 1; });
    reader->send("A1\rA2\r");
    until("two codes at once", [&] { return goods() == 2; });
    reader->send(QByteArray("\x00\xff\x07\x1b", 4));
    reader->send("A3\r");
    until("a code after noise", [&] { return goods() == 3; });
    reader->send("A2\n");
    reader->send("ZZ9\r");
    untilAsked("Zboží s tímto kódem");
    user.click("OK");
    EXPECT_THAT(lines(), ElementsAre(ElementsAre("A1", "2,000"), ElementsAre("A2", "2,000"),
                                     ElementsAre("A3", "1,000"), ElementsAre("ZAOKROUHLENI", "1,000")));

    // Pulled out: the cashier is told once and goes on by keyboard, the quantity by the keypad.
    reader->unplug();
    untilAsked("Čtečka čárového kódu se odpojila");
    user.click("OK");
    EXPECT_EQ(user.text("cteni"), "Snímání zastaveno");
    user.type("polkod", "A4").press("ENTER");
    user.click("polmnoz").click("c").click("3").click("e");
    user.type("polkod", "A5").press("ENTER");
    EXPECT_THAT(lines(), ElementsAre(ElementsAre("A1", "2,000"), ElementsAre("A2", "2,000"),
                                     ElementsAre("A3", "1,000"), ElementsAre("A4", "3,000"),
                                     ElementsAre("A5", "1,000"), ElementsAre("ZAOKROUHLENI", "1,000")));
    // 2 × 100 + 2 × 50 + 20 + 3 × 10 + 200 = 550 without VAT, 665.50 with it, rounded to 666.
    EXPECT_EQ(user.text("doklcena"), "666,00");
    expectSoundBooks("before the save");

    user.click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").click("OK");
    user.sees("chybí adresa, IČO a DIČ vaší firmy").click("OK"); // a new firm has not filled them in
    const QString receipt = shell.path() + "/prodejka.pdf";
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(receipt);
    const QString printed = pdfText(receipt, true);
    EXPECT_TRUE(printed.contains("Prodejka – daňový doklad")) << printed.toStdString();
    EXPECT_TRUE(QRegularExpression("A4\\s+3,00 ks\\s+10,00").match(printed).hasMatch())
        << printed.toStdString();
    EXPECT_TRUE(QRegularExpression("Celkem k úhradě\\s+666,00").match(printed).hasMatch());
    user.type("prijato", "1000").press("ENTER");
    EXPECT_EQ(user.text("vratit"), "334,00");
    user.click("Skončit");

    // The cash: 666. The cost, first in first out: A1 60 + 70, A2 2 × 30, A3 10, A4 3 × 5, A5 120 = 335.
    EXPECT_EQ(books->balance("211100"), 666_d);
    EXPECT_EQ(books->stock("A1"), 9_d);
    EXPECT_THAT(books->layers("A1"), ElementsAre("9 / 630.00"));
    EXPECT_EQ(books->balance("504"), 335_d);
    // VAT: 21 % of the purchases, 60 + 300 + 100 + 50 + 1,200 + 700 = 2,410, is 506.10 to claim; of the sale
    // 115.50 is due.
    EXPECT_EQ(books->balance("343"), 390.60_d);
    expectSoundBooks("after the cash sale");

    // By card, at the counter window of the card unit, where no change is given.
    user.click("aktjedn").choose("02 Platby kartou");
    user.click("Prodej");
    user.type("polkod", "A3").press("ENTER").type("polmnoz", "4").press("TAB");
    user.type("polkod", "A5").press("ENTER");
    // 4 × 20 + 200 = 280 without VAT, 338.80 with it, rounded to 339.
    EXPECT_EQ(user.text("doklcena"), "339,00");
    user.click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").click("Zrušit");
    EXPECT_EQ(books->balance("211100"), 666_d) << "the cash has not moved";
    EXPECT_EQ(books->balance("261200"), 339_d);
    // The cost: A3 4 × 10 and A5 120 more.
    EXPECT_EQ(books->balance("504"), 495_d);
    EXPECT_EQ(books->stock("A3"), 5_d);
    expectSoundBooks("after the card sale");
}

} // namespace
} // namespace tavelorn
