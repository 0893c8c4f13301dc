#include "documents/saving/item_kind.h"
#include "payment_order_file_fixture.h"
#include "platform/files/files.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using bank::linesOf;
using bank::record;

class PaymentOrderFileCases : public PaymentOrderFileFixture {
protected:
    User& exportAs(const QString& path) {
        return user.click("Export do banky")
            .pick("exptyp", "ABO – konstantní symbol před kódem banky")
            .click("vyber")
            .picksFile(path)
            .click("Uložit");
    }

    std::vector<Record> stored() const {
        std::vector<Record> found;
        for (const Record& header : openHeaders(books->unit("BP")).startingWith(Prefix{"BP01"}))
            found.push_back(header);
        return found;
    }
};

// An order that another user deleted after the register was shown does not go to the bank; the orders that
// do are left as they were stored, neither marked nor changed.
TEST_F(PaymentOrderFileCases, AnOrderDeletedMeanwhileStaysOutAndTheOthersAreUnchanged) {
    order(100, "1");
    const DocumentNumber gone = order(200, "2");
    order(300, "3");
    user.choose("Finance", "Bankovní příkazy");
    Cursor headers = openHeaders(books->unit("BP"));
    ASSERT_TRUE(headers.seek(gone));
    headers.remove(WriteContext(books->unit("BP")));
    const std::vector<Record> before = stored();
    ASSERT_EQ(before.size(), 2u);

    const QString file = path("prikazy.txt");
    exportAs(file);
    EXPECT_EQ(readBytes(file), heads() + group("00000000010000", "0000000001") +
                                   group("00000000030000", "0000000003") + linesOf({"5 +"}));
    const std::vector<Record> after = stored();
    ASSERT_EQ(after.size(), 2u);
    for (std::size_t at = 0; at < after.size(); ++at)
        EXPECT_EQ(after[at], before[at]) << "the writer changes no order";
}

// A register without orders sends a file of the client header, the file header and the end line only.
TEST_F(PaymentOrderFileCases, AnEmptyRegisterSendsTheHeadersAndTheEnd) {
    user.choose("Finance", "Bankovní příkazy");
    const QString file = path("prazdny.txt");
    exportAs(file);
    EXPECT_EQ(readBytes(file), heads() + linesOf({"5 +"}));
}

} // namespace
} // namespace tavelorn
