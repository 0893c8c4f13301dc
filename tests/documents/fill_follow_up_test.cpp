/*
 * Checks how a document made from another one is planned and opened. planFollowUp decides on the
 * series, the window class and the direction, and for an invoice it also locks the source; an
 * empty result means that nothing may be made. GENDOKLAD goes on from such a plan to the window
 * and has to give the lock back if no window comes of it. The rights and settings are changed
 * between calls on the same source, so the order of the steps within a test matters.
 */
#include "core/access/edit_lock.h"
#include "documents/filling/follow_up.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "support/books_test.h"
#include "support/scripted_prompter.h"
#include "ui/windows/mainform.h"

namespace tavelorn {
namespace {

class FollowUps : public BooksTest {
protected:
    // An empty optional is a refusal. Tests that need a series chooser call planFollowUp
    // themselves, as this leaves it out.
    std::optional<FollowUp> plan(const DocumentNumber& source, const QString& kind, bool receipt = false) {
        return planFollowUp(firm.database(), {.source = source, .kind = kind, .receipt = receipt});
    }
    // True only for a lock of this very session. A document held by another user gives false here,
    // so that case has to be checked by comparing ajmeno with the other sign.
    bool isLocked(const DocumentNumber& document) {
        return books.header(document)[sypohb::ajmeno] == session().gaktzamek;
    }
};

TEST_F(FollowUps, AnInvoiceGoesIntoTheSeriesOfItsSourceAndLocksIt) {
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 4, 200}});
    books.permit(order);
    const DocumentNumber note = books.deliver(order);

    firm.set("INS", false, {.module = "FV", .unit = "01"});
    // The right is missing, so the plan is refused, and a refusal must not leave the order locked.
    EXPECT_FALSE(plan(order, "UC"));
    EXPECT_FALSE(isLocked(order));

    firm.set("INS", true, {.module = "FV", .unit = "01"});
    const std::optional<FollowUp> fromOrder = plan(order, "UC");
    ASSERT_TRUE(fromOrder);
    EXPECT_EQ(fromOrder->publicName, "FV0100000000");
    EXPECT_EQ(fromOrder->import, order);
    EXPECT_TRUE(fromOrder->lockedSource);
    EXPECT_TRUE(isLocked(order));

    // The setting belongs to the module of the source, OP, and not to that of the invoice. The
    // order is still locked by the plan above, which shows that the session's own lock does not
    // stop it from planning again.
    firm.set("FAKTJINE", true, {.module = "OP", .unit = "01"});
    QStringList offered;
    const std::optional<FollowUp> unchosen = planFollowUp(
        firm.database(), {.source = order, .kind = "UC", .chooseSeries = [&](const QStringList& series) {
                              offered = series;
                              return QString();
                          }});
    ASSERT_TRUE(unchosen);
    EXPECT_TRUE(offered.contains("FV01"));
    EXPECT_EQ(unchosen->publicName, "FV0100000000") << "choosing nothing invoices into the usual series";

    const std::optional<FollowUp> fromNote = plan(note, "UC");
    ASSERT_TRUE(fromNote);
    EXPECT_EQ(fromNote->publicName, "FV0100000000") << "by the unit of the note's order";
    EXPECT_TRUE(isLocked(note)) << "the note itself is locked";
    // A plan that is not carried through has to be released by whoever asked for it, otherwise the
    // source stays locked.
    releaseSource(firm.database(), *fromNote);
    EXPECT_FALSE(isLocked(note)) << "until the invoice is abandoned";
}

TEST_F(FollowUps, AnOrderThatAnotherUserHasOpenIsNotInvoicedAndTheUserIsToldWho) {
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 4, 200}});
    // Held until the test ends, so that the sign in the order's header belongs to a session that
    // is still there.
    const Lock other = holdSessionSign("_JINY001");
    // The header holds only the sign; this row supplies the name for the message.
    openTable(sylusk::table).insert({{sylusk::jmeno, "Novák"}, {sylusk::userident, "_JINY001"}});
    books.changeHeader(order, {{sypohb::ajmeno, "_JINY001"}});
    user.expect("uživatel Novák");
    EXPECT_FALSE(plan(order, "UC"));
    // The refusal leaves the other user's sign as it was and does not put this session's in its
    // place.
    EXPECT_EQ(books.header(order)[sypohb::ajmeno], "_JINY001");
    EXPECT_FALSE(plan(DocumentNumber("OP0100000099"), "UC")) << "nor one that is not there";
}

TEST_F(FollowUps, ADeliveryGoesWhereTheUserMayDeliverAndTurnsWhenOnlyTheOtherSideMay) {
    // The unit's own dlprij is switched off, so the outcome hangs on the right at location 02,
    // where the order's goods go.
    books.changeUnit("OV", {{syjedn::dlprij, false}});
    const DocumentNumber order = books.write("OV", {{"A1", 4, 100, "02"}});
    books.permit(order);
    firm.set("DLPRIJ", false, {.module = "SK", .unit = "01", .location = "02"});
    EXPECT_FALSE(plan(order, "ZB"));

    firm.set("DLPRIJ", true, {.module = "SK", .unit = "01", .location = "02"});
    const std::optional<FollowUp> note = plan(order, "ZB", false);
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->receipt) << "its goods are received, whatever was asked";
    EXPECT_EQ(note->publicName.left(2), "DL");
    // Planning has a side effect: the session's location becomes the one of the delivery.
    EXPECT_EQ(session().gsklokace, "02");
}

