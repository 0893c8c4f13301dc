#include "bank/xml_statement.h"
#include "documents/registers/document_import.h"
#include "documents/saving/item_kind.h"
#include "handles/sylusk.h"
#include "handles/sylusk.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "reader_run.h"
#include "statement_import_fixture.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

#include <QDir>

namespace tavelorn {
namespace {

using namespace bank::gpc;

class StatementImportCases : public StatementImportFixture {};

// The bank sends the statement of 1 April again with a line that it had left out: the check passes by its
// second way (the unit's last statement is of that day, and 850 less the recorded 1,250 plus the recorded 400
// is the opening 0), the three recorded lines are dropped and only the new one is saved, with the unit's
// defaults and the importing user.
TEST_F(StatementImportCases, AStatementSentAgainWithALineAddedSavesOnlyThatLine) {
    books->changeUnit("BA", {{syjedn::fob, "KBPRAHA"}, {syjedn::doprava, "KB"}});
    importFile(file(statement()));
    user.sees("Uloženo řádků výpisu: 3").click("OK");
    ASSERT_EQ(bankDocuments().size(), 3u);
    ASSERT_EQ(bankUnit()[syjedn::devstav], 850_d);

    const QByteArray added = crlf({line({.ownNumber = ownAccount,
                                         .transaction = "0000000000005",
                                         .cents = 10000,
                                         .code = '2',
                                         .symbol = "0000000555",
                                         .name = "OPOMENUTY"},
                                        false)});
    QByteArray again = statement(ownAccount, 135000, "000000", 0, 95000) + added;
    user.click("Import").picksFile(file(again, "znovu.gpc"));
    user.sees("Uloženo řádků výpisu: 1").click("OK");
    const std::vector<Record> saved = bankDocuments();
    ASSERT_EQ(saved.size(), 4u);
    const Record& last = saved[3];
    EXPECT_EQ(last[sypohb::doklno], "0000000000005");
    EXPECT_EQ(last[sypohb::vypno], 7_d);
    EXPECT_EQ(last[sypohb::devcastka], 100_d);
    EXPECT_TRUE(last[sypohb::ucstr]);
    EXPECT_EQ(last[sypohb::vsymbol], "555");
    EXPECT_EQ(last[sypohb::vystdat], Date(2026, 4, 1));
    EXPECT_EQ(last[sypohb::fob].trimmed(), "KBPRAHA");
    EXPECT_EQ(last[sypohb::doprava].trimmed(), "KB");
    EXPECT_EQ(last[sypohb::zadaval].trimmed(), session().gaktjmeno.trimmed());
    EXPECT_EQ(bankUnit()[syjedn::devstav], 950_d);
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date(2026, 4, 1));
}

// A line of another own account is told and skipped; the statement's other lines are saved.
TEST_F(StatementImportCases, ALineOfAnotherAccountIsToldAndTheOthersSaved) {
    const QByteArray stranger = crlf({line({.ownNumber = 999,
                                            .transaction = "0000000000008",
                                            .cents = 70000,
                                            .code = '2',
                                            .symbol = "0000000001",
                                            .name = "CIZI"},
                                           false)});
    const QByteArray bytes = statement();
    // Behind the header, before the statement's own lines.
    importFile(file(bytes.left(130) + stranger + bytes.mid(130)));
    user.sees("Uloženo řádků výpisu: 3, spárováno: 2, nespárováno: 1.").click("OK");
    const QStringList notices = user.notices();
    EXPECT_TRUE(std::ranges::any_of(notices, [](const QString& notice) {
        return notice.contains("jinému účtu");
    })) << notices.join(" | ").toStdString();
    const std::vector<Record> saved = bankDocuments();
    ASSERT_EQ(saved.size(), 3u);
    for (const Record& document : saved)
        EXPECT_NE(document[sypohb::doklno], "0000000000008");
    EXPECT_EQ(bankUnit()[syjedn::devstav], 850_d);
}

// baimpokb closes its statement with a row of 0: of a statement of three lines the frame saves three
// documents, each dated with its line, and the unit's last statement becomes the statement's date.
TEST_F(StatementImportCases, ARowOfNothingClosingTheStatementIsNeverSaved) {
    books->changeUnit("BA", {{syjedn::import, "BAIMPOKB"}});
    const auto paid = [](const QByteArray& transaction, qint64 cents, char code, const QByteArray& date) {
        return line({.ownNumber = ownAccount,
                     .transaction = transaction,
                     .cents = cents,
                     .code = code,
                     .symbol = "0000000000",
                     .name = "NEZNAMY",
                     .date = date},
                    true);
    };
    importFile(
        file(crlf({header({.number = ownAccount,
                           .previous = "000000",
                           .date = "030426",
                           .opening = 0,
                           .closing = 25000,
                           .debit = 5000,
                           .credit = 30000},
                          true),
                   paid("0000000000011", 10000, '2', "010426"), paid("0000000000012", 20000, '2', "020426"),
                   paid("0000000000013", 5000, '1', "030426")})));
    user.sees("Uloženo řádků výpisu: 3").click("OK");
    const std::vector<Record> saved = bankDocuments();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0][sypohb::vystdat], Date(2026, 4, 1));
    EXPECT_EQ(saved[1][sypohb::vystdat], Date(2026, 4, 2));
    EXPECT_EQ(saved[2][sypohb::vystdat], Date(2026, 4, 3));
    EXPECT_EQ(saved[2][sypohb::devcastka], 50_d);
    EXPECT_FALSE(saved[2][sypohb::ucstr]);
    for (const Record& document : saved)
        EXPECT_FALSE(document[sypohb::devcastka].isZero());
    EXPECT_EQ(bankUnit()[syjedn::devstav], 250_d);
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date(2026, 4, 3));
}

// The file dialog of the import starts in the user's own import folder, and the statement picked there is
// imported.
TEST_F(StatementImportCases, TheFileIsChosenFromTheUsersImportFolder) {
    const QString path = file(statement());
    Cursor users = openTable(sylusk::table);
    for (bool more = users.top(); more; more = users.next())
        users.update({{sylusk::pathimp, QDir::toNativeSeparators(folder.path() + "/")}});
    user.choose("Finance", "Banka").click("Import");
    EXPECT_EQ(QDir(user.fileDialogFolder()).canonicalPath(), QDir(folder.path()).canonicalPath());
    user.picksFile(path).sees("Uloženo řádků výpisu: 3").click("OK");
    EXPECT_EQ(bankDocuments().size(), 3u);
}

} // namespace
} // namespace tavelorn
