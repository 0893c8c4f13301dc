// Invoices of the register mailed to their partners in one go, with their PDFs, from the register's menu of
// reports.

#include "documents/saving/item_kind.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "mail_test_firm.h"
#include "output/mail/bulk_mail_window.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "sample_firm.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <QFile>
#include <QSet>

#include <gmock/gmock.h>

#include <map>

namespace tavelorn {
namespace {

class BulkMail : public testing::Test {
protected:
    BulkMail() {
        shell.logIn();
        books.emplace(session().firm());
        prepareMailingFirm(*books, true);
        sendMailThrough(peer);
    }

    DocumentNumber invoice(const QString& partner) {
        return books->write("FV", {{"A1", 1, 100}}, {.partner = partner});
    }

    /// The register's menu of reports opens the bulk e-mail over its invoices.
    void openBulkMail() {
        user.choose("Prodej", "Faktury vydané").click("Menu sestav").choose("Rozeslat faktury e-mailem…");
        ASSERT_EQ(user.title(), "Odesílání emailu");
    }

    /// Where the invoice's PDF was once written: the temporary folder, which anybody may write to, and the
    /// invoice's number.
    static QString plantedFor(const DocumentNumber& invoice) {
        return resolvePath(asFolder(session().gpatht) + invoice.text() + ".pdf");
    }

    static constexpr char refusedAddress[] = "neznamy@delta.cz";
    static inline const QString refusal =
        QString("E-mail nebyl odeslán. Server pošty 127.0.0.1 odmítl adresu "
                "příjemce %1: 550 5.1.1 No such mailbox")
            .arg(refusedAddress);

    MailPeer peer{MailPeer::Mode::Login, mailLogin, mailPassword, {refusedAddress}};
    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(BulkMail, TheInvoicesOfOneAddressGoInOneMailWithTheirPdfsAfterTheUserHasCheckedEach) {
    invoice("ALFA");
    invoice("BETA");
    invoice("ALFA");
    openBulkMail();
    EXPECT_EQ(user.column("seznam", "Adresa"),
              QStringList({"nakup@alfa.cz", "ucetni@beta.cz", "nakup@alfa.cz"}));
    EXPECT_TRUE(user.isChecked("skup"));
    user.click("Poslat");
    ASSERT_EQ(user.title(), "Odeslání pošty");
    EXPECT_EQ(user.text("adresa"), "nakup@alfa.cz");
    user.click("Odeslat");
    ASSERT_EQ(user.title(), "Odeslání pošty");
    EXPECT_EQ(user.text("adresa"), "ucetni@beta.cz");
    user.click("Odeslat");
    EXPECT_EQ(user.title(), "Odesílání emailu") << "the window stays for another send";

    const std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].recipients, QStringList{"nakup@alfa.cz"});
    EXPECT_THAT(received[0].header("Subject").toStdString(), testing::StartsWith("Doklad "));
    const QString body = QString::fromUtf8(received[0].part("text/plain"));
    EXPECT_TRUE(body.startsWith("Dobrý den,\r\nv příloze posíláme doklady:\r\n")) << body.toStdString();
    EXPECT_EQ(body.count("\r\n"), 3) << "two documents";
    ASSERT_EQ(received[0].attachmentNames().size(), 2);
    for (const QString& name : received[0].attachmentNames())
        EXPECT_TRUE(received[0].attachment(name).startsWith("%PDF")) << name.toStdString();
    EXPECT_EQ(received[1].recipients, QStringList{"ucetni@beta.cz"});
    EXPECT_EQ(received[1].attachmentNames().size(), 1);
}

TEST_F(BulkMail, WhatIsTickedAndHowItIsGroupedDecidesTheMails) {
    invoice("ALFA");
    invoice("ALFA");
    invoice("GAMA");
    openBulkMail();
    EXPECT_EQ(user.column("seznam", "Adresa"), QStringList({"nakup@alfa.cz", "nakup@alfa.cz", ""}));
    EXPECT_EQ(user.column("seznam", "Výběr"), QStringList({"✓", "✓", ""}));
    // A partner without an address starts unticked; ticked with an address typed in, he gets his mail.
    user.clickCell("seznam", 2, "Adresa").type("gama@gama.cz").press("ENTER");
    user.clickCell("seznam", 2, "Výběr");
    user.clickCell("seznam", 0, "Adresa").click("Vybrat");
    EXPECT_EQ(user.column("seznam", "Výběr"), QStringList({"", "✓", "✓"}));
    user.check("skup", false).click("Poslat");
    user.click("Odeslat").click("Odeslat");
    const std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 2u) << "one for each ticked row when they are not grouped";
    EXPECT_EQ(received[0].recipients, QStringList{"nakup@alfa.cz"});
    EXPECT_EQ(received[1].recipients, QStringList{"gama@gama.cz"});

    user.click("Zruš výběr").click("Poslat");
    EXPECT_EQ(peer.received().size(), 2u) << "nothing ticked, nothing sent";
    EXPECT_EQ(user.title(), "Odesílání emailu");
}

