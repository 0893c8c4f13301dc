#include "core/context/unit.h"
#include "documents/filling/follow_up.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "support/books_test.h"
#include "ui/windows/mainform.h"

namespace tavelorn {
namespace {

/// An issued invoice of ALFA, of which the user may make further documents.
class FollowUpClasses : public BooksTest {
protected:
    FollowUpClasses() : sale(books.write("FV", {{"A1", 1, 100}})) {
        firm.set("INS", true, {.module = "FV", .unit = "01"});
        firm.set("INS", true, {.module = "FP", .unit = "01"});
    }

    std::optional<FollowUp> plan(const QString& kind, const QString& series = {}) {
        return planFollowUp(firm.database(), {.source = sale, .kind = kind, .series = series});
    }

    const DocumentNumber sale;
};

// A further document goes into the series it is given, else into its source's own; a credit note is handed
// the source's stock side and the credit flag, the others neither.
TEST_F(FollowUpClasses, AFurtherDocumentGoesIntoTheGivenSeriesOrTheSourcesOwn) {
    const struct {
        const char* kind;
        QString series;
        QString publicName;
        bool creditNote;
    } cases[] = {
        {"VY", "FP01", "FP0100000000", false},
        {"VY", "", "FV0100000000", false},
        {"PZ", "", "FV0100000000", false},
        {"DO", "", "FV0100000000", true},
    };
    for (const auto& c : cases) {
        const std::optional<FollowUp> followUp = plan(c.kind, c.series);
        ASSERT_TRUE(followUp) << c.kind;
        EXPECT_EQ(followUp->publicName, c.publicName) << c.kind;
        EXPECT_EQ(followUp->import, sale) << c.kind;
        EXPECT_EQ(followUp->creditNote, c.creditNote) << c.kind;
        EXPECT_FALSE(followUp->lockedSource) << c.kind;
        if (c.creditNote) {
            EXPECT_EQ(followUp->receipt, bool(books.header(sale)[sypohb::skstr]));
        }
    }
    EXPECT_TRUE(QString(books.header(sale)[sypohb::ajmeno]).trimmed().isEmpty()) << "nothing locks it";
}

// The class is the module's class stem and the target unit's layout as two digits; a layout that the class
// list does not hold falls back on layout 01, without a further test.
TEST_F(FollowUpClasses, ALayoutMissingFromTheClassListFallsBackOnTheFirst) {
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("FV"));
    modules.update({{symods::detail, "zkdoklad"}});
    for (const int layout : {3, 1, 0}) {
        books.changeUnit("FV", {{syjedn::wdno, layout}});
        const std::optional<FollowUp> copy = plan("VY");
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->windowClass, "zkdoklad01") << "layout " << layout;
    }
}

// A delivery of a transfer (a module of kind P) goes to the location it is given, without looking at the
// transfer's permitted items, and counts one more edit of the transfer.
TEST_F(FollowUpClasses, ADeliveryOfATransferGoesToTheLocationGivenAndCountsAnEdit) {
    books.write("FP", {{"A1", 10, 50}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 2, 50}});
    const int edits = books.header(transfer)[sypohb::pocopra];
    UnitScope transfers(firm.unit("SP"));
    session().gsklokace = "01";
    const std::optional<FollowUp> note =
        planFollowUp(firm.database(), {.source = transfer, .kind = "ZB", .location = "02"});
    ASSERT_TRUE(note);
    EXPECT_EQ(note->publicName.left(2), "DL");
    EXPECT_EQ(session().gsklokace, "02");
    EXPECT_EQ(int(books.header(transfer)[sypohb::pocopra]), edits + 1);
}

struct StandIn : mainform {
    explicit StandIn(const QString& name) : mainform("Nový doklad", name) {}
};

/// The arguments that GENDOKLAD hands the window class of the invoices.
class FollowUpArguments : public FollowUpClasses {
protected:
    FollowUpArguments() {
        registry().objectClass("fvdoklad01", [this](std::span<Value> arguments) {
            given.assign(arguments.begin(), arguments.end());
            return Window::createForName<StandIn>(arguments[0].text());
        });
    }

    /// Made under a name for the caller, from the window "fvmodul".
    void makeUnderName(const QString& kind, bool receipt) {
        const std::shared_ptr<Window> named =
            GENDOKLAD({.source = sale, .kind = kind, .receipt = receipt, .underName = true}, "fvmodul");
        ASSERT_TRUE(named);
        named->close();
        ASSERT_EQ(given.size(), 10u);
        EXPECT_EQ(given[0].text(), "FV0100000000");
        EXPECT_EQ(DocumentNumber(given[7].text()), sale);
    }

    std::vector<Value> given;
};

// Made under a name for its caller, a credit note of the issue is made like any further document: with the
// direction passed (a receipt), not the source's, and without the credit flag.
TEST_F(FollowUpArguments, ACreditNoteMadeUnderANameIsMadeLikeAnyFurtherDocument) {
    ASSERT_FALSE(books.header(sale)[sypohb::skstr]) << "an issue";
    makeUnderName("DO", true);
    EXPECT_TRUE(given[6].logical()) << "the direction passed";
    EXPECT_FALSE(given[9].logical()) << "no credit flag";
}

// A window made under a name is filled and saved by its caller, and is handed no calling window to
// re-position.
TEST_F(FollowUpArguments, AWindowMadeUnderANameIsHandedNoCallingWindow) {
    for (const char* kind : {"DO", "VY"}) {
        makeUnderName(kind, false);
        EXPECT_TRUE(given[8].text().trimmed().isEmpty()) << kind;
    }
}

} // namespace
} // namespace tavelorn
