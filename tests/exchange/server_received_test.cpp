// What clients send the exchange server, over the socket as a client installation sends it, is stored so that
// it stays whole and every client finds it again: a code-list row as changed when the server stored it, a
// document that the server does not hold under its own number with its items, a long description whole.

#include "exchange/transport/message_rows.h"
#include "exchange_server_fixture.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

class ServerReceived : public ExchangeServer {
protected:
    ServerReceived() {
        openTable("DATA\\SKCISL01")
            .insert({{skcisl::kod, "A1"},
                     {skcisl::popis, "Šroubovák"},
                     {skcisl::mjedn, "ks"},
                     {skcisl::kodz, "ZBOZI"},
                     {skcisl::dphnak, "T21"},
                     {skcisl::dphprod, "T21"},
                     {skcisl::aktivni, true},
                     {skcisl::datopra, before}},
                    asSupplied());
        Cursor units = openTable("DATA\\SYJEDN00", "jednno");
        units.seek("FV", "01");
        units.update({{syjedn::ident, 40}, {syjedn::dident, 40}}, asSupplied());
    }

    /// As though the unit's documents had been numbered up to that serial.
    static void countInvoicesTo(int serial) {
        Cursor units = openTable("DATA\\SYJEDN00", "jednno");
        units.seek("FV", "01");
        units.update({{syjedn::ident, serial}}, asSupplied());
    }

    /// The number that the server's answer gives the document; empty when it gives none.
    static QString numberIn(const QString& answer) {
        const qsizetype at = answer.indexOf("<DOKLADID=\"");
        return at < 0 ? QString() : answer.mid(at + 11, DocumentNumber::width);
    }

    /// What the server answers Eva's message of these blocks.
    QString sent(const QString& blocks) {
        return fetch(*eva, send(*eva, messageDeclaration + "\r\n" + blocks));
    }

    /// An issued invoice as a client sends it, of two pieces of A1 at 500 Kč and 21 % VAT, under its key
    /// (a number, or module and unit for a new one), with the descriptions given.
    static QString invoice(const QString& head, const QString& key, const QString& descriptions = {}) {
        const DocumentNumber number(key.size() == 4 ? key + "00000001" : key);
        Record header = openTable("DATA\\SYPOHB01").newRecord();
        header.set({{sypohb::doklad, key.size() == 4 ? DocumentNumber() : number},
                    {sypohb::cislodokl, number.text().mid(4).toInt()},
                    {sypohb::prkod, "ALFA"},
                    {sypohb::kodp, "TUZ"},
                    {sypohb::vystdat, Date(2026, 3, 16)},
                    {sypohb::phdat, Date(2026, 3, 16)},
                    {sypohb::devcastka, 1210_d},
                    {sypohb::dph, 210_d},
                    {sypohb::castka, 1210_d}});
        Record item = openTable("DATA\\SKUCHB01").newRecord();
        item.set({{skuchb::cislouc, number.itemKey(1)},
                  {skuchb::cislopz, number.itemKey(1)},
                  {skuchb::typ, "SK"},
                  {skuchb::lokace, "01"},
                  {skuchb::kod, "A1"},
                  {skuchb::mnoz, 2_d},
                  {skuchb::djcena, 500_d},
                  {skuchb::dphkod, "T21"},
                  {skuchb::dcena, 1210_d},
                  {skuchb::dcenadph, 210_d},
                  {skuchb::cena, 1210_d},
                  {skuchb::cenadph, 210_d},
                  {skuchb::zmena, true}});
        return "<" + head + "=\"" + key + "\" >\r\n" + rowElement("DOKLDATA", header) + "\r\n<DESC " +
               descriptions + "/>\r\n" + rowElement("XALI", item) + "\r\n</" + head + ">";
    }

    static std::optional<Record> header(const QString& number) {
        Cursor headers = openTable("DATA\\SYPOHB01", "doklad");
        return headers.seek(DocumentNumber(number)) ? std::optional(headers.record()) : std::nullopt;
    }

    /// The keys and codes of the document's live items: "FV010000007700000001 A1".
    static QStringList items(const QString& number) {
        QStringList found;
        for (const Record& row : openTable("DATA\\SKUCHB01", "cislouc").startingWith(Prefix{number}))
            found << row[skuchb::cislouc] + " " + row[skuchb::kod];
        return found;
    }

    /// The document's description rows: type, and then the text.
    static std::vector<std::pair<QString, QString>> descriptions(const QString& number) {
        std::vector<std::pair<QString, QString>> rows;
        for (const Record& row : openTable("DATA\\SYDESC01", "doklad").startingWith(DocumentNumber(number)))
            rows.emplace_back(row.padded(sydesc::typ), row[sydesc::popis]);
        return rows;
    }

