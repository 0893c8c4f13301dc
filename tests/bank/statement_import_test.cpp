#include "bank/gpc_records.h"
#include "core/context/shared_tables.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "reader_run.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace bank::gpc;

constexpr qint64 ownAccount = 2001234567; // BA01's, 0-2001234567/2010

/// An accountant who imports the bank's statements into BA01, where an issued invoice of 1,000 and a
/// received one of 400 are open.
class StatementImport : public testing::Test {
protected:
    StatementImport() {
        shell.logIn();
        books = std::make_unique<Bookkeeper>(session().firm());
        books->on(Date(2026, 4, 2));
        // As the administrator enters it on the unit's page of bank details.
        books->changeUnit("BA", {{syjedn::ucet2, Decimal(ownAccount)}, {syjedn::ucet3, 2010}});
        books->addWork("W", {{skcisl::dphprod, "N0"}, {skcisl::dphnak, "N0"}});
        sale = books->write("FV", {{"W", 1, 1000}}, {.fields = {{sypohb::vsymbol, "20260001"}}});
        purchase = books->write("FP", {{"W", 1, 400}}, {.fields = {{sypohb::vsymbol, "7788"}}});
    }

    /// The statement of 1 April: 1,000 for the issued invoice, 400 for the received one, 250 from
    /// somebody unknown.
    QByteArray statement(qint64 account = ownAccount, qint64 creditCents = 125000,
                         const QByteArray& previous = "000000", qint64 openingCents = 0) const {
        return crlf({header({.number = account,
                             .previous = previous,
                             .date = "010426",
                             .opening = openingCents,
                             .closing = openingCents + 85000,
                             .debit = 40000,
                             .credit = creditCents},
                            false),
                     line({.ownNumber = account,
                           .transaction = "0000000000001",
                           .cents = 100000,
                           .code = '2',
                           .symbol = "0020260001",
                           .constant = "0000201000",
                           .name = "ALFA"},
                          false),
                     line({.ownNumber = account,
                           .transaction = "0000000000002",
                           .cents = 40000,
                           .code = '1',
                           .symbol = "0000007788",
                           .name = "DODAVATEL"},
                          false),
                     line({.ownNumber = account,
                           .transaction = "0000000000003",
                           .cents = 25000,
                           .code = '2',
                           .symbol = "0000000000",
                           .name = "NEZNAMY"},
                          false)});
    }

    /// The statement of 2 April, after that of 1 April: 100 from somebody unknown.
    QByteArray nextStatement(const QByteArray& previous, qint64 openingCents) const {
        return crlf({header({.number = ownAccount,
                             .previous = previous,
                             .date = "020426",
                             .opening = openingCents,
                             .closing = openingCents + 10000,
                             .debit = 0,
                             .credit = 10000,
                             .statement = 8},
                            false),
                     line({.ownNumber = ownAccount,
                           .transaction = "0000000000004",
                           .cents = 10000,
                           .code = '2',
                           .symbol = "0000000000",
                           .name = "NEZNAMY"},
                          false)});
    }

    QString file(const QByteArray& bytes, const QString& name = "vypis.gpc") {
        const QString path = folder.path() + "/" + name;
        writeBytes(path, bytes);
        return path;
    }

    User& importFile(const QString& path) {
        return user.choose("Finance", "Banka").click("Import").picksFile(path);
    }

    std::vector<Record> bankDocuments() const {
        std::vector<Record> found;
        for (const Record& header : openHeaders(books->unit("BA")).startingWith(Prefix{"BA01"}))
            found.push_back(header);
        return found;
    }

    Record bankUnit() const {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("BA", "01");
        return units.record();
    }

    TemporaryFolder folder;
    TestShell shell;
    User& user = shell.user;
    std::unique_ptr<Bookkeeper> books;
    DocumentNumber sale, purchase;
};

