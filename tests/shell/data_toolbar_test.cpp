/*
 * Drives the data toolbar as a user would and checks two things: the tool tips of its buttons, and
 * which of them go disabled when the current grid's path leads to nothing. A small invoice window
 * supplies rows and a grid named "doklady"; the fixture creates it, fills it and shows it through
 * the simulated user. Login has to come before the list is filled, because the rows are written
 * under the firm of the session.
 */
#include "core/writes/write_context.h"
#include "handles/sypohb.h"
#include "platform/forms/controls/control.h"
#include "support/test_shell.h"
#include "ui/grids/maingrid.h"
#include "ui/windows/mainform.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A list of invoices, with their partners, whose rows can be marked.
class InvoiceList : public mainform {
public:
    InvoiceList() : mainform("Seznam", "seznam") { setShownData(ShownData::MarkableList); }

    void add(const QStringList& partners) {
        for (const QString& partner : partners) {
            // The number continues from the rows already there: with none, "A" gets FV0126000001
            // and "B" FV0126000002. From the tenth row on the number would grow by a digit, so
            // keep the lists short.
            const DocumentNumber number(QString("FV012600000%1").arg(rows.rowCount() + 1));
            rows.insert({{sypohb::doklad, number}, {sypohb::prkod, partner}},
                        WriteContext(Unit(session().firm(), "FV", "01")));
        }
        refresh();
    }

    Cursor rows = openTable(sypohb::table, "doklad");

private:
    Layout layout() override { return listGrid("doklady").over(rows); }
    bool init() override {
        control<maingrid>("doklady").refresh();
        control<maingrid>("doklady").columns({column("Partner", sypohb::prkod)});
        return true;
    }
};

struct DataToolbar : testing::Test {
    std::shared_ptr<InvoiceList> showList(const QStringList& partners) {
        const auto list = Window::create<InvoiceList>();
        list->add(partners);
        // The lambda holds its own shared pointer, so the window lives as long as the started
        // action needs it.
        user.start([list] { list->show(); });
        return list;
    }

    /// The tool tip of the toolbar's button of this name, as the user sees it when the mouse rests on it.
    static QString toolTipOf(const QString& name) {
        // The toolbar is itself a window, found by its caption. Without it, or without the button,
        // "(none)" comes back, and the comparison then fails with a readable text instead of on a
        // null pointer.
        for (const std::shared_ptr<Window>& window : Window::all())
            if (window->caption() == u"Datové operace")
                if (const Control* button = window->find<Control>(name))
                    return button->toolTip();
        return "(none)";
    }

    TestShell shell;
    User& user = shell.user;
};

TEST_F(DataToolbar, ItsButtonsSayWhatTheyDo) {
    shell.logIn();
    // Both sides are trimmed before they are compared, so the blank at the end of the first tip
    // does not count.
    const std::pair<const char*, const char*> tips[]{
        {"b_top", "Posun na první větu "},
        {"b_bott", "Posun na poslední větu"},
        {"b_find", "Vyhledávání v aktuálním sloupci"},
        {"b_sel", "Označení příp. zrušení označení aktuální věty"},
        {"b_selall", "Označení všech vět"},
        {"b_selno", "Zrušení označení všech vět"},
        {"filtr", "Výběr zobrazených sloupců"},
        {"Detail", "Detail dokladu"},
        {"spozad", "Související objednávka"},
        {"sfaktura", "Související faktura"},
        {"sdodak", "Související dodací list"},
        {"ssaldo", "Související doklad párování"},
        {"sodoklad", "Svázaný doklad"},
        {"kredit", "Informace o kreditu partnera"},
    };
    for (const auto& [name, tip] : tips)
        EXPECT_EQ(toolTipOf(name).trimmed(), QString(tip).trimmed()) << name;
}

// The list's grid is gone while its path stays the current grid: the document and the related documents
// cannot be reached, and the partner's card neither.
TEST_F(DataToolbar, AGridThatIsGoneDisablesWhatActsOnItsRow) {
    shell.logIn();
    const auto list = showList({"A", "B"});
    user.pickRow("doklady", 1);
    // Shows that the button was enabled before the path changed; otherwise the checks below could
    // pass for another reason.
    EXPECT_TRUE(user.isEnabled("sprkod"));
    session().ggrid = "seznam.nikde";
    user.start([] { runCommand("yksystem.systemtool.obnov()"); });
    for (const QString name : {"Detail", "sprkod", "ssaldo", "sfaktura", "sdodak", "spozad"})
        EXPECT_FALSE(user.isEnabled(name)) << name.toStdString();
    // Row 1 was picked above, so row 0 proves that the button moved the list.
    EXPECT_EQ(user.click("b_top").currentRow("doklady"), 0) << "first acts on the selected table";
}

} // namespace
} // namespace tavelorn
