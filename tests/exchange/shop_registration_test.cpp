// A web-shop customer registered as a partner of the firm: the row that the registration appends, the code
// made from the name, and the mail with the login that the customer gets, in the built-in text or in the
// firm's own template.

#include "codelists/module.h"
#include "core/access/secrets.h"
#include "core/context/session.h"
#include "exchange/module.h"
#include "exchange/webshop/registration.h"
#include "handles/obprtn.h"
#include "handles/symain.h"
#include "output/module.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/mail_peer.h"
#include "support/test_firm.h"
#include "ui/module.h"
#include "webshop_peers.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

#include <sodium.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// A firm whose mail goes out through a real SMTP server, with the customer ALFA in partner unit 01.
class ShopRegistration : public testing::Test {
protected:
    // The members below are built before this body runs, so the firm is open and both mail peers
    // already have the ports that go into its row here.
    ShopRegistration() {
        Cursor firms = openTable(symain::table, "fino");
        firms.seek(session().gfino);
        // This record hides the fixture's member of the same name until the constructor ends; it
        // is a copy to change, and the table gets it through the update below.
        Record firm = firms.record();
        firm.set({{symain::smtpserver, "127.0.0.1"},
                  {symain::smtpport, outgoing.port()},
                  {symain::smtpzabez, 0},
                  {symain::smtpodes, "obchod@kavarna.cz"},
                  {symain::popserver, "127.0.0.1"},
                  {symain::popport, imap.port()},
                  {symain::popzabez, 0},
                  {symain::smtplogin, "obchod"}});
        // The password must equal the one that outgoing is given, or the peer would refuse the
        // login. It goes into the record ahead of the update that writes the record.
        storeSecret(firm, symain::smtpheslo, "tajne");
        firms.update(firm);
        // The old text is read and written back with the two settings behind it, so that whatever
        // the firm's set-up put into the file stays.
        writeText("tavelorn.ini",
                  readText("tavelorn.ini") +
                      "<WEBPOSTA>IMAP</WEBPOSTA><WEBODESILATEL>shop@kavarna.cz</WEBODESILATEL>\r\n");
    }

    /// The customer Eva Malá as the shop's mail gives her, without a firm name.
    Record eva(const QString& email = "eva.mala@example.cz") const {
        // The row is filled but not inserted; appending it is the work of the registration under
        // test. The given name goes to funkce and the surname to kontakt. The street starts with a
        // space on purpose: the template test expects it as "Dlouhá 5", without the space.
        Record row = partners().newRecord();
        row.set({{obprtn::funkce, "Eva"},
                 {obprtn::kontakt, "Malá"},
                 {obprtn::email, email},
                 {obprtn::tel, "777 123 456"},
                 {obprtn::tel2, "777 123 456"},
                 {obprtn::ico, "12345678"},
                 {obprtn::dic, "CZ12345678"},
                 {obprtn::ulice, " Dlouhá 5"},
                 {obprtn::mesto, "Brno"},
                 {obprtn::psc, "60200"},
                 {obprtn::prnazev, "Sklad Malá"},
                 {obprtn::prulice, "Krátká 7"},
                 {obprtn::prmesto, "Blansko"},
                 {obprtn::prpsc, "67801"}});
        return row;
    }
    // Every call opens another cursor, so moving one does not move the cursor that a test has
    // handed to the registration. The order named here is the one whose key is the unit and then
    // the code, as the seek in stored() gives them.
    static Cursor partners() { return Unit::current().open(obprtn::table, "partner"); }
    // A missing row gives nullopt, so a test asserts the result before it reads fields from it, or
    // expects false where the partner must not exist.
    static std::optional<Record> stored(const QString& unit, const QString& code) {
        Cursor all = partners();
        if (!all.seek(unit, code))
            return std::nullopt;
        return all.record();
    }
    /// The password of the built-in registration text, which must name the code as the login.
    static QString builtInPassword(const QString& text, const QString& code) {
        // The pattern is anchored at both ends, so an added or missing line fails as well as a
        // wrong word. The code is escaped to be matched letter for letter, and one line break at
        // the very end is allowed, as the mail may end with it.
        const QRegularExpressionMatch match =
            QRegularExpression("^Děkujeme za zájem o nákup v našem obchodu\\.\\r\\n"
                               "Byl jste zaregistrován do systému nákupu\\.\\r\\n"
                               "Vaše ID pro přihlášení je: " +
                               QRegularExpression::escape(code) +
                               "\\r\\n"
                               "Vaše heslo pro přihlášení je: ([A-Za-z0-9]{8})(\\r\\n)?$")
                .match(text);
        // An empty result stands for a text that does not match; a real password has eight
        // characters and cannot be mistaken for it.
        return match.hasMatch() ? match.captured(1) : QString();
    }
    // The index counts from 0 in the order of arrival, so the second customer's mail is number 1.
    QString mailText(std::size_t index) const {
        return QString::fromUtf8(outgoing.received().at(index).part("text/plain"));
    }