    const DateTime before{Date(2026, 3, 16), 8, 0, 0};
    const DateTime stored{Date(2026, 3, 16), 9, 30, 0}; // the server's clock
    std::unique_ptr<ExchangeClient> eva = client("EVA");
};

TEST_F(ServerReceived, ACodeListRowIsChangedWhenTheServerStoresItSoThatOtherClientsReceiveIt) {
    ASSERT_TRUE(eva->connected());
    Cursor cards = openTable("DATA\\SKCISL01", "kod");
    ASSERT_TRUE(cards.seek("A1"));
    // Eva's copies carry the times that she last had them at, which are before Adam's last changes.
    const Record changed = Record(cards.record()).set(skcisl::popis, "Šroubovák plochý");
    const Record added = Record(cards.newRecord()).set({{skcisl::kod, "A2"}, {skcisl::datopra, before}});
    for (const Record& card : {changed, added})
        sent("<CISLSAVE=\"SKCISL\" >\r\n" + rowElement("DOKLDATA", card) + "\r\n</CISLSAVE>");
    for (const QString code : {"A1", "A2"}) {
        ASSERT_TRUE(cards.seek(code)) << code.toStdString();
        EXPECT_EQ(cards[skcisl::datopra], stored) << code.toStdString();
    }
    EXPECT_EQ(cards.seek("A1") ? cards[skcisl::popis] : QString(), "Šroubovák plochý");

    std::unique_ptr<ExchangeClient> adam = client("ADAM");
    const QString changes =
        fetch(*adam, send(*adam, messageDeclaration + "\r\n" +
                                     R"(<CISL1AKT="16.03.2026 09:00:00" SOUBOR="SKCISL"/>)"));
    EXPECT_THAT(rowsOf(changes, "CISLRET"), ElementsAre("SKCISL A1", "SKCISL A2"));
}

