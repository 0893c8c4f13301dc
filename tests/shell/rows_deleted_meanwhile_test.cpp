// A row that another login deletes while the user stands on it in a list: the list moves on to a row that the
// user did not choose, and what the user then asks for is refused with the message that the row is gone, the
// row that the list moved on to left as it was.

#include "shell_test.h"

#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/saving/item_kind.h"
#include "handles/obprtn.h"
#include "handles/skjelo.h"
#include "handles/syedit.h"
#include "handles/sypohb.h"
#include "handles/syukol.h"
#include "support/bookkeeper.h"
#include "support/child_process.h"
#include "workflow/tasks/editor/task_rows.h"

namespace tavelorn {
namespace {

using namespace testing;

enum class Deleter { AnotherLoginInThisProgram, AnotherWorkstation };

/// The rows of a list: the one that the user stands on, which the other login deletes, and the one that the
/// list moves on to then.
struct ListRows {
    Cursor chosen, neighbour;
    QString chosenCell = {}; ///< where the case does not name it, as the row's number is known only now
};

struct ListCase {
    const char* what;
    QStringList menu;
    QString grid;
    QString chosenCell; ///< a cell of the chosen row, by which the user picks it; empty when the rows give it
    QString action;     ///< a button, or the steps of a menu parted by '|'
    QString refusal;    ///< empty where the action gives up without a word
    std::function<ListRows(Bookkeeper&)> rows;
    QString search = {}; ///< typed into the window's search box before the row is picked
    QString page = {};   ///< the page whose button acts on the row
};

/// Each makes its rows anew, since the one chosen is deleted each time.
ListRows twoLocations(Bookkeeper&) {
    Cursor table = openTable(skjelo::table, "lokace");
    table.insert({{skjelo::lokace, "AB"}, {skjelo::loknazev, "Sklad AB"}});
    Cursor first = table.openAgain("lokace");
    first.seek("01");
    return {table.clone(), std::move(first)};
}

/// A hook row just before SY ERHL COMMAND2, the save check of the message editor.
ListRows twoHookRows(Bookkeeper&) {
    Cursor table = openTable(syedit::table, "kod");
    table.insert({{syedit::modul, "SY"},
                  {syedit::soubor, "ERHL"},
                  {syedit::polozka, "COMMAND1"},
                  {syedit::typ, "P"},
                  {syedit::validfc, "Zkouska"}});
    Cursor saveCheck = table.openAgain("kod");
    saveCheck.seek("SY", "ERHL", "COMMAND2", "P");
    return {table.clone(), std::move(saveCheck)};
}

/// BETA's task, due last and so listed first, and ALFA's, due a day earlier, after it.
ListRows twoTasks(Bookkeeper&) {
    const Unit unit(session().firm(),
                    Sets{.documents = "01", .stock = "01", .items = "01", .accounting = "01"});
    const auto add = [&](const QString& partner, Date due) {
        Record task = unit.open(syukol::table).newRecord();
        task.set(syukol::prno, "01").set(syukol::prkod, partner);
        TaskSave save{.task = task, .text = "Úkol " + partner, .isNew = true};
        save.responsible.push_back(
            {.zodpoved = "_SPRAVCE", .termin = DateTime(due), .idskup = newGroupId(unit)});
        Cursor row = unit.open(syukol::table, "nrrec");
        row.seek(saveTask(unit, save));
        row.update({{syukol::ajmeno, QString()}}); // the editor that saved it has closed
        return row;
    };
    Cursor earlier = add("ALFA", {2026, 3, 17});
    return {add("BETA", {2026, 3, 18}), std::move(earlier)};
}

/// Two issued invoices; the register stands on the newer, after the older.
ListRows twoInvoices(Bookkeeper& books) {
    const DocumentNumber older = books.write("FV", {{"A1", 1, 100}});
    const DocumentNumber newer = books.write("FV", {{"A1", 2, 100}});
    const auto header = [&](const DocumentNumber& number) {
        Cursor headers = openHeaders(books.unit("FV"));
        headers.seek(number);
        return headers;
    };
    return {header(newer), header(older), newer.text().right(8)};
}

/// Two issued invoices found by their descriptions; the overview stands on the first.
ListRows twoDescribedInvoices(Bookkeeper& books) {
    const auto write = [&](const char* description) {
        Cursor headers = openHeaders(books.unit("FV"));
        headers.seek(books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::popis, description}}}));
        return headers;
    };
    Cursor chosen = write("Kotel k opravě");
    return {std::move(chosen), write("Kotel nový")};
}

/// ZETA, the last partner, and the one before it.
ListRows lastPartner(Bookkeeper& books) {
    books.addPartner("ZETA");
    Cursor partner = openTable(obprtn::table, "partner");
    partner.seek("01", "ZETA");
    Cursor before = partner.clone();
    before.previous();
    return {std::move(partner), std::move(before)};
}

const QString goneRow = "Není vybrán žádný záznam, nebo jej mezitím někdo odstranil.";
const QString goneDocument = "Není vybrán žádný doklad, nebo jej mezitím někdo odstranil.";