    // The order of these members matters: books takes its database from the firm and must stay
    // behind it.
    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerOutput, registerMail, registerExchange}};
    Bookkeeper books{firm.database()};
    ImapPeer imap;
    MailPeer outgoing{MailPeer::Mode::Login, "obchod", "tajne"};
};

// The result is looked at from three sides: the caller's record, the caller's cursor, and the row
// read back through another cursor. The mail is then tied to the row by checking the mailed
// password against the stored hash.
TEST_F(ShopRegistration, ACustomerWithoutAFirmIsNamedByHerNameAndGetsTheShopLoginByMail) {
    Record customer = eva();
    Cursor table = partners();
    registerShopCustomer(customer, table, "01");

    // "Malá" + " " + "Eva" → MALAEVA, free in unit 01.
    EXPECT_EQ(customer[obprtn::kod], "MALAEVA") << "the caller's row holds the new code";
    EXPECT_EQ(table.record()[obprtn::kod], "MALAEVA") << "the table stands on the new row";
    const std::optional<Record> row = stored("01", "MALAEVA");
    ASSERT_TRUE(row);
    // No firm name came with the customer, so the partner's name is made of the surname and the
    // given name, in that order.
    EXPECT_EQ((*row)[obprtn::nazev], "Malá Eva");
    EXPECT_EQ((*row)[obprtn::jednno], "01");
    EXPECT_TRUE((*row)[obprtn::odberatel]);
    EXPECT_EQ((*row)[obprtn::okodp], "OBCHOD");
    // The login named in the built-in mail is the code, and kontakt2 holds the same code. The line
    // after it expects the address in capitals in email2, while email keeps it as the customer
    // wrote it.
    EXPECT_EQ((*row)[obprtn::kontakt2], "MALAEVA");
    EXPECT_EQ((*row)[obprtn::email2], "EVA.MALA@EXAMPLE.CZ");
    EXPECT_EQ((*row)[obprtn::email], "eva.mala@example.cz");
    EXPECT_EQ((*row)[obprtn::funkce], "Eva");
    EXPECT_EQ((*row)[obprtn::kontakt], "Malá");
    EXPECT_EQ((*row)[obprtn::tel], "777 123 456");
    EXPECT_EQ((*row)[obprtn::tel2], "777 123 456");
    EXPECT_EQ((*row)[obprtn::ico], "12345678");
    EXPECT_EQ((*row)[obprtn::dic], "CZ12345678");
    EXPECT_EQ((*row)[obprtn::mesto], "Brno");
    EXPECT_EQ((*row)[obprtn::prnazev], "Sklad Malá");
    EXPECT_EQ((*row)[obprtn::prpsc], "67801");
    const std::optional<Record> alfa = stored("01", "ALFA");
    ASSERT_TRUE(alfa);
    // A number of zero, or one shared with the partner that was there before, would mean that the
    // new row took its number from the record handed in.
    EXPECT_NE((*row)[obprtn::nrrec], 0);
    EXPECT_NE((*row)[obprtn::nrrec], (*alfa)[obprtn::nrrec]) << "the appended row keeps a number of its own";

    ASSERT_EQ(outgoing.received().size(), 1u);
    const ReceivedMail mail = outgoing.received()[0];
    EXPECT_EQ(mail.header("Subject"), "Registrace uživatele");
    EXPECT_THAT(mail.recipients, ElementsAre("eva.mala@example.cz"));
    const QString password = builtInPassword(mailText(0), "MALAEVA");
    ASSERT_FALSE(password.isEmpty()) << mailText(0).toStdString();
    const QByteArray typed = password.toUtf8();
    // The row must not hold the password in readable form, neither alone nor inside a longer text.
    EXPECT_FALSE((*row)[obprtn::funkce2].contains(password));
    // The function returns 0 when the typed password belongs to the stored string. It reads that
    // string up to its closing zero byte, which the temporary byte array supplies until the whole
    // expression is done.
    EXPECT_EQ(crypto_pwhash_str_verify((*row)[obprtn::funkce2].toLatin1().constData(), typed.constData(),
                                       typed.size()),
              0);
}

