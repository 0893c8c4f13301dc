// The vending-machine statement as a document of the internal-document register: the boxes it has and lacks,
// what the chosen machine leaves in its header, and the statement number that a stored one shows.

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "documents/framework/document_windows.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The coffee maker A2 at the customer ALFA, made by Jura and sold by Kavárník.
class StatementDocument : public testing::Test {
protected:
    StatementDocument() {
        shell.addExtension("AUTOMATY");
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        Record machine = session().firm().open("SZCISL01").newRecord();
        machine.set({{szcisl::vcislo, QString("A2")},
                     {szcisl::kod, QString("KAVOVAR")},
                     {szcisl::popis, QString("Kávovar")},
                     {szcisl::vyrobil, QString("Jura")},
                     {szcisl::doklno, QString("KS-17")},
                     {szcisl::prodal, QString("Kavárník")},
                     {szcisl::prno, QString("01")},
                     {szcisl::prkod, QString("ALFA")}});
        session().firm().open("SZCISL01").insert(machine);
    }

    void newStatement() {
        user.choose("Sklad", "Interní doklady").click("Změna aktuální jednotky").choose("02 Výkazy automatů");
        user.click("Výdej");
    }

    void answerAll() {
        while (user.isAsked(""))
            user.press("ESC");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(StatementDocument, HasItsFiguresAndNoneOfTheInternalDocumentsAddressOrDates) {
    newStatement();
    for (const char* field : {"ulice", "mesto", "doklno", "spldat", "phdat", "doprava", "prno", "kodp"})
        EXPECT_FALSE(user.isVisible(field)) << field;
    expectBoxesTakeTheirWidths(user, {{"popis", 200, QString(200, 'k')}});
    // A figure one digit over its width is refused and keeps the user in it; one of its width is taken.
    for (const auto& [field, typed, kept] :
         {std::tuple{"vypno", "12345678901", "1234567890"}, std::tuple{"porident", "123456789", "12345678"},
          std::tuple{"lident", "123456789", "12345678"}}) {
        SCOPED_TRACE(field);
        user.retype(field, typed).press("TAB");
        answerAll();
        EXPECT_EQ(user.focus(), field) << "a figure over its width is let through";
        user.retype(field, kept).press("TAB");
        answerAll();
        EXPECT_NE(user.focus(), field);
        EXPECT_EQ(user.text(field).remove(' ').remove(QChar(0xa0)), kept);
    }
}

// The machine chosen fills the customer and, unseen, the machine's code, description, maker, document
// number and seller; the figures typed are stored as typed.
TEST_F(StatementDocument, TheChosenMachineIsKeptInTheSavedHeader) {
    newStatement();
    user.retype("vcislo", "A2").press("TAB");
    EXPECT_EQ(user.text("prkod").trimmed(), "ALFA");
    user.retype("vypno", "4711").press("TAB");
    user.retype("porident", "12").press("TAB");
    user.retype("lident", "3").press("TAB");
    user.click("Uložit");
    answerAll();
    Cursor headers = openHeaders(books->unit("ID"));
    ASSERT_TRUE(headers.seekLast(Prefix{QString("ID02")}));
    const Record header = headers.record();
    EXPECT_EQ(QString(header[sypohb::vcislo]).trimmed(), "A2");
    EXPECT_EQ(QString(header[sypohb::kodsest]).trimmed(), "KAVOVAR");
    EXPECT_EQ(QString(header[sypohb::popsest]).trimmed(), "Kávovar");
    EXPECT_EQ(QString(header[sypohb::donazev]).trimmed(), "Jura");
    EXPECT_EQ(QString(header[sypohb::doklno]).trimmed(), "KS-17");
    EXPECT_EQ(QString(header[sypohb::znazev]).trimmed(), "Kavárník");
    EXPECT_EQ(header[sypohb::vypno], Decimal(4711));
    EXPECT_EQ(header[sypohb::porident], Decimal(12));
    EXPECT_EQ(header[sypohb::lident], 3);
}

// The statement number shown is the route statement's own: a machine's line is numbered "ID01" and eight
// digits, the statement times 1000 and the line's sequence, so the line "ID0112345007" is line 7 of statement
// 12345.
TEST_F(StatementDocument, AStoredStatementShowsItsNumberFromItsExternalNumber) {
    newStatement();
    user.retype("vcislo", "A2").press("TAB");
    user.click("Uložit");
    answerAll();
    Cursor headers = openHeaders(books->unit("ID"));
    ASSERT_TRUE(headers.seekLast(Prefix{QString("ID02")}));
    const DocumentNumber statement = headers.record()[sypohb::doklad];
    books->changeHeader(statement, {{sypohb::exdoklad, DocumentNumber(QString("ID0112345007"))}});
    user.closeWindow();
    answerAll();
    user.start([statement] { openDocument(statement); });
    EXPECT_EQ(user.text("cislovykazu"), "12345");
}

} // namespace
} // namespace tavelorn