TEST_F(BulkMail, FiftyInvoicesMakeFiftyMailsEachWithItsOwnPdfAndTheOneWhoseRecipientIsRefusedIsTold) {
    struct Expected {
        QString number;
        QByteArray pdf;
    };
    std::map<QString, Expected> byAddress;
    Cursor headers = openHeaders(books->unit("FV"));
    for (int n = 1; n <= 50; ++n) {
        const QString code = QString("P%1").arg(n, 2, 10, QChar('0'));
        const QString address = n == 17 ? QString(refusedAddress) : "fakturace@" + code.toLower() + ".cz";
        books->addPartner(code, {{obprtn::nazev, "Odběratel " + code}, {obprtn::email, address}});
        ASSERT_TRUE(headers.seek(invoice(code)));
        byAddress[address].number = headers[sypohb::cislodokl].toString(0);
    }
    openBulkMail();
    EXPECT_EQ(user.column("seznam", "Výběr"), QStringList(50, "✓"));
    user.click("Poslat");
    for (int n = 0; n < 50; ++n) {
        ASSERT_EQ(user.title(), "Odeslání pošty") << n;
        const QString address = user.text("adresa");
        ASSERT_TRUE(byAddress.contains(address)) << address.toStdString();
        byAddress[address].pdf = readBytes(user.text("priloha"));
        user.click("Odeslat");
        if (address == refusedAddress)
            user.sees(refusal).click("OK").click("Skončit");
    }
    EXPECT_EQ(user.title(), "Odesílání emailu");

    const std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 49u) << "all but the refused one";
    QSet<QByteArray> pdfs;
    for (const ReceivedMail& mail : received) {
        ASSERT_EQ(mail.recipients.size(), 1);
        const QString address = mail.recipients[0];
        ASSERT_NE(address, refusedAddress);
        const Expected& expected = byAddress.at(address);
        EXPECT_EQ(mail.login, mailLogin);
        EXPECT_EQ(mail.sender, "jana@kavarna.cz");
        EXPECT_EQ(mail.header("Subject"), "Doklad " + expected.number);
        EXPECT_EQ(QString::fromUtf8(mail.part("text/plain")),
                  "Dobrý den,\r\nv příloze posíláme doklady:\r\n" + expected.number);
        ASSERT_EQ(mail.attachmentNames().size(), 1) << address.toStdString();
        const QByteArray pdf = mail.attachment(mail.attachmentNames()[0]);
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(pdf, expected.pdf) << address.toStdString();
        pdfs.insert(pdf);
    }
    EXPECT_EQ(pdfs.size(), 49) << "each invoice its own print";
}

// Under the name that an invoice's PDF once had in the shared temporary folder, someone has planted a link to
// a file of the firm's, or a file of his own; the print goes through neither and only what it wrote is
// mailed.
TEST_F(BulkMail, ThePdfsAreWrittenInFoldersOfTheirOwnAndNotThroughLinksPlantedUnderTheirNames) {
    const DocumentNumber alfa = invoice("ALFA"), beta = invoice("BETA");
    const QString victim = resolvePath("UCETNI.DAT");
    writeBytes(victim, "účetní data");
    for (const DocumentNumber& each : {alfa, beta})
        ASSERT_TRUE(QFile::link(victim, plantedFor(each)));
    openBulkMail();
    user.click("Poslat").click("Odeslat").click("Odeslat");

    EXPECT_EQ(readBytes(victim), "účetní data");
    const std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 2u);
    for (const auto& [mail, number] : {std::pair{received[0], alfa}, {received[1], beta}}) {
        ASSERT_EQ(mail.attachmentNames(), QStringList{number.text() + ".pdf"});
        EXPECT_TRUE(mail.attachment(number.text() + ".pdf").startsWith("%PDF")) << number;
    }
}

TEST_F(BulkMail, AnInvoiceWhosePrintWritesNothingIsNotMailedAndAFilePlantedUnderItsNameIsNotSentInstead) {
    const DocumentNumber alfa = invoice("ALFA");
    writeBytes(plantedFor(alfa), "%PDF-1.4 podvržená faktura");
    // The print has no layout to render.
    removeFile(asFolder(session().gpathw) + "FVDOKL01.FRX");
    openBulkMail();
    user.click("Poslat").sees("Soubor tiskového formuláře OKNA\\FVDOKL01.FRX neexistuje.").click("OK");
    user.sees("E-mail nebyl odeslán. Doklad " + alfa.text() +
              " se nepodařilo vytisknout do PDF sestavou "
              "FVDOKL01.")
        .click("OK");
    EXPECT_EQ(user.title(), "Odesílání emailu");
    EXPECT_THAT(peer.received(), testing::IsEmpty());
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Odeslání pošty")));
}

/// Rows that a caller prepared: partners whose contacts of the types E1 and E2 give their addresses.
class BulkMailOfRows : public BulkMail {
protected:
    BulkMailOfRows() {
        addMailContacts(*books);
        rows_ = partnerRows({{"ALFA", "1"}, {"BETA", "2"}, {"ALFA", "3"}, {"GAMA", "4"}});
        alias_.emplace("doklady", *rows_);
        registry().routine("ZAPIS", [this](const QString& what) {
            written << what;
            return true;
        });
    }

