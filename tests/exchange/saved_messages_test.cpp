// What a client installation sends its exchange server when a user saves a document or a code-list row, as
// the server receives it whole.

#include "handles/skjelo.h"
#include "handles/syexci.h"
#include "handles/szcisl.h"
#include "programs/exchange_goods.h"
#include "service/service_desk.h"
#include "store_station_fixture.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "ui/launchers/launchers.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

class SavedMessages : public StoreStationFixture {
protected:
    SavedMessages() {
        exchangeAlso("SKJELO01", "SKJELO", "LOKACE");
        // A customer's coffee maker, known to both sides.
        openTable("DATA\\SZCISL01")
            .insert({{szcisl::vcislo, "KV-001"}, {szcisl::popis, "Kávovar X200"}, {szcisl::prkod, "ALFA"}});
        startTheServerAndLogIn();
        books.emplace(session().firm());
        stockGoods(*books);
        session().gsklokace = "01";
    }

    std::optional<Bookkeeper> books;
};

/// The messages that the server received, whole, as its detailed log gives each after the connection's name.
QStringList receivedMessages(const QString& log) {
    static const QRegularExpression entry(
        R"((?:^|\r\n)-> [^\r\n]+? con127001[0-9]+ (<\?xml[^\r\n]*\?>(?:\r\n<[^-][^\r\n]*)*))");
    QStringList messages;
    for (const QRegularExpressionMatch& match : entry.globalMatch(log))
        messages << match.captured(1);
    return messages;
}

/// The message among them that holds the text.
QString messageWith(const QString& log, const QString& text) {
    for (const QString& message : receivedMessages(log))
        if (message.contains(text))
            return message;
    return "no message with " + text;
}

/// Whether the text matches the pattern whole.
bool matchesWhole(const QString& text, const QString& pattern) {
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

const QString declaration = R"(<?xml version="1.0" encoding="Windows-1250" standalone="yes"?>)";
// A row element: its name, each field as NAME="value" and a blank, and "/>".
const QString rowOf = R"((?: [A-Z][A-Z0-9_]*="[^"]*")* />)";

TEST_F(SavedMessages, ACodeListRowGoesAsItsHeadItsRowAndItsClosing) {
    user.choose("Číselníky", "Skladové", "Skladové lokace")
        .click("Nový")
        .type("lokace", "02")
        .click("Uložit");
    Cursor list = openTable(syexci::table, "soubor");
    ASSERT_TRUE(list.seek("SKJELO01"));
    const QString reference = list[syexci::impref].trimmed();
    const QString message = messageWith(readText(server.path() + "/SRV.TXT"), "<CISLSAVE=");
    EXPECT_TRUE(matchesWhole(message, QRegularExpression::escape(declaration + "\r\n<CISLSAVE=\"SKJELO\" " +
                                                                 reference + ">\r\n<DOKLDATA") +
                                          rowOf + "\r\n</CISLSAVE>"))
        << message.toStdString();
    EXPECT_THAT(message.toStdString(), HasSubstr(" LOKACE=\"02\" "));
}

// The first line of the supplementary description begins with two blanks and holds a quote and "/>", the
// second is empty and the third plain: the two go as DESC1 and DESC3, the first with its blanks, "˝" and
// "|>".
TEST_F(SavedMessages, ADocumentGoesAsItsHeadRowDescriptionsItemsAndClosing) {
    user.choose("Prodej", "Faktury vydané").click("Nový doklad");
    user.page("Plátce").type("prkod", "ALFA");
    user.page("Ostatní").click("Doplňkový popis");
    user.type("popis1", "  Dodat \"rychle\" />  do Brna").type("popis3", "Třetí řádek").click("Zavřít");
    user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "2").click("Ulož").click("Skončit");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    const QString message = messageWith(readText(server.path() + "/SRV.TXT"), "<NOVYDOKLAD=");
    // A new document's save carries its identity too, so that the server stores it once when it comes twice.
    const QString saveIdentity = R"(\r\n<IDULOZ="[0-9a-f-]+"/>)";
    EXPECT_TRUE(matchesWhole(message, QRegularExpression::escape(declaration + "\r\n<NOVYDOKLAD=\"FV01\" ") +
                                          "[^>]*>\r\n<DOKLDATA" + rowOf + "\r\n<DESC" + rowOf + saveIdentity +
                                          "(?:\r\n<XALI" + rowOf + ")+\r\n</NOVYDOKLAD>"))
        << message.toStdString();
    const QRegularExpressionMatch desc = QRegularExpression("\r\n<DESC ([^\r\n]*)/>").match(message);
    EXPECT_TRUE(
        matchesWhole(desc.captured(1), "DESC1=\"  Dodat ˝rychle˝ \\|>  do Brna *\" DESC3=\"Třetí řádek *\" "))
        << desc.captured(1).toStdString() << "only the lines filled in, in order, whole";
}

// Once stored under the server's number, the invoice saved again goes under the head of a document the
// client holds, with its number, and without the identity of a new save.
TEST_F(SavedMessages, AStoredDocumentSavedAgainGoesUnderItsNumber) {
    user.choose("Prodej", "Faktury vydané").click("Nový doklad");
    user.page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "2").click("Ulož").click("Skončit");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    user.click("Detail").click("Opravit");
    user.page("Plátce").type("kosoba", "Novák");
    user.click("Uložit");
    const QString message = messageWith(readText(server.path() + "/SRV.TXT"), "<DOKLAD=");
    EXPECT_TRUE(matchesWhole(
        message, QRegularExpression::escape(declaration + "\r\n<DOKLAD=\"FV0100000042\" ") +
                     "[^>]*>\r\n<DOKLDATA" + rowOf + "\r\n<DESC />(?:\r\n<XALI" + rowOf + ")+\r\n</DOKLAD>"))
        << message.toStdString();
    EXPECT_TRUE(message.contains(" KOSOBA=\"Novák\" ")) << message.toStdString();
}

// The work done on a service intervention is its own block of texts, from the sixth slot on: it goes as
// DESC6, the fault typed on the customer's page being the header's.
TEST_F(SavedMessages, AServiceInterventionsWorkDoneGoesFromTheSixthDescription) {
    giveTheFirmItsParticulars();
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
    user.page("Zákazník").type("popis", "Neteče voda").click("Provedená práce");
    user.type("popis1", "Vyměněn mlýnek").press("TAB").type("popis2", "  a vyčištěn okruh").press("TAB");
    user.click("Zavřít");
    service_desk::save(user);
    const QString message = messageWith(readText(server.path() + "/SRV.TXT"), "<NOVYDOKLAD=\"SZ01\"");
    const QRegularExpressionMatch desc = QRegularExpression("\r\n<DESC ([^\r\n]*)/>").match(message);
    EXPECT_TRUE(matchesWhole(desc.captured(1), "DESC6=\"Vyměněn mlýnek *\" DESC7=\"  a vyčištěn okruh *\" "))
        << desc.captured(1).toStdString() << "\n"
        << message.left(400).toStdString();
}

} // namespace
} // namespace tavelorn