TEST_F(ShopRegistration, TwoCustomersOfOneNameGetCodesOfTheirOwnAndPasswordsOfTheirOwn) {
    // The names are equal and so lead to the same base code; the addresses differ so that the two
    // mails can be told apart.
    Record first = eva("eva.mala@example.cz");
    Record second = eva("eva.mala@example.org");
    Cursor table = partners();
    registerShopCustomer(first, table, "01");
    registerShopCustomer(second, table, "01");

    // MALAEVA is taken, so its first six characters MALAEV take the number 001.
    EXPECT_EQ(second[obprtn::kod], "MALAEV001");
    const std::optional<Record> row = stored("01", "MALAEV001");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[obprtn::kontakt2], "MALAEV001");
    EXPECT_EQ((*row)[obprtn::email2], "EVA.MALA@EXAMPLE.ORG");
    ASSERT_EQ(outgoing.received().size(), 2u);
    EXPECT_THAT(outgoing.received()[1].recipients, ElementsAre("eva.mala@example.org"));
    const QString one = builtInPassword(mailText(0), "MALAEVA");
    const QString two = builtInPassword(mailText(1), "MALAEV001");
    ASSERT_FALSE(one.isEmpty() || two.isEmpty());
    EXPECT_NE(one, two);
    // The stored strings carry a random salt and would differ even for equal passwords; it is the
    // comparison above that tells the passwords themselves apart.
    EXPECT_NE((*stored("01", "MALAEVA"))[obprtn::funkce2], (*row)[obprtn::funkce2]);
}

TEST_F(ShopRegistration, TheFirmsTemplateGetsTheCustomersTrimmedDataAndThePasswordWhereverItAsks) {
    // The password is asked for twice in one line, which shows that a placeholder is replaced at
    // each of its places and not just at the first.
    writeText(
        "POTVRREG.TXT",
        "Vítejte, <<JMENO>> <<PRIJMENI>>.\r\nPřihlášení: <<ID>>\r\nHeslo: <<HESLO>> (znovu: <<HESLO>>)\r\n"
        "<<NAZEV>>|<<ULICE>>|<<MESTO>>|<<PSC>>\r\n<<PRNAZEV>>|<<PRULICE>>|<<PRMESTO>>|<<PRPSC>>");
    Record customer = eva();
    Cursor table = partners();
    registerShopCustomer(customer, table, "01");

    ASSERT_EQ(outgoing.received().size(), 1u);
    EXPECT_EQ(outgoing.received()[0].header("Subject"), "Registrace uživatele");
    // The \1 demands the same eight characters at the second place as at the first. The template's
    // <<ID>> gives the address in capitals, not the code MALAEVA that the built-in text names.
    const QRegularExpressionMatch match =
        QRegularExpression("^Vítejte, Eva Malá\\.\\r\\nPřihlášení: EVA\\.MALA@EXAMPLE\\.CZ\\r\\n"
                           "Heslo: ([A-Za-z0-9]{8}) \\(znovu: \\1\\)\\r\\n"
                           "Malá Eva\\|Dlouhá 5\\|Brno\\|60200\\r\\n"
                           "Sklad Malá\\|Krátká 7\\|Blansko\\|67801(\\r\\n)?$")
            .match(mailText(0));
    ASSERT_TRUE(match.hasMatch()) << mailText(0).toStdString();
    const QByteArray typed = match.captured(1).toUtf8();
    EXPECT_EQ(crypto_pwhash_str_verify((*stored("01", "MALAEVA"))[obprtn::funkce2].toLatin1().constData(),
                                       typed.constData(), typed.size()),
              0);
}

