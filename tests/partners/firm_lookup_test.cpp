/*
 * Checks how a new partner card is filled with a firm's data, from a register's answer or from
 * text in the clipboard. The fixture starts a local server for the folder "ares" and points
 * ARESHOST and CACERTS at it, so a test sets an answer by writing darv_or.cgi or darv_res.cgi
 * there before it clicks "Data z clipboardu". It then reads the card's fields and the server's log
 * of requests, which tells what was asked. The last test needs no card and calls fillFromFirmText
 * on a record directly.
 */
#include "core/context/settings.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "partners/firm_lookup.h"
#include "partners/module.h"
#include "platform/files/files.h"
#include "platform/forms/desktop.h"
#include "support/editors_test.h"
#include "support/loopback_servers.h"

namespace tavelorn {
namespace {

/// The register's answer to a look-up by company number, in its published form, cut down.
const QString registerAnswer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><are:Ares_odpovedi><are:Odpoved><D:VBAS>"
    "<D:ZAU><D:ICO>27074358</D:ICO><D:OF>Truhlářství Dub s.r.o.</D:OF><D:SI><D:NS>Česká republika</D:NS>"
    "<D:N>Brno</D:N><D:NU>Kounicova</D:NU><D:CA>12</D:CA><D:PSC>60200</D:PSC></D:SI></D:ZAU>"
    "</D:VBAS></are:Odpoved></are:Ares_odpovedi>";

// Joins the registrations of both modules in one function, the form in which the fixture hands
// them to EditorsTest.
void registerCard(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
}

/// The register as a TLS server of the test, whose authority the installation trusts.
struct FirmLookupTest : EditorsTest {
    FirmLookupTest() : EditorsTest(registerCard) {
        makeFolder("ares");
        // The port is known only once the server exists, so the settings that name it and its
        // authority are stored after it.
        server = std::make_unique<WebServer>("ares", true);
        storeInstallationSetting("ARESHOST", QString("127.0.0.1:%1").arg(server->port()));
        storeInstallationSetting("CACERTS", server->caFile());
    }
    User& newPartner() {
        return user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů").click("Nový partner");
    }
    std::unique_ptr<WebServer> server;
};

TEST_F(FirmLookupTest, TheCardTakesNameAndAddressFromTheRegister) {
    writeBytes("ares/darv_or.cgi", registerAnswer.toUtf8());
    newPartner().type("kod", "DUB").type("ico", "27074358").click("Data z clipboardu");
    EXPECT_EQ(user.text("nazev"), "Truhlářství Dub s.r.o.");
    // The street joins D:NU and D:CA with a blank: "Kounicova" and "12" give "Kounicova 12".
    EXPECT_EQ(user.text("ulice"), "Kounicova 12");
    // The town is the value of D:N; D:NS, which stands before it in the answer, holds the country.
    EXPECT_EQ(user.text("mesto"), "Brno");
    EXPECT_EQ(user.text("psc"), "60200");
    EXPECT_TRUE(server->requests().startsWith("GET /cgi-bin/ares/darv_or.cgi?ico=27074358 HTTP/1.1"));
    EXPECT_FALSE(server->requests().contains("darv_res.cgi")) << "the first answer named the firm";
}

TEST_F(FirmLookupTest, WithoutAFirmInTheFirstAnswerTheSecondIsAskedAndAStreetMayBeMissing) {
    writeBytes("ares/darv_or.cgi", "<are:Ares_odpovedi><D:E>nenalezeno</D:E></are:Ares_odpovedi>");
    // There is no D:NU here, and the tags stand without a root element, so reading them must not
    // depend on a well-formed document.
    writeBytes("ares/darv_res.cgi",
               "<D:OF>Dub a syn</D:OF><D:N>Jihlava</D:N><D:CA>7</D:CA><D:PSC>58601</D:PSC>");
    newPartner().type("kod", "DUB").type("ico", "27074358").click("Data z clipboardu");
    EXPECT_EQ(user.text("nazev"), "Dub a syn");
    EXPECT_EQ(user.text("ulice"), "7") << "a blank and the number, as the field shows it";
    EXPECT_EQ(user.text("mesto"), "Jihlava");
}

TEST_F(FirmLookupTest, AServerWithoutATrustedCertificateOrInClearFillsNothingAndIsNamed) {
    writeBytes("ares/darv_or.cgi", registerAnswer.toUtf8());
    makeFolder("padelek");
    writeBytes("padelek/darv_or.cgi", registerAnswer.toUtf8());
    const WebServer forger("padelek"); // a plain web server on the path, with a firm of its own making
    const QString trusted = server->caFile();
    // Each case breaks one condition: the first keeps the TLS server but takes its authority out
    // of CACERTS, the second keeps the authority but points ARESHOST at the plain server.
    const struct {
        const char* name;
        int port;
        QString authorities;
        const WebServer* asked;
    } cases[] = {
        {"a certificate of no trusted authority", server->port(), {}, server.get()},
        {"a server that speaks in clear", forger.port(), trusted, &forger},
    };
    // One card serves both cases. Its name and street must still be empty after the first, or the
    // second would not start from a blank card.
    newPartner().type("kod", "DUB").type("ico", "27074358");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        storeInstallationSetting("ARESHOST", QString("127.0.0.1:%1").arg(each.port));
        storeInstallationSetting("CACERTS", each.authorities);
        const QString told = QString("Obchodní rejstřík na serveru 127.0.0.1:%1 neodpověděl, nebo jeho "
                                     "certifikát nelze ověřit; karta zůstala beze změny.")
                                 .arg(each.port);
        user.click("Data z clipboardu").sees(told).click("OK");
        EXPECT_EQ(user.text("nazev"), "");
        EXPECT_EQ(user.text("ulice"), "");
        EXPECT_EQ(each.asked->requests(), "") << "no request went over a channel that did not stand";
    }
}

TEST_F(FirmLookupTest, AnAnswerLeftByAnEarlierLookUpFillsNothing) {
    // This file lies outside the served folder and holds a complete firm under another number, so
    // a name on the card could only come from here.
    writeBytes("ARES.XML", registerAnswer.toUtf8());
    for (const QString service : {"darv_or.cgi", "darv_res.cgi"})
        writeBytes("ares/" + service, "<are:Ares_odpovedi><D:E>nenalezeno</D:E></are:Ares_odpovedi>");
    newPartner().type("kod", "DUB").type("ico", "12345679").click("Data z clipboardu");
    EXPECT_EQ(user.text("nazev"), "") << "the register knows no such number";
    EXPECT_TRUE(server->requests().contains("darv_res.cgi?ico=12345679"));
}

TEST_F(FirmLookupTest, WithoutACompanyNumberTheClipboardIsRead) {
    // The lines "Obchodní jméno" and "Ulice a číslo" carry other values that must not win. "Sídlo"
    // is cut at its comma: "Kounicova 12" is the street, the next seven characters " 602 00" trim
    // to the postcode, and the rest is the town.
    setClipboardText("Obchodní jméno: Dub\nObchodní firma: Dub a syn s.r.o.\nUlice a číslo: Stará 1\n"
                     "Sídlo: Kounicova 12, 602 00 Brno\nIČO: 27074358\nStát: Česká republika\n");
    // A number of blanks alone counts as none, so the register is not asked.
    newPartner().type("kod", "DUB").type("ico", "   ").click("Data z clipboardu");
    EXPECT_EQ(user.text("nazev"), "Dub a syn s.r.o.");
    EXPECT_EQ(user.text("ulice"), "Kounicova 12");
    EXPECT_EQ(user.text("psc"), "602 00");
    EXPECT_EQ(user.text("mesto"), "Brno");
    // The card shows ten digits, two zeros before the eight copied; the table in the next test
    // expects fillFromFirmText to leave the eight as they are.
    EXPECT_EQ(user.text("ico"), "0027074358");
    EXPECT_EQ(user.text("stat"), "Česká republika");
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(FirmLookupTest, LabelsOfACopiedExtractFillTheirFields) {
    struct Case {
        QString text;
        Field<QString> field;
        QString value;
    };
    // A case checks one field, so a text that fills two, such as "Sídlo: Brno-střed", is listed
    // once for each.
    const QList<Case> cases{
        {"IČ: 12345678\r\n", obprtn::ico, "12345678"},
        {"ičo: 87654321", obprtn::ico, "87654321"},
        {"Adresa (mapa): Brno", obprtn::psc, "Brno"},
        {"Obec: Zlín\nPSČ: 760 01", obprtn::mesto, "Zlín"},
        {"IČO:27074358", obprtn::ico, "27074358"},
        // The value's length ends inside the two halves of the last character: the line still ends first.
        {"PSČ: 60200\nStát: ČR 😀", obprtn::psc, "60200"},
        {"Sídlo: Stará 1, 60000😀 Brno", obprtn::psc, "60000"},
        // Seven characters right after the label, its blank among them, and then trimmed.
        {"Finanční úřad: 451 Brno\r\n", obprtn::dic, "451 Br"},
        // Without a comma the first seven characters are the postcode and the town begins at the eighth.
        {"Sídlo: Brno-střed", obprtn::psc, "Brno-st"},
        {"Sídlo: Brno-střed", obprtn::mesto, "řed"},
    };
    for (const Case& each : cases) {
        // A new record for each case keeps a value filled by an earlier text from passing for this
        // one's.
        Record partner = openTable(obprtn::table).newRecord();
        EXPECT_TRUE(fillFromFirmText(partner, each.text));
        EXPECT_EQ(partner[each.field], each.value) << each.text.toStdString();
    }
    Record partner = openTable(obprtn::table).newRecord();
    // The result tells whether the text held firm data: one without a known label gives false.
    EXPECT_FALSE(fillFromFirmText(partner, "nic z rejstříku"));
}

} // namespace
} // namespace tavelorn