TEST_F(StatementImport, LinesAreSavedPairedAndPosted) {
    const QString path = file(statement());
    importFile(path);
    user.sees("Uloženo řádků výpisu: 3, spárováno: 2, nespárováno: 1.").click("OK");
    const std::vector<Record> saved = bankDocuments();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0][sypohb::devcastka], 1000_d);
    EXPECT_TRUE(saved[0][sypohb::ucstr]);
    EXPECT_EQ(saved[0][sypohb::cucet3], 2010_d) << "the counter-account's bank code, positions 5-8";
    EXPECT_EQ(saved[1][sypohb::devcastka], 400_d);
    EXPECT_FALSE(saved[1][sypohb::ucstr]);
    for (const Record& document : saved) {
        EXPECT_EQ(document[sypohb::vystdat], Date(2026, 4, 1));
        EXPECT_TRUE(document[sypohb::ajmeno].isEmpty()) << "an imported document is left unlocked";
    }

    EXPECT_EQ(books->openRest(sale), 0_d);
    EXPECT_EQ(books->openRest(purchase), 0_d);
    EXPECT_THAT(books->postings(saved[0][sypohb::doklad]),
                testing::UnorderedElementsAre("A Dr 221 1000.00", "Z Cr 311 1000.00 {" + sale.text() + "}"));
    EXPECT_THAT(
        books->postings(saved[1][sypohb::doklad]),
        testing::UnorderedElementsAre("A Cr 221 400.00", "Z Dr 321 400.00 {" + purchase.text() + "}"));
    EXPECT_THAT(books->postings(saved[2][sypohb::doklad]), testing::ElementsAre("A Dr 221 250.00"));
    EXPECT_EQ(books->balance("221"), 1000_d - 400_d + 250_d);
    EXPECT_EQ(books->balance("311"), 0_d);
    EXPECT_EQ(books->balance("321"), 0_d);
    EXPECT_EQ(bankUnit()[syjedn::devstav], 850_d);
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date(2026, 4, 1));
    EXPECT_EQ(readBytes(path), statement()) << "the bank's file is only read";
    EXPECT_EQ(user.column("doklady", "Hrazený doklad"), QStringList({sale.text(), purchase.text(), ""}));

    // The same file again: every line is known, so nothing is saved twice.
    user.click("Import").picksFile(path);
    user.sees("už byly importovány").click("OK").sees("prohlédnout").click("OK");
    EXPECT_EQ(user.title(), "Bankovní výpis č. 7 ze dne 01.04.2026");
    EXPECT_EQ(user.column("radky", "Stav"), QStringList(3, "Importováno"));
    user.closeWindow();
    EXPECT_EQ(bankDocuments().size(), 3u);
    EXPECT_EQ(books->openRest(sale), 0_d);
    EXPECT_EQ(bankUnit()[syjedn::devstav], 850_d);
}

TEST_F(StatementImport, TheFirstStatementStartsANewUnitFromItsPreviousDateAndOpeningBalance) {
    // The account had 5,000 before the firm's first statement, which follows on one of 31 March.
    importFile(file(statement(ownAccount, 125000, "310326", 500000)));
    user.sees("Uloženo řádků výpisu: 3, spárováno: 2, nespárováno: 1. Počáteční zůstatek účtu 5 000,00")
        .click("OK");
    const std::vector<Record> saved = bankDocuments();
    ASSERT_EQ(saved.size(), 4u);
    const Record& opening = saved[0];
    EXPECT_EQ(opening[sypohb::nazev], "Počáteční zůstatek účtu");
    EXPECT_EQ(opening[sypohb::vystdat], Date(2026, 4, 1));
    EXPECT_THAT(books->postings(opening[sypohb::doklad]), testing::ElementsAre("A Dr 221 5000.00"))
        << "its counter side is the accountant's opening entry";
    EXPECT_EQ(books->openRest(sale), 0_d);
    EXPECT_EQ(bankUnit()[syjedn::devstav], 5850_d);
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date(2026, 4, 1));
    EXPECT_EQ(user.column("doklady", "Hrazený doklad"), QStringList({"", sale.text(), purchase.text(), ""}));

    // The unit has started: the next statement follows on it as the bank says, and another is refused.
    user.click("Import").picksFile(file(nextStatement("010426", 585000), "druhy.gpc"));
    user.sees("Uloženo řádků výpisu: 1, spárováno: 0, nespárováno: 1.").click("OK");
    EXPECT_EQ(bankUnit()[syjedn::devstav], 5950_d);
    user.click("Import").picksFile(file(statement(ownAccount, 125000, "300326", 0), "jiny.gpc"));
    user.sees("nenavazuje").click("OK").sees("prohlédnout").click("Zrušit");
    EXPECT_EQ(bankDocuments().size(), 5u);
}

