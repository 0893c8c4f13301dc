// With KSKCENY of SK, an imported issue's serial numbers are put right by the numbers that the head office
// has in stock.

#include "consistency/consistency.h"
#include "documents/module.h"
#include "exchange/documents/document_export.h"
#include "exchange/documents/document_import.h"
#include "exchange/module.h"
#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "platform/files/files.h"
#include "platform/tables/work_areas.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

struct Correction {
    const char* name;
    QString code;
    Decimal quantity;
    Decimal price;
    QStringList numbers; ///< one piece each, as the branch names them
    QStringList stored;  ///< "number×quantity" in the head office's copy, one row a number, by number
};

void PrintTo(const Correction& c, std::ostream* out) {
    *out << c.name;
}

/// The head office has at 01 of the serial-numbered S: SN1 2 pieces at 100, SN2 1 at 300, SN3 3 at 50. A
/// branch invoice of S arrives with the numbers that the branch named.
class SerialCorrections : public testing::TestWithParam<Correction> {
protected:
    SerialCorrections() {
        makeFolder(folder);
        office.on(Date(2026, 3, 2));
        branch.on(Date(2026, 3, 2));
        branch.changeUnit("FV", {{syjedn::export_, "1"}, {syjedn::impkod, "FV"}});
        office.changeUnit("FV", {{syjedn::impkod, "FV"}, {syjedn::impno, "FV01"}});
        for (Bookkeeper* books : {&office, &branch}) {
            books->addItem("S", {{skcisl::serno, true}});
            books->addItem("U", {{skcisl::serno, true}});
        }
        office.write("FP", {{"S", 2, 100, "01", {"SN1", "SN1"}},
                            {"S", 1, 300, "01", {"SN2"}},
                            {"S", 3, 50, "01", {"SN3", "SN3", "SN3"}}});
    }

    void correcting() const {
        openTable("DATA\\SYPRIS00")
            .insert({{sypris::jmeno, session().gaktjmeno},
                     {sypris::modul, "SK"},
                     {sypris::typ, "L"},
                     {sypris::pravo, "KSKCENY"},
                     {sypris::val, ".T."}});
    }

    /// The numbers of the head office's copy of the invoice, in their order.
    QStringList storedNumbers(const DocumentNumber& invoice) const {
        Cursor headers = firm.unit("FV").open(sypohb::table, "exdoklad");
        EXPECT_TRUE(headers.seek(invoice));
        QStringList numbers;
        Cursor serials = firm.unit("FV").open(skschb::table, "cislouc");
        for (const Record& row : serials.startingWith(Prefix{headers[sypohb::doklad].padded()}))
            if (!row[skschb::zruseno])
                numbers << row[skschb::scislo] + "×" + row[skschb::mnoz].toString(0);
        return numbers;
    }

    bool received() {
        const QString file = folder + "/POBOCKA.EXP";
        exportDocuments(branch.unit("FV").firm(), {.file = file});
        return importDocuments(firm.database(), {.file = file});
    }

    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper office{firm.database()};
    Bookkeeper branch{firm.database().copyTo("POBOCKA\\")};
    QString folder = firm.path() + "/PRENOSY";
};

TEST_P(SerialCorrections, PutRightByTheNumbersInStock) {
    const Correction& c = GetParam();
    correcting();
    const DocumentNumber invoice = branch.write("FV", {{c.code, c.quantity, c.price, "01", c.numbers}});
    EXPECT_TRUE(received());
    EXPECT_THAT(storedNumbers(invoice), ElementsAreArray(c.stored));
    EXPECT_THAT(checkBooks(firm.database()), IsEmpty());
}

const Correction corrections[]{
    // Single pieces: only a cut row starts a top-up, so nothing takes SN9's place.
    {"ANumberNotInStockGoes", "S", 2, 250, {"SN9", "SN1"}, {"SN1×1"}},
    // SN2 named three times is one row of 3, of which 1 is left, so 3 are missing: the dearest that cost less
    // than 250 first, SN1 and then SN3.
    {"ACutRowIsToppedUpBelowThePrice", "S", 4, 250, {"SN2", "SN2", "SN2"}, {"SN1×2", "SN2×1", "SN3×1"}},
    // Nothing costs less than 40, so the cheapest fill it.
    {"ThenTheCheapest", "S", 4, 40, {"SN2", "SN2"}, {"SN2×1", "SN3×3"}},
    // SN1 keeps its piece, which counts: one piece more of SN1 makes the 3, not 4.
    {"AFittingRowCountsInTheTopUp", "S", 3, 250, {"SN1", "SN2", "SN2"}, {"SN1×2", "SN2×1"}},
    // No item of the document found numbers in stock: nothing tells which are right.
    {"WithNoStockOfNumbersTheRowsStay", "U", 1, 250, {"X1"}, {"X1×1"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SerialCorrections, testing::ValuesIn(corrections),
                         [](const testing::TestParamInfo<Correction>& info) { return info.param.name; });

} // namespace
} // namespace tavelorn
