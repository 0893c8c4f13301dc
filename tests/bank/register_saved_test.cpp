/*
 * Drives the export window of the payment orders as a user would and compares the bytes of the
 * saved file. Each test first inserts its orders straight into the table, then opens the register,
 * picks a file kind and code page, and saves into a temporary folder. One test covers delimited
 * text converted to a chosen page, the other fixed-length text after the choice of page is
 * cancelled.
 */
#include "core/context/shared_tables.h"
#include "core/writes/row_writes.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/output_code_pages.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The list of payment orders saved as a file of one of the standard kinds, from the window that the
/// export to the bank opens over the register's grid.
class RegisterSaved : public testing::Test {
protected:
    // Login has to come first, since the bookkeeper is built on the session's firm.
    RegisterSaved() {
        shell.logIn();
        books = std::make_unique<Bookkeeper>(session().firm());
        books->on(Date(2026, 4, 2));
    }

    // Inserts an order in crowns with the same amount in both fields. The accented text and dash
    // in `popis` make a wrong code page show in the bytes, and bank code 800 must come out padded
    // as "0800".
    void order(Decimal amount, const QString& symbol) {
        const Unit unit = books->unit("BP");
        Record header = openHeaders(unit).newRecord();
        header.set({{sypohb::mena, "Kč"},
                    {sypohb::vystdat, Date(2026, 4, 3)},
                    {sypohb::devcastka, amount},
                    {sypohb::castka, amount},
                    {sypohb::cucet2, 2000145399},
                    {sypohb::cucet3, 800},
                    {sypohb::vsymbol, symbol},
                    {sypohb::popis, "Nájem – Žďár"}});
        openHeaders(unit).insert(header, WriteContext(unit));
    }

    QString path(const QString& name) const { return storedPath(folder.path() + "/" + name); }

    TemporaryFolder folder;
    TestShell shell;
    User& user = shell.user;
    // A pointer, because it can be created only after the constructor has logged in; declared
    // after the shell, it is destroyed before it.
    std::unique_ptr<Bookkeeper> books;
};

TEST_F(RegisterSaved, TheColumnsOfTheRegisterGoIntoADelimitedTextInTheChosenCodePage) {
    order(1500, "11");
    // The zero amount makes this the cancelled order, so the file goes from 20260001 straight to
    // 20260003.
    order(0, "22");
    // 2575 with one decimal place is 257.5, expected in the file with two places as 257.50.
    order(Decimal::fromScaled(2575, 1), "33");
    const QString file = path("prikazy.txt");
    user.choose("Finance", "Bankovní příkazy").click("Export do banky");
    EXPECT_EQ(user.text("kodovani"), "1250");
    user.pick("exptyp", "Text s pevnou délkou (SDF)");
    // A fixed-length text has no separator to choose, so its field is hidden until the delimited
    // kind is picked.
    EXPECT_FALSE(user.isVisible("oddel"));
    user.pick("exptyp", "Text s oddělovačem").type("oddel", ";");
    user.click("koduj");
    EXPECT_EQ(user.title(), "Změna kódové stránky");
    user.pick("stranka", "852 – DOS, střední Evropa (Latin 2)").click("OK");
    EXPECT_EQ(user.text("kodovani"), "852");
    user.click("vyber").picksFile(file).click("Uložit");

    EXPECT_THAT(user.notice().toStdString(), testing::HasSubstr("prikazy.txt"));
    // The cancelled order stays out, as it does of the bank's file.
    EXPECT_EQ(readBytes(file), encodeIn(u"20260001;20260403;\"\";\"\";1500.00;\"Kč\";\"11\";\"2000145399\";"
                                        u"\"0800\";\"\";0.00;\"Nájem – Žďár\"\r\n"
                                        u"20260003;20260403;\"\";\"\";257.50;\"Kč\";\"33\";\"2000145399\";"
                                        u"\"0800\";\"\";0.00;\"Nájem – Žďár\"\r\n",
                                        852));
}

TEST_F(RegisterSaved, ACancelledChoiceOfTheCodePageWritesTheTextAsTheTablesHoldIt) {
    order(100, "11");
    const QString file = path("prikazy.txt");
    user.choose("Finance", "Bankovní příkazy")
        .click("Export do banky")
        .pick("exptyp", "Text s pevnou délkou (SDF)");
    // Escape leaves the page at 0, meaning no conversion, and not at the 1250 offered before.
    user.click("koduj").press("ESCAPE");
    EXPECT_EQ(user.text("kodovani"), "0");
    user.click("vyber").picksFile(file).click("Uložit");
    // A substring is enough here, as the test is about the encoding and not the column widths.
    EXPECT_THAT(readBytes(file).toStdString(),
                testing::HasSubstr(encodeIn(u"Nájem – Žďár", 1250).toStdString()));
}

} // namespace
} // namespace tavelorn