TEST_F(ShopRegistration, ATemplateWithoutPlaceholdersGoesAsItIsAndOneThatCannotBeReadGivesTheBuiltInText) {
    writeText("POTVRREG.TXT", "Děkujeme, ozveme se.\r\nObchod");
    Record first = eva("eva.mala@example.cz");
    Cursor table = partners();
    registerShopCustomer(first, table, "01");
    ASSERT_EQ(outgoing.received().size(), 1u);
    // The matcher has to cover the whole text, so nothing, such as a login or a password, may have
    // been added to the template's own words.
    EXPECT_THAT(mailText(0).toStdString(), testing::MatchesRegex("Děkujeme, ozveme se.\r\nObchod(\r\n)?"));

    // A folder of that name cannot be opened as a file.
    removeFile("POTVRREG.TXT");
    makeFolder("POTVRREG.TXT");
    // Without this check a folder that was not made would leave the name free, and the test would
    // try a missing template instead of an unreadable one.
    ASSERT_TRUE(folderExists("POTVRREG.TXT"));
    Record second = eva("eva.mala@example.org");
    registerShopCustomer(second, table, "01");
    ASSERT_EQ(outgoing.received().size(), 2u);
    // The first customer holds MALAEVA, so the same name now gets MALAEV001, and the built-in text
    // must name that code.
    EXPECT_FALSE(builtInPassword(mailText(1), "MALAEV001").isEmpty()) << mailText(1).toStdString();
}

TEST_F(ShopRegistration, ACustomerOfAnotherPartnerUnitIsCodedAmongThatUnitsPartnersOnly) {
    // MALAEVA is taken in unit 01, not in 02; the address takes the whole width of its field.
    books.addPartner("MALAEVA");
    // Thirty-nine letters and the eleven characters of "@example.cz" make fifty. The capitals are
    // as long as the small letters, so email2 is filled to the same width and a cut would show in
    // both the row and the recipient.
    const QString longest = QString(39, u'e') + "@example.cz";
    ASSERT_EQ(longest.size(), 50);
    Record customer = eva(longest);
    Cursor table = partners();
    registerShopCustomer(customer, table, "02");

    // The code comes without a number: the partner of that code in the other unit does not count
    // as a clash.
    const std::optional<Record> row = stored("02", "MALAEVA");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[obprtn::jednno], "02");
    EXPECT_EQ((*row)[obprtn::email2], longest.toUpper());
    ASSERT_EQ(outgoing.received().size(), 1u);
    EXPECT_THAT(outgoing.received()[0].recipients, ElementsAre(longest));
}

