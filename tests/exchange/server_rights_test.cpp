// The exchange server stores what a client's user sends only when that user may do it here: add a document
// or a row of a code list, or change a stored one.

#include "documents/module.h"
#include "exchange/module.h"
#include "exchange/transport/message_rows.h"
#include "exchange/transport/message_text.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/syexci.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

// Each case pairs a change with the right it needs and the place where that right is held. The
// test takes the right away, has the case's message processed and compares state() before and
// after, then gives the right back and sends the same message again. The second half proves that
// the message is a good one, so the first half cannot pass just because the block was malformed.
// The case's name ties it together, as message() picks the block by it.
struct Refusal {
    const char* what;
    const char* right;
    RightPlace place;
};

// GoogleTest finds this by its name and argument type and shows the case's name in place of the
// raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.what;
}

class ServerRights : public TestWithParam<Refusal> {
protected:
    ServerRights() {
        books.addItem("A1");
        invoice = books.write("FV", {{"A1", 1, 500}});
        // The new location case sends a row of this table, so the table is put on the exchange
        // list before any message is processed.
        openTable(syexci::table, "soubor")
            .insert(
                {{syexci::soubor, "SKJELO01"}, {syexci::import, "SKJELO01"}, {syexci::impexpr, "LOKACE"}});
    }

    /// The message of each case, and what must not have changed when it is refused.
    QString message(const QString& what) const {
        QString block;
        // The names must match those of the instantiation below word for word, as any other name
        // falls through to the card. The two invoice blocks carry the same header and differ only
        // in what they name: NOVYDOKLAD the unit FV01, DOKLAD the full number of the stored
        // invoice.
        if (what == u"new invoice")
            block = "<NOVYDOKLAD=\"FV01\" >\r\n" + rowElement("DOKLDATA", changedInvoice()) +
                    "\r\n<DESC />\r\n</NOVYDOKLAD>";
        else if (what == u"changed invoice")
            block = "<DOKLAD=\"" + invoice.text() + "\" >\r\n" + rowElement("DOKLDATA", changedInvoice()) +
                    "\r\n<DESC />\r\n</DOKLAD>";
        else if (what == u"new location")
            block = "<CISLSAVE=\"SKJELO\" >\r\n" +
                    rowElement(
                        "DOKLDATA",
                        Record(books.unit("SK").open(skjelo::table).newRecord()).set(skjelo::lokace, "09")) +
                    "\r\n</CISLSAVE>";
        else
            block = "<CISLSAVE=\"SKCISL\" >\r\n" +
                    rowElement("DOKLDATA", Record(card()).set(skcisl::popis, "Přepsáno")) + "\r\n</CISLSAVE>";
        return messageDeclaration + "\r\n" + block;
    }

    // Works on a copy, so the change exists only in the message until the server stores it.
    Record changedInvoice() const { return Record(books.header(invoice)).set(sypohb::kosoba, "Přepsáno"); }

    Record card() const {
        Cursor cards = books.unit("SK").open(skcisl::table, "kod");
        cards.seek("A1");
        return cards.record();
    }

    QString answerTo(const QString& text) {
        const QString file = "OABC1234.XML";
        registry().call("ZPRAC_XML_SOUBOR", {text, file, 1});
        return readText(file);
    }

    /// What each case would have changed.
    QStringList state() const {
        // A new invoice or location shows as one more entry, a changed invoice or card as another
        // text in its entry, so one comparison of lists serves every case.
        QStringList seen;
        for (const Record& header : books.unit("FV").open(sypohb::table).all())
            seen << header[sypohb::doklad].text() + " " + header[sypohb::kosoba];
        for (const Record& location : books.unit("SK").open(skjelo::table).all())
            seen << location[skjelo::lokace];
        return seen << card()[skcisl::popis];
    }

    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    Bookkeeper books{firm.database()};
    DocumentNumber invoice;
};

TEST_P(ServerRights, WithoutTheRightNothingIsStoredAndNothingAnswered) {
    const Refusal& refusal = GetParam();
    firm.set(refusal.right, false, refusal.place);
    const QStringList before = state();
    const QString answer = answerTo(message(refusal.what));
    // A stored document is answered with DOKLADID and a stored code-list row with an empty
    // CISLRET. Neither may appear, whichever kind the case is.
    EXPECT_THAT(answer.toStdString(), Not(HasSubstr("<DOKLADID=")));
    EXPECT_THAT(answer.toStdString(), Not(HasSubstr("<CISLRET=\"\">")));
    EXPECT_EQ(state(), before);
    // The client gets no reason in this answer, so the refusal is looked for in the server's log.
    EXPECT_THAT(readText("SRV.TXT").toStdString(), HasSubstr("nemá právo"));

    firm.set(refusal.right, true, refusal.place);
    answerTo(message(refusal.what));
    EXPECT_NE(state(), before) << "with the right it is stored";
}

// The right to a document is set for a unit of its module, the right to a code list for the list.
INSTANTIATE_TEST_SUITE_P(, ServerRights,
                         Values(Refusal{"new invoice", "INS", {.module = "FV", .unit = "01"}},
                                Refusal{"changed invoice", "EDIT", {.module = "FV", .unit = "01"}},
                                Refusal{"new location", "INS", {.module = "SK", .list = "JELO"}},
                                Refusal{"changed card", "EDIT", {.module = "SK", .list = "CISL"}}),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces in a test name, so "new invoice"
                             // becomes "new_invoice".
                             QString name = info.param.what;
                             name.replace(' ', '_');
                             return name.toStdString();
                         });

} // namespace
} // namespace tavelorn