TEST_F(StatementImport, AStatementThatDoesNotFollowNamesWhatTheUnitExpectsAndWhatItSays) {
    books->changeUnit("BA", {{syjedn::ldat, Date(2026, 4, 1)}});
    const struct {
        const char* what;
        QByteArray previous;
        qint64 openingCents;
        QString told;
    } cases[] = {
        {"another previous date", "310326", 0,
         "datum předchozího výpisu má být 01.04.2026, výpis uvádí 31.03.2026. Nic nebylo uloženo."},
        {"another opening balance", "010426", 120050,
         "počáteční zůstatek má být 0,00, výpis uvádí 1 200,50. Nic nebylo uloženo."},
        {"both", "000000", -5000,
         "datum předchozího výpisu má být 01.04.2026, výpis uvádí prázdné; počáteční zůstatek má být 0,00, "
         "výpis uvádí -50,00."},
    };
    user.choose("Finance", "Banka");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.click("Import").picksFile(file(nextStatement(c.previous, c.openingCents)));
        user.sees(c.told).click("OK").sees("prohlédnout").click("Zrušit");
        EXPECT_TRUE(bankDocuments().empty());
    }
}

TEST_F(StatementImport, AStatementOfAnotherAccountIsRefused) {
    importFile(file(statement(999)));
    const QStringList notices = user.notices();
    EXPECT_TRUE(std::ranges::any_of(notices, [](const QString& notice) {
        return notice.contains("jinému účtu");
    })) << notices.join(" | ").toStdString();
    EXPECT_TRUE(bankDocuments().empty());
}

TEST_F(StatementImport, AFileThatFailsItsCheckSavesNothingAndStays) {
    // The bank's total of credits says 1,300, its lines make 1,250.
    const QString path = file(statement(ownAccount, 130000));
    importFile(path);
    user.sees("nesouhlasí se součty").click("OK").sees("prohlédnout").click("Zrušit");
    EXPECT_TRUE(bankDocuments().empty());
    EXPECT_EQ(books->openRest(sale), 1000_d);
    EXPECT_EQ(readBytes(path), statement(ownAccount, 130000));

    // A statement that does not follow on the unit's last one.
    books->changeUnit("BA", {{syjedn::ldat, Date(2026, 3, 15)}});
    user.click("Import").picksFile(file(statement()));
    user.sees("nenavazuje").click("OK").sees("prohlédnout").click("Zrušit");
    EXPECT_TRUE(bankDocuments().empty());
}

TEST_F(StatementImport, ADamagedFileIsToldAndSavesNothing) {
    const QByteArray sound = statement();
    QByteArray overlong = sound;
    overlong.insert(130 + 60, "12345");
    QByteArray wrongCodePage = sound;
    wrongCodePage.replace("DODAVATEL", QString("DODÁVÁTEŘ").toUtf8());
    const QByteArray random = bank::randomBytes(777, 7);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {{"truncated", sound.left(sound.size() - 70)},
                 {"wrong code page", wrongCodePage},
                 {"random bytes", random},
                 {"overlong line", overlong}};
    user.choose("Finance", "Banka");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.click("Import").picksFile(file(c.bytes, QString(c.what) + ".gpc"));
        user.sees("není ve formátu").click("OK");
        EXPECT_TRUE(bankDocuments().empty());
    }
}

TEST_F(StatementImport, AStatementWithoutLinesStillMovesTheDateOfTheLastStatement) {
    // This bank closes every statement with a row of nothing, so that its date reaches the unit.
    books->changeUnit("BA", {{syjedn::import, "BAIMPOKB"}});
    importFile(file(
        crlf({header({.number = ownAccount, .previous = "000000", .date = "030426", .opening = 0}, true)})));
    user.sees("už byly importovány").click("OK").sees("prohlédnout").click("Zrušit");
    EXPECT_TRUE(bankDocuments().empty());
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date(2026, 4, 3));
}

TEST_F(StatementImport, TheCommandIsOfferedOnlyWhereTheUnitNamesItsBanksFormat) {
    user.choose("Finance", "Banka");
    EXPECT_TRUE(user.isVisible("Import"));
    user.closeWindow();
    for (const QString& routine : {QString(), QString("ANO")}) {
        books->changeUnit("BA", {{syjedn::import, routine}});
        user.choose("Finance", "Banka");
        EXPECT_FALSE(user.isVisible("Import")) << routine.toStdString();
        user.closeWindow();
    }
    // The posting import of accounting documents has a name too, but it reads no statements.
    user.start([] { GENMODUL("UD"); });
    EXPECT_FALSE(user.isVisible("Import"));
}

} // namespace
} // namespace tavelorn