TEST_F(ServerReceived, ADocumentThatTheServerDoesNotHoldIsMadeUnderItsOwnNumberWithItsItems) {
    const struct {
        const char *head, *number;
        int visible;
        Matcher<std::string> item;
    } cases[] = {
        // Made while the client was cut off: its items keep the keys that they came with.
        {"OFFDOKLAD", "FV0100000077", 77, Eq("FV010000007700000001 A1")},
        // The rules number its items, under the document's number.
        {"DOKLAD", "FV0100000078", 78, AllOf(StartsWith("FV0100000078"), EndsWith(" A1"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        EXPECT_THAT(sent(invoice(c.head, c.number)).toStdString(),
                    HasSubstr(QString("<DOKLADID=\"%1\"/>").arg(c.number).toStdString()));
        const std::optional<Record> made = header(c.number);
        ASSERT_TRUE(made);
        EXPECT_EQ((*made)[sypohb::cislodokl].toInt64(), c.visible);
        EXPECT_EQ((*made)[sypohb::devcastka], 1210_d) << "its one item, counted once";
        const QStringList lines = items(c.number);
        ASSERT_THAT(lines, SizeIs(1)) << "a document with its item";
        EXPECT_THAT(lines.front().toStdString(), c.item);
    }
    // The unit's counter, come to the numbers taken, passes over them; the visible numbers go on after the
    // last one taken.
    countInvoicesTo(76);
    EXPECT_EQ(numberIn(sent(invoice("NOVYDOKLAD", "FV01"))), "FV0100000079");
    const std::optional<Record> next = header("FV0100000079");
    ASSERT_TRUE(next);
    EXPECT_EQ((*next)[sypohb::cislodokl].toInt64(), 79) << "and so do the visible ones";
}

TEST_F(ServerReceived, ADescriptionLongerThanARowIsKeptWholeInRowsOf200Characters) {
    const QString number = numberIn(
        sent(invoice("NOVYDOKLAD", "FV01", R"(DESC1="První" DESC2="Druhý" DESC3="Třetí" DESC4="Čtvrtý" )")));
    ASSERT_THAT(descriptions(number), SizeIs(4));

    const QString text = QString(200, u'a') + QString(200, u'b') + QString(50, u'c');
    sent(invoice("DOKLAD", number, "DESC1=\"" + text + R"(" DESC2="Druhý" DESC6="Výměna ložiska" )"));
    EXPECT_THAT(descriptions(number),
                ElementsAre(Pair(" 0", "Výměna ložiska"), Pair("A0", QString(200, u'a')),
                            Pair("A1", QString(200, u'b')), Pair("A2", QString(50, u'c')),
                            Pair("A4", "Druhý")))
        << "the block's rows after the long text go, and the next slot skips a character";
}

/// A header of a module without items, as a client sends it new, with the elements given after its texts.
QString headerOnly(const QString& unit, const QString& symbol, const QString& more = {}) {
    Record header = openTable("DATA\\SYPOHB01").newRecord();
    header.set({{sypohb::vsymbol, symbol}, {sypohb::phdat, Date(2026, 3, 16)}, {sypohb::devcastka, 300_d}});
    return "<NOVYDOKLAD=\"" + unit + "\" >\r\n" + rowElement("DOKLDATA", header) + "\r\n<DESC />" + more +
           "\r\n</NOVYDOKLAD>";
}

// The new invoice and the new payment order take their numbers without the module as their variable symbols;
// a received invoice keeps the supplier's symbol that it came with.
TEST_F(ServerReceived, ANewDocumentOfTheFourModulesTakesItsNumberAsItsVariableSymbol) {
    const auto sentWithSymbol = [](QString message) {
        return message.replace("VSYMBOL=\"\"", "VSYMBOL=\"555\"");
    };
    const struct {
        const char* unit;
        QString message;
        bool numbered;
    } cases[] = {
        {"FV01", sentWithSymbol(invoice("NOVYDOKLAD", "FV01")), true},
        {"ZP01", headerOnly("ZP01", "555"), true},
        {"FP01", sentWithSymbol(invoice("NOVYDOKLAD", "FP01")), false},
    };
    for (const auto& c : cases) {
        ASSERT_THAT(c.message.toStdString(), HasSubstr("VSYMBOL=\"555\"")) << c.unit;
        const QString number = numberIn(sent(c.message));
        ASSERT_TRUE(number.startsWith(c.unit)) << c.unit << ": " << number.toStdString();
        const std::optional<Record> made = header(number);
        ASSERT_TRUE(made) << c.unit;
        EXPECT_EQ((*made)[sypohb::vsymbol], c.numbered ? number.mid(2) : QString("555")) << c.unit;
    }
}

TEST_F(ServerReceived, ADocumentOfAModuleWithoutItemsIsStoredWithoutTheItemsItCameWith) {
    Record item = openTable("DATA\\SKUCHB01").newRecord();
    item.set({{skuchb::cislouc, "ZP01ZZZZZZZZ00000001"},
              {skuchb::typ, "SK"},
              {skuchb::kod, "A1"},
              {skuchb::mnoz, 1_d},
              {skuchb::zmena, true}});
    const QString number = numberIn(sent(headerOnly("ZP01", "", "\r\n" + rowElement("XALI", item))));
    ASSERT_TRUE(number.startsWith("ZP01")) << number.toStdString();
    ASSERT_TRUE(header(number));
    EXPECT_EQ((*header(number))[sypohb::devcastka], 300_d);
    EXPECT_THAT(items(number), IsEmpty());
    EXPECT_THAT(items("ZP01ZZZZZZZZ"), IsEmpty());
}

// The server holds the invoice's first and seventh descriptions; the client's next save carries the first
// alone: the seventh, the second of the blank block, is deleted as an empty slot.
TEST_F(ServerReceived, ADescriptionThatTheMessageNoLongerCarriesIsDeleted) {
    const QString number = numberIn(sent(invoice("NOVYDOKLAD", "FV01", R"(DESC1="První" DESC7="Sedmý" )")));
    ASSERT_THAT(descriptions(number), ElementsAre(Pair(" 1", "Sedmý"), Pair("A0", "První")));
    sent(invoice("DOKLAD", number, R"(DESC1="První" )"));
    EXPECT_THAT(descriptions(number), ElementsAre(Pair("A0", "První")));
}

// Made while the client was cut off, an invoice that issues two pieces of A1, of which the server's stock
// holds none, is stored with its item all the same; the item gets no delivery, and the import's error log
// says why.
TEST_F(ServerReceived, AnInvoiceMadeOffLineThatTheStockDoesNotCoverIsStoredWithoutADelivery) {
    Cursor units = openTable("DATA\\SYJEDN00", "jednno");
    units.seek("FV", "01");
    units.update({{syjedn::dlvyd, true}}, asSupplied());
    const auto deliveries = [] {
        int rows = 0;
        for (Cursor all = openTable("DATA\\SKZBHB01", "cislozb");
             const Record& row : all.startingWith(Prefix{QString()}))
            rows += row[skzbhb::cislozb].isEmpty() ? 0 : 1;
        return rows;
    };
    const int before = deliveries();
    EXPECT_THAT(sent(invoice("OFFDOKLAD", "FV0100000090")).toStdString(),
                HasSubstr("<DOKLADID=\"FV0100000090\"/>"));
    EXPECT_THAT(items("FV0100000090"), ElementsAre("FV010000009000000001 A1"));
    EXPECT_EQ(deliveries(), before);
    EXPECT_THAT(readText("DATA\\IMPCHYBY.TXT").toStdString(),
                HasSubstr(" Na dokladu FV0100000090 nebylo možné dodat zboží A1."));
}

// A stored order of ten pieces of A1, delivered in full by one delivery row and its layer; the client raises
// the order to twelve. A receipt whose layer has been drawn on keeps its delivery; one whose layer is
// untouched, and an issue whatever its layer, have theirs cancelled, each cancellation written down.
TEST_F(ServerReceived, AnOrderRaisedKeepsOnlyTheDeliveryOfAReceiptWhoseLayerHasBeenDrawnOn) {
    const struct {
        const char* what;
        bool receipt;
        Decimal left; // of the layer's ten pieces
        bool cancelled;
    } cases[] = {
        {"a receipt whose layer has been drawn on", true, 4_d, false},
        {"a receipt whose layer is untouched", true, 10_d, true},
        {"an issue", false, 4_d, true},
    };
    int serial = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DocumentNumber order("OV", "01", serial), note("DL", "01", serial);
        ++serial;
        const QString item = order.itemKey(1), delivery = note.itemKey(1);
        openTable("DATA\\SYPOHB01").insert({{sypohb::doklad, order}, {sypohb::prkod, "ALFA"}}, asSupplied());
        Cursor items = openTable("DATA\\SKPZHB01");
        items.insert({{skpzhb::cislopz, item},
                      {skpzhb::typ, "SK"},
                      {skpzhb::kod, "A1"},
                      {skpzhb::lokace, "01"},
                      {skpzhb::skstr, c.receipt},
                      {skpzhb::mnobje, 10_d},
                      {skpzhb::mnpovo, 10_d},
                      {skpzhb::dodano, 10_d}},
                     asSupplied());
        openTable("DATA\\SKZBHB01")
            .insert({{skzbhb::cislozb, delivery}, {skzbhb::cislopz, item}, {skzbhb::mnopr, 10_d}},
                    asSupplied());
        openTable("DATA\\SKROHB01")
            .insert({{skrohb::cisloro, note.text().mid(2)},
                     {skrohb::cislopz, item},
                     {skrohb::cislozb, delivery},
                     {skrohb::mnoz, 10_d},
                     {skrohb::zbyva, c.left}},
                    asSupplied());
        Record header = openTable("DATA\\SYPOHB01").newRecord();
        header.set({{sypohb::doklad, order}, {sypohb::prkod, "ALFA"}});
        Record raised = openTable("DATA\\SKPZHB01").newRecord();
        raised.set({{skpzhb::cislopz, item},
                    {skpzhb::typ, "SK"},
                    {skpzhb::kod, "A1"},
                    {skpzhb::lokace, "01"},
                    {skpzhb::skstr, c.receipt},
                    {skpzhb::mnobje, 12_d},
                    {skpzhb::mnpovo, 10_d},
                    {skpzhb::dodano, 10_d},
                    {skpzhb::opravil, "EVA"},
                    {skpzhb::zmena, true}});
        sent("<DOKLAD=\"" + order.text() + "\" >\r\n" + rowElement("DOKLDATA", header) + "\r\n<DESC />\r\n" +
             rowElement("XALI", raised) + "\r\n</DOKLAD>");
        Cursor deliveries = openTable("DATA\\SKZBHB01", "cislozb");
        const bool kept = deliveries.seek(delivery);
        EXPECT_EQ(kept, !c.cancelled);
        if (kept) {
            EXPECT_FALSE(deliveries[skzbhb::zruseno]);
        }
        if (c.cancelled) {
            ASSERT_TRUE(deliveries.seek(delivery.toLower()))
                << "the cancelled row keeps its key in lower case";
            EXPECT_TRUE(deliveries[skzbhb::zruseno]);
            EXPECT_EQ(deliveries[skzbhb::opravil], "EVA");
        }
        const QString cancellations = fileExists("RUSENI.TXT") ? readText("RUSENI.TXT") : QString();
        EXPECT_EQ(QRegularExpression("COM_SERVER rusi polozku *" + item + " *" + delivery)
                      .match(cancellations)
                      .hasMatch(),
                  c.cancelled)
            << cancellations.toStdString();
    }
}

} // namespace
} // namespace tavelorn
