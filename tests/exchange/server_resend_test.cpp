// A client whose answer was lost sends the same save of a new document again; the server stores it once.

#include "documents/module.h"
#include "exchange/module.h"
#include "exchange/transport/message_rows.h"
#include "exchange/transport/message_text.h"
#include "handles/skuchb.h"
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

// The fixture brings in ten pieces of A1 and writes one FV document as a model, whose header and
// line newInvoice() copies into a message under a given identity. numberIn() has the message
// processed and takes the stored document's number from the answer file, while invoices() counts
// what is stored. The test compares numbers and counts after sending one identity twice and
// another once.
class ServerResend : public Test {
protected:
    ServerResend() {
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 200}});
        model = books.write("FV", {{"A1", 1, 500}});
    }

    /// A new invoice like the model, sent under the identity of its save.
    QString newInvoice(const QString& identity) const {
        Record item = books.lines(model).front();
        // The copy must not carry the number of the model's own line, or it would point at a row
        // that is already stored.
        item.set(skuchb::cislouc, "").set(skuchb::zmena, true);
        return messageDeclaration + "\r\n<NOVYDOKLAD=\"FV01\" >\r\n" +
               rowElement("DOKLDATA", books.header(model)) + "\r\n<DESC />\r\n<IDULOZ=\"" + identity +
               "\"/>\r\n" + rowElement("XALI", item) + "\r\n</NOVYDOKLAD>";
    }

    QString numberIn(const QString& message) {
        registry().call("ZPRAC_XML_SOUBOR", {message, "OABC1234.XML", 1});
        const QString answer = readText("OABC1234.XML");
        const qsizetype at = answer.indexOf("<DOKLADID=\"");
        // The searched text is 11 characters long and a document number 12, as in FV0100000042. An
        // answer without a number gives a null string, which the test reads as nothing stored.
        return at < 0 ? QString() : answer.mid(at + 11, 12);
    }

    qsizetype invoices() const {
        return openHeaders(books.unit("FV")).startingWith(Prefix{"FV"}).records().size();
    }

    // The firm must stand before the bookkeeper, which takes its database while the members are
    // being initialised.
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    Bookkeeper books{firm.database()};
    DocumentNumber model;
};

TEST_F(ServerResend, TheSameSaveSentAgainIsAnsweredWithTheStoredDocumentAndAnotherSaveIsStoredAnew) {
    const qsizetype before = invoices();
    const QString first = numberIn(newInvoice("11111111-aaaa"));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(numberIn(newInvoice("11111111-aaaa")), first) << "its first answer was lost";
    EXPECT_EQ(invoices(), before + 1);
    // The repeated message must not add its line to the stored document a second time either.
    EXPECT_THAT(books.lines(DocumentNumber(first)), SizeIs(1));

    const QString other = numberIn(newInvoice("22222222-bbbb"));
    EXPECT_FALSE(other.isEmpty());
    EXPECT_NE(other, first);
    EXPECT_EQ(invoices(), before + 2);
}

} // namespace
} // namespace tavelorn