const QStringList locationsMenu{"Číselníky", "Skladové", "Skladové lokace"};
const QStringList documentOverview{"Číselníky", "Obchodní", "Přehled dokladů podle popisu"};
const QStringList customerOverview{"Číselníky", "Obchodní", "Přehled zákazníků"};
const ListCase lists[]{
    {"a location deleted", locationsMenu, "polozky", "AB", "Smazat", goneRow, twoLocations},
    {"a location taken stock of", locationsMenu, "polozky", "AB", "Roční inventura", goneRow, twoLocations},
    {"a location edited", locationsMenu, "polozky", "AB", "Opravit", goneRow, twoLocations},
    {"a location opened from the data toolbar", locationsMenu, "polozky", "AB", "detail", goneRow,
     twoLocations},
    {"a hook row removed",
     {"Správa", "Definice", "Doplňkový datový slovník"},
     "grid1",
     "Zkouska",
     "Odstraň",
     goneRow,
     twoHookRows},
    {"a task edited", {"Systém", "Úkoly"}, "polozky", "BETA", "Opravit", goneRow, twoTasks},
    {"an invoice opened", {"Prodej", "Faktury vydané"}, "doklady", "", "Detail", goneDocument, twoInvoices},
    {"a task added to an invoice from the data menu",
     {"Prodej", "Faktury vydané"},
     "doklady",
     "",
     "Data|Nový úkol k dokladu",
     goneRow,
     twoInvoices},
    {"a task's partner opened from the data toolbar",
     {"Systém", "Úkoly"},
     "polozky",
     "BETA",
     "sprkod",
     goneRow,
     twoTasks},
    {"a partner opened", {"Číselníky", "Partneři"}, "partneri", "ZETA", "Partner", goneDocument, lastPartner},
    {"a task added to a document of the overview", documentOverview, "seznam", "Kotel k opravě",
     "info.ukoly.pridat", goneRow, twoDescribedInvoices, "kotel", "Úkoly"},
    {"a file added to a document of the overview", documentOverview, "seznam", "Kotel k opravě",
     "info.soubory.pridat", goneRow, twoDescribedInvoices, "kotel", "Dokumenty"},
    {"a task added to a partner of the overview", customerOverview, "hledej.nazev.seznam", "ZETA",
     "info.ukoly.pridat", goneRow, lastPartner, "", "Úkoly"},
    {"a file added to a partner of the overview",
     {"Číselníky", "Obchodní", "Přehled partnerů"},
     "hledej.nazev.seznam",
     "ZETA",
     "info.soubory.plus",
     goneRow,
     lastPartner,
     "",
     "Dokumenty"},
};

class RowsDeletedMeanwhile : public TwoWorkstations, public WithParamInterface<Deleter> {
protected:
    /// As a list's delete does it, in this program or on the other workstation; this one then hears of the
    /// other's commit, as it does at its next read within moments.
    void deleteElsewhere(const Cursor& row) {
        if (GetParam() == Deleter::AnotherLoginInThisProgram) {
            Cursor doomed = row.clone();
            GuardedTransaction transaction(doomed.database());
            MainDele(doomed);
            transaction.commit();
            return;
        }
        const QString path = row.database().folder() + row.tableName();
        ASSERT_EQ(other().ask(QString("delete %1 %2").arg(path).arg(row.recordNumber())), "deleted");
        row.database().store().catchUp();
    }

    ChildProcess& other() {
        if (!other_) {
            other_.emplace("other_workstation", QStringList{"EVA"}, otherFolder());
            other_->readLine();
        }
        return *other_;
    }

    std::optional<ChildProcess> other_;
};

TEST_P(RowsDeletedMeanwhile, AnActionOnTheChosenRowIsRefusedAndTheNextRowStaysAsItWas) {
    addUser("EVA");
    shell.logIn();
    Bookkeeper books(session().firm());
    books.addPartner("BETA");
    for (const ListCase& list : lists) {
        SCOPED_TRACE(list.what);
        const ListRows rows = list.rows(books);
        const Record neighbour = rows.neighbour.record();
        user.choosePath(list.menu);
        if (!list.search.isEmpty())
            user.type("hodnota", list.search).press("ENTER");
        user.pick(list.grid, list.chosenCell.isEmpty() ? rows.chosenCell : list.chosenCell);
        if (!list.page.isEmpty())
            user.page(list.page);
        const QString title = user.title();
        deleteElsewhere(rows.chosen);

        if (list.action.contains(u'|'))
            user.choosePath(list.action.split(u'|'));
        else
            user.click(list.action);
        if (!list.refusal.isEmpty())
            user.sees(list.refusal).click("OK");
        EXPECT_EQ(user.title(), title) << "nothing opens and nothing is asked";
        Cursor after = rows.neighbour.clone();
        after.refresh();
        EXPECT_FALSE(after.isDeleted());
        EXPECT_EQ(after.record(), neighbour);
        user.choose("Okno", "Zavřít všechna okna");
    }
}

INSTANTIATE_TEST_SUITE_P(, RowsDeletedMeanwhile,
                         Values(Deleter::AnotherLoginInThisProgram, Deleter::AnotherWorkstation),
                         [](const TestParamInfo<Deleter>& deleter) {
                             return deleter.param == Deleter::AnotherWorkstation ? "ByAnotherWorkstation"
                                                                                 : "ByAnotherLogin";
                         });

} // namespace
} // namespace tavelorn
