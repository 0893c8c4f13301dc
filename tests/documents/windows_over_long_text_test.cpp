// A text longer than its field stays in the box as it was typed: neither a save nor a close may then pass
// by it, in a code-list editor, in a document's header and on a partner's card alike.

#include "accounting/module.h"
#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "handles/uckodp.h"
#include "partners/module.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Runs one scenario over three windows. The `stored...` methods open the tables anew and so tell
// what was really saved, apart from what a window shows.
class OverLongText : public testing::Test {
protected:
    OverLongText() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 100, 100}});
        books.addPartner("BETA", {{obprtn::nazev, "Beta s.r.o."}, {obprtn::psc, "110 00"}});
        // The routine counts its calls and accepts every code. The count is how the test learns
        // whether a refused save still got as far as the check.
        registry().routine("KontrolKod", [this](const QString&) { return ++groupChecks, true; });
        grantOffered(firm, "KONTRAKCE", QString("KontrolKod"), {"UC", "KODP"});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    // An empty string means that no such group is stored, which is the state before the save.
    QString storedGroup(const QString& code) {
        Cursor groups = openTable(uckodp::table, "kodp");
        return groups.seek(code) ? QString(groups[uckodp::kodp]).trimmed() : QString();
    }
    // The fixture writes no FV document, so the first header of the series FV01 is the one the
    // test makes itself.
    QString storedOrderNumber() {
        Cursor headers = openHeaders(books.unit("FV"));
        return headers.seek(Prefix{"FV01"}) ? QString(headers[sypohb::doklno]).trimmed() : QString();
    }
    // The partner exists from the start with the postcode 110 00, so here a refused save must
    // leave an old value and not an empty one.
    QString storedPostcode() {
        Cursor partners = openTable(obprtn::table, "partner");
        return partners.seek("01", "BETA") ? QString(partners[obprtn::psc]).trimmed() : QString();
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade,
                   registerPartners, registerAccounting}};
    // Members are constructed in the order of their declaration, so `firm` has to stand before
    // `books`, which takes its database.
    Bookkeeper books{firm.database()};
    int groupChecks = 0;
    User user;
};

TEST_F(OverLongText, NeitherASaveNorACloseGoesPastIt) {
    // `length` is the limit named in the complaint, and `tooLong` exceeds it by little: 7
    // characters against 6, 22 against 20, 11 against 10. `stored` reads the saved value, and
    // `whenSaved` answers whatever the window says after a successful save.
    const struct {
        const char* window;
        std::function<void(User&)> open;
        QString field, tooLong, fitting;
        int length;
        std::function<QString()> stored;
        std::function<void(User&)> whenSaved;
    } cases[] = {
        {"a code-list editor",
         [](User& user) { user.choose("Číselníky", "Účetní", "Dokladové účetní skupiny").click("Nový"); },
         "kodp", "ZKOUSKA", "ZKOUS", 6, [this] { return storedGroup("ZKOUS"); }, [](User&) {}},
        {"a document's header",
         [](User& user) {
             user.start([] { openNewDocument("FV", "01"); });
             // The document gets a partner and one item first, and the return to the page Plátce
             // brings the tested field back into view.
             user.page("Plátce").type("prkod", "BETA");
             user.click("Vlož").type("kod", "A1").page("Cena").type("dphkod", "T21").type("mnoz", "1");
             user.type("djcena", "200").click("Ulož").click("Skončit").page("Plátce");
         },
         "doklno", "OBJ-2026-000123-BETA-7", "OBJ-2026-000123", 20, [this] { return storedOrderNumber(); },
         [](User& user) { user.sees("Doklad byl uložen").click("OK"); }},
        {"a partner's card",
         [](User& user) {
             user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů").pick("polozky", "BETA");
             user.click("Partner");
         },
         "psc", "602 00 BRNO", "602 00", 10, [this] { return storedPostcode(); }, [](User&) {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.window);
        each.open(user);
        // Title and stored value are taken before the typing, as everything up to the fitting text
        // must leave both unchanged.
        const QString title = user.title(), before = each.stored();
        const int checks = groupChecks;
        const QString complaint = QString("Nejvyšší počet znaků je %1").arg(each.length);
        user.type(each.field, each.tooLong).sees(complaint);

        // The button and the key are tried in turn on the same window, without typing again: the
        // refusal must hold the second time too.
        for (const char* save : {"click", "key"}) {
            // The complaint was already seen once while typing, so a new one is told by the number
            // of notices and not by its text.
            const int notices = int(user.notices().size());
            if (save == std::string("click"))
                user.click("Uložit");
            else
                user.press("CTRL+S");
            EXPECT_EQ(user.notices().size(), notices + 1) << save << ": the box says again why";
            EXPECT_EQ(user.title(), title) << save << ": the window stays open";
            EXPECT_EQ(user.focus(), each.field) << save;
            EXPECT_EQ(user.text(each.field), each.tooLong) << save << ": what was typed is kept";
            EXPECT_EQ(each.stored(), before) << save << ": nothing is saved";
        }
        EXPECT_EQ(groupChecks, checks) << "the list's check is not asked about a row that is not saved";

        // Cancel returns to the window with the long text still in the box, which the next step
        // then replaces by the fitting one.
        user.closeWindow().sees("nejsou uloženy").click("Zrušit");
        EXPECT_EQ(user.title(), title) << "closing asks before it loses what was typed";
        EXPECT_EQ(user.text(each.field), each.tooLong);

        user.type(each.field, each.fitting).click("Uložit");
        each.whenSaved(user);
        EXPECT_EQ(each.stored(), each.fitting) << "a text that fits is saved";
        // The cases share one user and one firm; no window may be left open for the next case to
        // act on by mistake.
        while (!user.windows().isEmpty())
            user.closeWindow();
    }
    // The sum over all the cases: two refused saves and a refused close add nothing, the one good
    // save of the group adds 1, and the other two windows do not use the check.
    EXPECT_EQ(groupChecks, 1) << "the group is checked once, when its key fits";
}

} // namespace
} // namespace tavelorn