    void open(const QString& postrec, const QString& postemail, const QString& initial) {
        user.start([&] {
            SESTEF("doklady", "E1,E2", "", "[Doklady]", "_ef_zprava + [ ] + ALLTRIM(CISLO)", "", true, true,
                   postrec, postemail, initial);
        });
        ASSERT_EQ(user.title(), "Odesílání emailu");
    }

    std::optional<Cursor> rows_;
    std::optional<Alias> alias_;
    QStringList written;
};

TEST_F(BulkMailOfRows, AddressesComeByTypeInTheOrderGivenThenByNameAndGroupsSendOnceAnAddressChanges) {
    open("ZAPIS([r] + ALLTRIM(CISLO))", "ZAPIS([e] + ALLTRIM(_adr))", "ZAPIS([start ] + _EF_CURSOR)");
    EXPECT_EQ(user.column("seznam", "Adresa"),
              QStringList({"bara@alfa.cz;zora@alfa.cz;sklad@alfa.cz", "eva@beta.cz",
                           "bara@alfa.cz;zora@alfa.cz;sklad@alfa.cz", ""}));
    EXPECT_EQ(user.column("seznam", "Výběr"), QStringList({"✓", "✓", "✓", ""}));
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].startsWith("start ")) << "the initial formula sees the rows' alias";
    written.clear();

    // GAMA's row, ticked with no address, opens a group that sends nothing.
    user.clickCell("seznam", 3, "Výběr").click("Poslat");
    const std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 2u) << "one for ALFA's two rows, one for BETA";
    EXPECT_EQ(received[0].recipients, QStringList({"bara@alfa.cz", "zora@alfa.cz", "sklad@alfa.cz"}));
    EXPECT_EQ(QString::fromUtf8(received[0].part("text/plain")), "1 3")
        << "the second row built on the first";
    EXPECT_EQ(received[1].recipients, QStringList{"eva@beta.cz"});
    EXPECT_EQ(QString::fromUtf8(received[1].part("text/plain")), "2");
    // In the order of the address texts: the empty one first, then ALFA's, then BETA's.
    EXPECT_EQ(written, QStringList({"r4", "e", "r1", "r3", "ebara@alfa.cz;zora@alfa.cz;sklad@alfa.cz", "r2",
                                    "eeva@beta.cz"}));
}

// Not grouped, each row's mail is its own: the text that builds on itself starts anew at every row, so that
// BETA is not sent what was written for ALFA.
TEST_F(BulkMailOfRows, UngroupedEachMailStartsFromNothing) {
    open("", "", "");
    user.check("skup", false).click("Poslat");
    const std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 3u);
    QStringList bodies;
    for (const ReceivedMail& mail : received)
        bodies << QString::fromUtf8(mail.part("text/plain"));
    EXPECT_EQ(bodies, (QStringList{"1", "2", "3"}));
}

// Not grouped, GAMA's row ticked by hand has no address: its mail cannot go, the user is told, and the
// caller's step after the row does not mark it; the rows around it are sent.
TEST_F(BulkMailOfRows, UngroupedARowWithoutAnAddressIsToldAndNotMarked) {
    open("ZAPIS([r] + ALLTRIM(CISLO))", "", "");
    user.clickCell("seznam", 3, "Výběr").check("skup", false).click("Poslat");
    user.sees("E-mail nebyl odeslán. Zpráva nemá žádného příjemce.").click("OK");
    EXPECT_EQ(peer.received().size(), 3u);
    EXPECT_EQ(written, QStringList({"r1", "r2", "r3"}));
}

TEST_F(BulkMailOfRows, WhatFollowsAMailWaitsForItToGoSoARefusedRowIsNotMarkedAsSent) {
    books->unit("FV")
        .open(obkont::table)
        .insert({{obkont::prno, "01"},
                 {obkont::prkod, "DELTA"},
                 {obkont::typ, "E1"},
                 {obkont::kontakt, "Dan"},
                 {obkont::email, refusedAddress}});
    rows_->insert({{Field<QString>("PRKOD"), "DELTA"}, {Field<QString>("CISLO"), "5"}});
    open("ZAPIS([r] + ALLTRIM(CISLO))", "ZAPIS([e] + ALLTRIM(_adr))", "");

    // One by one the caller marks each row after its mail.
    user.check("skup", false).click("Poslat").sees(refusal).click("OK");
    EXPECT_EQ(written, QStringList({"r1", "r2", "r3"}));
    EXPECT_EQ(peer.received().size(), 3u);

    // Grouped, the rows are seen as the mail is built, and the group is done once its mail has gone.
    written.clear();
    user.check("skup").click("Poslat").sees(refusal).click("OK");
    EXPECT_EQ(written, QStringList({"r1", "r3", "ebara@alfa.cz;zora@alfa.cz;sklad@alfa.cz", "r2",
                                    "eeva@beta.cz", "r5"}));
    EXPECT_EQ(peer.received().size(), 5u);
}

} // namespace
} // namespace tavelorn
