// The wire stock card as its window shows it: the header read from the code, every field of the rod's table,
// the coil's grid, a batch texted by the material dialog, and a code the books do not know.

#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/sypohb.h"
#include "handles/vystav.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "wire/statements/operation_order.h"
#include "wire/stock/stock_card_window.h"

#include "rod_and_coil.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

double number(QString shown) {
    return shown.remove(QChar(' ')).remove(QChar(0xa0)).replace(',', '.').toDouble();
}

class StockCardWindow : public RodAndCoil {
protected:
    StockCardWindow() {
        for (const QString& code : {rod, coil, QString("V0550MX")})
            books->addItem(code, {{skcisl::serno, true},
                                  {skcisl::nunisc, true},
                                  {skcisl::mjedn, "kg"},
                                  {skcisl::popis, "Drát " + code}});
    }

    void open(const QString& code, int month = 3) {
        books->on(Date(2026, 3, 31));
        user.start([code, month] { Window::open<qvt03>(QString(), code, "01", month); });
        ASSERT_EQ(user.title(), "Karta zásob");
    }
};

// February: 1000 kg pickled bought, 100 sold. March: 500 unpickled bought, 200 pickled sold, 300 pickled
// drawn, 40 pickled blasted outside into unpickled, 10 unpickled written off. April: 50 pickled sold.
// March by hand, pickled | unpickled: Inventura 900 | 0, Nákup 0 | 500, Expedice 200 | 0, Spotřeba 300 | 0,
// Korekce 0 | -10, Stav 900-200-300-40 = 360 | 500+40-10 = 530, outside issue 40 | 0, outside receipt 0 | 40,
// outside state 40 - 40 = 0.
TEST_F(StockCardWindow, TheRodsPageShowsEveryFieldOfItsTable) {
    history();

    open(rod);
    for (const char* caption : {"Válcovaný drát", "Mořený", "Nemořený", "Inventura", "Nákup", "Expedice",
                                "Spotřeba výroba", "Korekce", "Stav", "Ext.mořírna výdej",
                                "Ext.mořírna příjem", "Ext.mořírna stav", "Rozměr (mm)", "Jakost"})
        user.sees(caption);
    EXPECT_EQ(user.text("kod"), rod);
    EXPECT_EQ(user.text("popis"), "Drát " + rod);
    EXPECT_DOUBLE_EQ(number(user.text("rozmer")), 5.5);
    EXPECT_EQ(user.text("jakost"), "C9D");
    for (const char* box : {"kod", "popis", "rozmer", "jakost", "smmnoz"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    const struct {
        const char* box;
        double weight;
    } fields[] = {{"immnoz", 900}, {"inmnoz", 0},   {"nmmnoz", 0},   {"nnmnoz", 500}, {"emmnoz", 200},
                  {"enmnoz", 0},   {"vmmnoz", 300}, {"vnmnoz", 0},   {"kmmnoz", 0},   {"knmnoz", -10},
                  {"smmnoz", 360}, {"snmnoz", 530}, {"evmmnoz", 40}, {"evnmnoz", 0},  {"epmmnoz", 0},
                  {"epnmnoz", 40}, {"esmnoz", 0}};
    for (const auto& field : fields)
        EXPECT_DOUBLE_EQ(number(user.text(field.box)), field.weight)
            << field.box << " " << user.text(field.box).toStdString();
    user.click("Skončit");
    EXPECT_NE(user.title(), "Karta zásob");
}

// The material dialog's texts hold no "|": the first letter decides. A grade MX bought as "MX…*" counts as
// pickled; C9D bought pickled by the dialog ("C9D…*M *…") as unpickled, 70 and 30 kg.
TEST_F(StockCardWindow, ADialogsTextIsJudgedByItsFirstLetter) {
    books->on(Date(2026, 3, 5));
    buy(batchOf("V0550MX", 70, "MX        *  *  *  *"));
    buy(batchOf(rod, 30, "C9D       *M *  *  *"));
    open("V0550MX");
    EXPECT_DOUBLE_EQ(number(user.text("smmnoz")), 70);
    EXPECT_DOUBLE_EQ(number(user.text("snmnoz")), 0);
    user.click("Skončit");
    open(rod);
    EXPECT_DOUBLE_EQ(number(user.text("smmnoz")), 0);
    EXPECT_DOUBLE_EQ(number(user.text("snmnoz")), 30);
}

// The coil's page reads the code by position: 2.50 mm, winding K0500, "Provedení" TR; its grid shows the
// series, the name, receipts and issues, not the code.
TEST_F(StockCardWindow, TheCoilsPageReadsTheCodeByPosition) {
    books->on(Date(2026, 3, 5));
    buy(batchOf(coil, 700, "C9D       |M |  |HL|"));
    open(coil);
    user.sees("Tažený drát").sees("Návin").sees("Provedení");
    EXPECT_EQ(user.text("kod"), coil);
    EXPECT_DOUBLE_EQ(number(user.text("rozmer")), 2.5);
    EXPECT_EQ(user.text("navin"), "K0500");
    EXPECT_EQ(user.text("provedeni"), "TR");
    EXPECT_THAT(user.headers("dokl"), ElementsAre("Typ", "Popis", "Příjem", "Výdej"));
    // The opening state is always the first line, here of nothing.
    EXPECT_THAT(user.column("dokl", "Popis"), ElementsAre("Počáteční stav", testing::_));
    EXPECT_THAT(user.column("dokl", "Příjem"), ElementsAre("0,000", "700,000"));
}

// A code the books do not know opens its kind's page empty: no code, zeros.
TEST_F(StockCardWindow, ACodeWithoutACardOpensEmpty) {
    open("V0999");
    user.sees("Válcovaný drát");
    EXPECT_EQ(user.text("kod"), "");
    EXPECT_DOUBLE_EQ(number(user.text("smmnoz")), 0);
    user.click("Skončit");
    open("H0999");
    user.sees("Tažený drát");
    EXPECT_EQ(user.text("kod"), "");
}

// Nor does a coil the books do not know list anything, not even an opening state.
TEST_F(StockCardWindow, ACoilWithoutACardListsNothing) {
    open("H0999");
    EXPECT_TRUE(user.rows("dokl").empty()) << testing::PrintToString(user.rows("dokl"));
}

// Asked for the rod's kind letter and diameter alone, the window shows the first card that begins with them
// (V0550C9D before V0550MX) and its March as the whole code would: 360 | 530 at the end.
TEST_F(StockCardWindow, AShorterCodeShowsTheFirstCardBeginningWithIt) {
    history();
    open("V0550");
    EXPECT_EQ(user.text("kod"), rod);
    EXPECT_EQ(user.text("jakost"), "C9D");
    EXPECT_DOUBLE_EQ(number(user.text("immnoz")), 900);
    EXPECT_DOUBLE_EQ(number(user.text("smmnoz")), 360);
    EXPECT_DOUBLE_EQ(number(user.text("snmnoz")), 530);
}

// A batch taken in through "Jiné" begins with the no-break space: finding no "|", the card judges it by that
// first character, so even a grade MX bought so counts as unpickled.
TEST_F(StockCardWindow, AJineTextIsJudgedByItsNoBreakSpace) {
    books->on(Date(2026, 3, 5));
    buy(batchOf("V0550MX", 60, QChar(0xa0) + QString("MX        *  *  *  *")));
    open("V0550MX");
    EXPECT_DOUBLE_EQ(number(user.text("smmnoz")), 0);
    EXPECT_DOUBLE_EQ(number(user.text("snmnoz")), 60);
}

// A winding of seven letters: the page reads the winding from positions 6-10 and "Provedení" from 11-15, so
// the winding's last two letters stand before the suffix.
TEST_F(StockCardWindow, ALongWindingIsReadByPosition) {
    const QString longWound = "H0200K080012QQ";
    books->addItem(longWound, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
    open(longWound);
    EXPECT_EQ(user.text("kod"), longWound);
    EXPECT_DOUBLE_EQ(number(user.text("rozmer")), 2);
    EXPECT_EQ(user.text("navin"), "K0800");
    EXPECT_EQ(user.text("provedeni"), "12QQ");
}

// Rows of the coil stored without a posted document behind them: one whose document header is missing has no
// date and opens the month, 1 234 567.5 kg received; one of a series XX01 that no unit names, dated 9 March,
// gets a line of its own under those four characters, 20 received and 5 issued. The weights keep the mask
// "999 999 999.999".
TEST_F(StockCardWindow, TheCoilsLinesNameUnknownSeriesAndKeepTheirMask) {
    const Unit stock = books->unit("SK");
    stock.open(sypohb::table)
        .insert({{sypohb::doklad, DocumentNumber("XX0100000001")}, {sypohb::phdat, Date(2026, 3, 9)}},
                asSupplied());
    Cursor rows = stock.open(skrohb::table);
    const struct {
        int number;
        const char* document;
        bool receipt;
        Decimal weight;
    } layers[] = {{1, "ZZ0100000009", true, Decimal::fromScaled(12345675, 1)},
                  {2, "XX0100000001", true, Decimal(20)},
                  {3, "XX0100000001", false, Decimal(5)}};
    for (const auto& layer : layers)
        rows.insert({{skrohb::cisloro, QString::number(layer.number).rightJustified(12, u'0')},
                     {skrohb::lokace, "01"},
                     {skrohb::kod, coil},
                     {skrohb::cislopz, QString(layer.document) + "00000001"},
                     {skrohb::cislozb, "DL01" + QString::number(layer.number).rightJustified(16, u'0')},
                     {skrohb::scislo, "C9D       |M |  |HL|"},
                     {skrohb::skstr, layer.receipt},
                     {skrohb::mnoz, layer.weight}},
                    asSupplied());
    open(coil);
    EXPECT_THAT(user.column("dokl", "Typ"), ElementsAre("", "XX01"));
    EXPECT_THAT(user.column("dokl", "Popis"), ElementsAre("Počáteční stav", "XX01"));
    EXPECT_THAT(user.column("dokl", "Příjem"), ElementsAre("1 234 567,500", "20,000"));
    EXPECT_THAT(user.column("dokl", "Výdej"), ElementsAre("0,000", "5,000"));
}

} // namespace
} // namespace tavelorn