TEST_F(FollowUps, ADeliveryOfAnOrderWithNothingPermittedSaysHowToPermitIt) {
    const DocumentNumber order = books.write("OP", {{"A1", 4, 100}});
    // Hides the fixture's user within this test. The message has to be expected before the plan is
    // made, and verify then confirms that it came.
    ScriptedPrompter user;
    user.expect("Povolte je v okně Rezervace");
    EXPECT_FALSE(plan(order, "ZB"));
    user.verify();
}

TEST_F(FollowUps, OtherKindsTakeTheirSeriesAsTold) {
    const DocumentNumber sale = books.write("FV", {{"A1", 1, 100}});
    firm.set("INS", true, {.module = "FV", .unit = "01"});
    const std::optional<FollowUp> credit = plan(sale, "DO");
    ASSERT_TRUE(credit);
    EXPECT_EQ(credit->publicName, "FV0100000000");
    EXPECT_TRUE(credit->creditNote);
    // Unlike an invoice made from an order, a credit note leaves its source unlocked.
    EXPECT_FALSE(credit->lockedSource);
    firm.set("INS", false, {.module = "FV", .unit = "01"});
    EXPECT_FALSE(plan(sale, "DO")) << "a credit note needs the right to make one too";

    firm.set("REMODUL", "RE", {"FV"});
    EXPECT_FALSE(plan(sale, "SZ")) << "without REJEDNNO nothing is made";
    // INS is still off for FV at this point, so showing the state of a document does not depend on
    // that right.
    const std::optional<FollowUp> state = plan(sale, "ST");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->publicName, "stav" + sale.text());
}

TEST_F(FollowUps, AModuleWithoutADocumentClassOpensTheGeneralDocument) {
    const DocumentNumber sale = books.write("FV", {{"A1", 1, 100}});
    // Without the right a DO plan would be empty, and the checks below read through it without
    // testing it first.
    firm.set("INS", true, {.module = "FV", .unit = "01"});
    ASSERT_EQ(plan(sale, "DO")->windowClass, "fvdoklad01");
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("FV"));
    modules.update({{symods::detail, ""}});
    for (const char* kind : {"DO", "VY"})
        EXPECT_EQ(plan(sale, kind)->windowClass, "evdoklad01") << kind;
}

// The least window that can be opened under a given public name, standing in for the invoice.
struct NewDocument : mainform {
    explicit NewDocument(const QString& name) : mainform("Nový doklad", name) {}
};

TEST_F(FollowUps, AWindowThatRefusesToOpenLeavesItsSourceUnlocked) {
    const DocumentNumber order = books.write("OP", {{"A1", 4, 200}});
    firm.set("INS", true, {.module = "FV", .unit = "01"});
    std::vector<Value> given;
    bool refuses = true;
    registry().objectClass("fvdoklad01", [&](std::span<Value> arguments) {
        given.assign(arguments.begin(), arguments.end());
        return refuses ? Value(false) : Window::createForName<NewDocument>(arguments[0].text());
    });
    const FollowUpRequest request{.source = order, .kind = "UC", .underName = true};
    EXPECT_FALSE(GENDOKLAD(request));
    // The plan had locked the order before the window was tried, so the lock must be undone on
    // this path.
    EXPECT_FALSE(isLocked(order));

    refuses = false;
    const std::shared_ptr<Window> invoice = GENDOKLAD(request, "opmodul");
    ASSERT_TRUE(invoice);
    EXPECT_TRUE(isLocked(order));
    // By position, 0 is the public name, 1 the module, 7 the source document and 8 the register to
    // re-position.
    ASSERT_EQ(given.size(), 10u);
    EXPECT_EQ(given[0].text(), "FV0100000000");
    EXPECT_EQ(given[1].text(), "FV");
    EXPECT_EQ(DocumentNumber(given[7].text()), order);
    EXPECT_TRUE(given[8].text().isEmpty()) << "made under a name, it has no register to re-position";
    invoice->close();

    // Shown, it re-positions the register that asked for it.
    const std::shared_ptr<Window> shown = GENDOKLAD({.source = order, .kind = "UC"}, "opmodul");
    ASSERT_TRUE(shown);
    EXPECT_EQ(given[8].text(), "opmodul");
    shown->close();

    // The fifth argument names the variable that receives the window, which is then looked up as
    // novy.
    Formula("GENDOKLAD(doklad, 'UC', .F., '', 'novy', '')").with("doklad", order).evaluate();
    const std::shared_ptr<Window> named = Window::from(variables::find("novy").value_or(Value(false)));
    ASSERT_TRUE(named) << "a formula gets the window in the variable that it names";
    named->close();
}

} // namespace
} // namespace tavelorn
