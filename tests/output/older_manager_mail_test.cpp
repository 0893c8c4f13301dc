// The files of the older print manager mailed through the firm's mail server: one output after the user has
// checked the message, or one file for each partner sent on its own.

#include "codelists/launchers/printing.h"
#include "handles/obprtn.h"
#include "handles/syrepo.h"
#include "mail_test_firm.h"
#include "mailed_files.h"
#include "output/manager/own_settings.h"
#include "output/older/older_print_manager.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/code_page.h"
#include "platform/values/structure.h"
#include "sample_firm.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Drives the print window of a logged-in user and compares what the mail peer received with what
// the windows showed. The constructor logs in first, because the bookkeeper is built from the
// session's firm, and then prepares the firm, points its mail at the peer and turns the older
// manager on. Each test opens that manager, picks an RTF or HTML output with mail ticked, and
// reads peer.received() after sending. The last two tests add their own row to the report table
// and write the layout file it needs before they open the window.
class OlderManagerMail : public testing::Test {
protected:
    OlderManagerMail() {
        shell.logIn();
        books.emplace(session().firm());
        prepareMailingFirm(*books, true);
        sendMailThrough(peer);
        setOwnSetting("OLDTISK", "T");
    }

    // Members are built from top to bottom and destroyed in reverse: the peer is there before the
    // shell and outlives it, and user, a reference into shell, must stay below it.
    MailPeer peer{MailPeer::Mode::Login, mailLogin, mailPassword};
    TestShell shell;
    User& user = shell.user;
    // Empty until the constructor has logged in, since session().firm() is asked for only then; as
    // the last member it is destroyed before the shell.
    std::optional<Bookkeeper> books;
};

TEST_F(OlderManagerMail, AnInvoiceInRtfOrHtmlGoesToItsPartnerAfterTheUserHasCheckedTheMessage) {
    books->write("FV", {{"A1", 1, 300}}, {.fields = {{Field<QString>("nazev"), "Kavárna U Koně, s.r.o."}}});
    const struct {
        QString kind, file;
        QByteArray start;
    } outputs[]{{"RTF dokument", "data.rtf", "{\\rtf"}, {"HTML výstup", "data.html", "<"}};
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.kind.toStdString());
        user.choose("Prodej", "Faktury vydané").click("Tisk");
        ASSERT_EQ(user.title(), "Správce tisku");
        user.pick("typout", output.kind).check("email").click("Tisk");
        ASSERT_EQ(user.title(), "Odeslání pošty");
        EXPECT_EQ(user.text("adresa"), "nakup@alfa.cz");
        const QString attachment = user.text("priloha");
        EXPECT_TRUE(isMailedOutput(attachment, output.file)) << attachment.toStdString();
        // Read before the click on Odeslat, because the file is gone after the message has been
        // sent; these bytes are what the attachment is compared with.
        const QByteArray written = readBytes(attachment);
        user.click("Odeslat");
        const ReceivedMail mail = peer.received().back();
        EXPECT_EQ(mail.recipients, QStringList{"nakup@alfa.cz"});
        EXPECT_EQ(mail.header("Subject"), "Faktura – daňový doklad");
        EXPECT_EQ(mail.attachmentNames(), QStringList{output.file});
        const QByteArray sent = mail.attachment(output.file);
        EXPECT_TRUE(sent.startsWith(output.start));
        EXPECT_TRUE(decode(sent).contains("Kavárna U Koně, s.r.o."));
        EXPECT_EQ(sent, written);
        EXPECT_FALSE(fileExists(attachment)) << "made only for the mail";
    }
    // One message for each of the two outputs, so neither print sent a second one.
    EXPECT_EQ(peer.received().size(), 2u);
}