TEST_F(ShopRegistration, ARegistrationMailForAnotherPartnerUnitMakesThePartnerThere) {
    // The test needs a running IMAP server; when the peer reports that something for it is
    // missing, the test is skipped with that text instead of failing.
    if (!imap.missing().isEmpty())
        GTEST_SKIP() << imap.missing().toStdString();
    imap.deliver("1",
                 QString("From: shop@kavarna.cz\r\nTo: objednavky@kavarna.cz\r\nSubject: Registrace\r\n"
                         "Date: Mon, 2 Mar 2026 09:05:07 +0100\r\nMessage-ID: <g1@shop>\r\n"
                         "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
                         "IOR=*/TAVELORN/*\r\nJMENO=Petr\r\nPRIJM=Veselý\r\nEMAIL=petr@example.cz\r\n"
                         "TEL=602 111 222\r\n")
                     .toUtf8());
    // The registration is reached here from the mailbox, through the function registered under
    // this name, with the partner unit as the second argument.
    registry().call("AUTOCTIIORTAVELORN", {Value(true), QString("02")});

    // "Veselý Petr" → VESELYPETR.
    const std::optional<Record> row = stored("02", "VESELYPETR");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[obprtn::nazev], "Veselý Petr");
    EXPECT_EQ((*row)[obprtn::email2], "PETR@EXAMPLE.CZ");
    // The mail gives a single TEL line, and its number is expected in tel2.
    EXPECT_EQ((*row)[obprtn::tel2], "602 111 222");
    EXPECT_FALSE(stored("01", "VESELYPETR"));
    ASSERT_EQ(outgoing.received().size(), 1u);
    EXPECT_FALSE(builtInPassword(mailText(0), "VESELYPETR").isEmpty()) << mailText(0).toStdString();
    // The message is gone from the mailbox once it has been taken in, so a second reading would
    // not find it and register the customer again.
    EXPECT_EQ(imap.messageCount(), 0);
}

TEST_F(ShopRegistration, ACodeFoldsCzechLettersDropsSeparatorsAndKeepsTheRest) {
    // Ada is taken in unit 02 before the cases start, which makes the last two differ: the same
    // name gives ADA in unit 01 and ADA001 in unit 02.
    books.addPartner("ADA", {{obprtn::jednno, "02"}});
    const struct {
        const char* name;
        const char* unit;
        const char* code;
    } cases[] = {
        {"Šťěňátko", "01", "STENATKO"},
        {"Žluťoučký kůň", "01", "ZLUTOUCKYK"},
        {"ĺľéńŕśźćďö", "01", "LLENRSZCDO"},
        {"ÄËÖÜÝÓÚŮÍĎŇŤ", "01", "AEOUYOUUID"},
        {"a.b,c+d-e*f/g%h;i j", "01", "ABCDEFGHIJ"},
        {"A&B (2)", "01", "A&B(2)"},
        {"Rôzne", "01", "RÔZNE"},
        {"Malá Eva", "01", "MALAEVA"},
        {"Malá Eva", "01", "MALAEV001"},
        {"Ada", "01", "ADA"},
        {"Ada", "02", "ADA001"},
    };
    for (const auto& each : cases) {
        const QString code =
            registry().call("GENERUJKODOBPRTN", {QString(each.name), QString(), QString(each.unit)}).text();
        EXPECT_EQ(code.trimmed(), QString(each.code)) << each.name << " in unit " << each.unit;
        // The new code is stored as a partner of its unit, so the cases after it find it taken.
        books.addPartner(code.trimmed(), {{obprtn::jednno, QString(each.unit)}});
    }
}

TEST_F(ShopRegistration, WhenAllNineHundredAndNinetyNineNumbersAreTakenTheBaseGetsAUniqueTail) {
    books.addPartner("KOS");
    // The numbers are padded to three digits, KOS001 to KOS999, and together with KOS itself they
    // leave no numbered code free.
    for (int number = 1; number <= 999; ++number)
        books.addPartner("KOS" + QString::number(number).rightJustified(3, u'0'));
    // The second run starts with the first run's code taken as well, so its tail must be another
    // one. Seven characters are the three of KOS and four of the tail.
    for (int run = 0; run < 2; ++run) {
        const QString code =
            registry().call("GENERUJKODOBPRTN", {QString("Kos"), QString(), QString("01")}).text().trimmed();
        EXPECT_EQ(code.size(), 7) << code.toStdString();
        EXPECT_TRUE(code.startsWith("KOS")) << code.toStdString();
        EXPECT_FALSE(stored("01", code)) << code.toStdString();
        books.addPartner(code);
    }
}

} // namespace
} // namespace tavelorn