TEST_F(OlderManagerMail, EachPartnerGetsHisOwnFileWithoutTheMailWindowWhereHisAddressIsKnown) {
    // The before-print formula splits the print by partner and sets up the addresses, the
    // after-print one ends that; the report's popis comes back as the subject of each message.
    openTable(syrepo::table)
        .insert({{syrepo::report, "ODBER02"},
                 {syrepo::modif, "ODBER02"},
                 {syrepo::popis, "Vyúčtování odběratelům"},
                 {syrepo::typ, "R"},
                 {syrepo::predtiskem, "EMAILTO('E1', 'A')"},
                 {syrepo::potisku, "EMAILTOEND()"}});
    writeText(asFolder(session().gpathw) + "ODBER02.FRX",
              "band objcode=detail height=2000\n"
              "field expr=\"radek\" vpos=500 hpos=1000 width=30000 height=1500 fontface=\"Arial\" "
              "fontsize=10 fillchar=\"C\"\n");
    const auto field = &FieldDefinition::parse;
    Cursor rows = makeScratchTable({field("PRNO", "C 2"), field("PRKOD", "C 10"), field("RADEK", "C 40")});
    // Four rows for three partners: both ALFA rows stand together and share one file, so three
    // messages are expected.
    for (const auto& [partner, line] : {std::pair("ALFA", "Faktura 1 Alfa"),
                                        {"ALFA", "Faktura 2 Alfa"},
                                        {"BETA", "Faktura 3 Beta"},
                                        {"GAMA", "Faktura 4 Gama"}})
        rows.insert(
            rows.newRecord().setValue("prno", "01").setValue("prkod", partner).setValue("radek", line));
    workAreas::add("vyuctovani", std::move(rows));

    // Listed before the print, so that the comparison at the end shows only what this print left
    // behind.
    const QStringList filesBefore = privateFilesLeft();
    user.start([] { showOlderPrintManager("ODBER02", "vyuctovani", "", ""); });
    user.pick("typout", "RTF dokument").check("email").click("Tisk");
    // Only Gama, who has no address, is put before the user.
    ASSERT_EQ(user.title(), "Odeslání pošty");
    EXPECT_EQ(user.text("adresa"), "");
    EXPECT_TRUE(isMailedOutput(user.text("priloha"), "GAMA.rtf")) << user.text("priloha").toStdString();
    // Sent last, after the user has typed the address, so Gama's message is the third one
    // received.
    user.type("adresa", "gama@gama.cz").click("Odeslat");

    const std::vector<ReceivedMail> received = peer.received();
    // A fatal check, because the loop below uses the same index for received and for the three
    // expected entries.
    ASSERT_EQ(received.size(), 3u);
    const struct {
        QString to, file;
        QStringList has, hasNot;
    } expected[]{{"nakup@alfa.cz", "ALFA.rtf", {"Faktura 1 Alfa", "Faktura 2 Alfa"}, {"Beta", "Gama"}},
                 {"ucetni@beta.cz", "BETA.rtf", {"Faktura 3 Beta"}, {"Alfa", "Gama"}},
                 {"gama@gama.cz", "GAMA.rtf", {"Faktura 4 Gama"}, {"Alfa", "Beta"}}};
    for (std::size_t n = 0; n < received.size(); ++n) {
        SCOPED_TRACE(expected[n].file.toStdString());
        EXPECT_EQ(received[n].recipients, QStringList{expected[n].to});
        EXPECT_EQ(received[n].header("Subject"), "Vyúčtování odběratelům");
        ASSERT_EQ(received[n].attachmentNames(), QStringList{expected[n].file});
        const QString rtf = decode(received[n].attachment(expected[n].file));
        for (const QString& text : expected[n].has)
            EXPECT_TRUE(rtf.contains(text)) << text.toStdString();
        // Each row names its partner, so a row that strayed into another partner's file shows
        // here: Alfa's file must hold neither Beta nor Gama.
        for (const QString& text : expected[n].hasNot)
            EXPECT_FALSE(rtf.contains(text)) << text.toStdString();
    }
    EXPECT_EQ(privateFilesLeft(), filesBefore) << "each file went with its mail";
    EXPECT_FALSE(variables::exists("SKUP_TISK") || variables::exists("URCI_ADRESU"))
        << "the after-print formula ended the grouping";
}

// The address that the caller's formula gives is split at every semicolon, comma and blank, each part one
// recipient, and the empty parts between two separators none. Hand working: the formula yields
// " alfa@alfa.cz; beta@beta.cz,,gama@gama.cz ", which gives alfa, beta and gama, in that order.
TEST_F(OlderManagerMail, AnAddressListGivesOneRecipientForEachAddressInItsOrder) {
    openTable(syrepo::table)
        .insert({{syrepo::report, "ADRES01"},
                 {syrepo::modif, "ADRES01"},
                 {syrepo::popis, "Více adresátů"},
                 {syrepo::typ, "R"}});
    writeText(asFolder(session().gpathw) + "ADRES01.FRX",
              "band objcode=detail height=2000\n"
              "field expr=\"radek\" vpos=500 hpos=1000 width=30000 height=1500 fillchar=\"C\"\n");
    Cursor rows = makeScratchTable({FieldDefinition::parse("RADEK", "C 40")});
    rows.insert(rows.newRecord().setValue("radek", "Oběžník"));
    workAreas::add("obeznik", std::move(rows));

    // The inner quotes belong to the value: the variable holds a formula, and the quoted text is
    // what it evaluates to.
    const Scope lent{{"URCI_ADRESU", "' alfa@alfa.cz; beta@beta.cz,,gama@gama.cz '"}};
    user.start([] { showOlderPrintManager("ADRES01", "obeznik", "", ""); });
    user.pick("typout", "RTF dokument").check("email").click("Tisk");
    ASSERT_EQ(user.title(), "Odeslání pošty");
    // Nothing is typed into the address field, so the recipients can come only from the formula.
    user.click("Odeslat");
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received().back().recipients,
              QStringList({"alfa@alfa.cz", "beta@beta.cz", "gama@gama.cz"}));
    workAreas::close("obeznik");
}

} // namespace
} // namespace tavelorn
