/*
 * Shows two lists of posting lines of one account, those assigned to a document and those assigned
 * to none, and moves the current line from one to the other. Both lists come from the same query,
 * and both directions run through one move, which writes the line, remembers the row to stand on
 * and rebuilds the lists. The account is taken from the header loaded at opening, so that header
 * has to be there before a list is queried. The sums are instead looked up again in the header
 * table, which lets them follow the moves.
 */
#include "bank/open_items/assignment_window.h"

#include "bank/open_items/line_assignment.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/formula/registry.h"
#include "platform/query/query.h"
#include "ui/grids/maingrid.h"
#include "ui/launchers/launchers.h"
#include "ui/windows/shell_link.h"

namespace tavelorn {
namespace {

constexpr int freeListEmpty = 19;     ///< UCKONT 19
constexpr int assignedListEmpty = 20; ///< UCKONT 20
constexpr int mayNotEdit = 50;        ///< UCKONT 50

/// The class of the current layout, or of layout 01, the only one there is so far.
QString assignmentClass() {
    // The layout code picks the class: with "02" it is ucprir02 if the registry has that class,
    // otherwise ucprir01.
    const QString own = "ucprir" + session().gwdno;
    return registry().hasClass(own) ? own : QString("ucprir01");
}

} // namespace

void openAssignment(const DocumentNumber& document) {
    // The values follow the constructor's parameters after the name; the alias goes in blank
    // because the constructor ignores it.
    showNamedWindow("pr" + document.text(), assignmentClass(),
                    {document.module(), document.unit(), Value(), document, false});
}

// An empty value and a plain 0 both mean that no document was given. The number then stays blank
// and initmodul() turns the window down with a message.
ucprir01::ucprir01(const QString& name, const QString& module, const QString& unit, const Value& /*alias*/,
                   const Value& doklad, bool readOnly)
    : basemodul(name, module, unit),
      aktdokl(doklad.isEmpty() || doklad == Value(0) ? DocumentNumber() : doklad.as<DocumentNumber>()),
      jencist(readOnly) {
    property({"aktdokl", [this] { return padded(aktdokl.text(), 12); }, nullptr});
    property("pohbdata", pohbdata);
    property("pririd", pririd);
    property("volneid", volneid);
    // The lists are laid out before init(), and show the lines of the document's account from the start.
    if (hasUnit() && !aktdokl.isEmpty())
        pohbdata = currentHeader();
    method("nastavsql", [this] { nastavsql(); });
    method("priradit", [this] { priradit(); });
    method("zrusit", [this] { zrusit(); });
}

QString ucprir01::captionText() const {
    return caption_.isEmpty() ? basemodul::captionText() : caption_;
}

bool ucprir01::initmodul() {
    if (!hasHeaders() || aktdokl.isEmpty())
        return Chyba("SYMODS", 1), false;
    Cursor header = headers().openAgain("doklad");
    if (!header.seek(aktdokl))
        return Chyba("SYMODS", 1), false;
    // The header comes first: the caption and the query behind nastavsql() both read the account
    // from it.
    pohbdata = header.record();
    caption_ = "Přiřazení dokladu : " + aktdokl.text() + " účtu : " + pohbdata[sypohb::ucetno];
    shell::call("", "pridejdohistorie", {aktdokl.text()});
    nastavsql();
    return true;
}

Layout ucprir01::layout() {
    const auto list = [this](const QString& name, std::optional<Cursor>& rows, std::function<void()> move) {
        return Layout(listGrid(name, {"UC", "KOHB", "05"})
                          .hlklic("IDENT")
                          .over(rows)
                          .lines(14)
                          .activated(std::move(move))
                          .stretch(1));
    };
    // Each sum looks the header up anew when it is computed. Taken from pohbdata, it would stay at
    // the value from the opening after lines had moved.
    const auto sum = [this](const QString& name, std::function<Decimal(const Record&)> part) -> Control& {
        return computed(name, [this, part] { return Value(part(currentHeader())); }).mask("999 999 999.99");
    };
    // Without the account the query has nothing to select by, so both lists stay unset, and move()
    // treats an unset list as an empty one.
    if (hasUnit() && pohbdata.has(sypohb::ucetno)) {
        assigned_ = linesOf(aktdokl);
        free_ = linesOf({});
    }
    return Column{
        Row{
            Column{label("Přiřazeno"), list("prirazeno", assigned_, [this] { zrusit(); })}.stretch(1),
            Column{spacer(), button("priradit", "<", [this] { priradit(); }).toolTip("Přiřadit k dokladu"),
                   button("zrusit", ">", [this] { zrusit(); }).toolTip("Uvolnit z dokladu"), spacer()},
            Column{label("Zbývá přiřadit"), list("volne", free_, [this] { priradit(); })}.stretch(1),
        }
            .stretch(1),
        Form{
            {"Součet", Row{sum("ucmd", [](const Record& h) { return h[sypohb::uhraz]; }),
                           sum("ucdal", [](const Record& h) { return h[sypohb::pouzit]; }), spacer()}},
            {"Rozdíl", sum("rozdil", [](const Record& h) { return h[sypohb::uhraz] - h[sypohb::pouzit]; })},
        },
        Buttons{spacer(), closeButton()},
    };
}

// A blank open item selects the lines that belong to no document, which is how the free list is
// made. Cancelled lines are in neither list. The rows are ordered by amount, so a place in the
// list has to be remembered by IDENT and not by position.
Cursor ucprir01::linesOf(const DocumentNumber& openItem) const {
    const Cursor lines = unit().open(uckohb::table);
    return Query("SELECT * FROM linky WHERE ucetno == ucet AND saldo == doklad AND !zruseno ORDER BY castka")
        .from("linky", lines)
        .with("ucet", padded(pohbdata[sypohb::ucetno], 10))
        .with("doklad", padded(openItem.text(), 12))
        .run();
}

// Gives an empty record when there is no unit or document, or when the header is no longer found.
Record ucprir01::currentHeader() const {
    if (!hasUnit() || aktdokl.isEmpty())
        return Record();
    Cursor header = openHeaders(unit());
    return header.seek(aktdokl) ? header.record() : Record();
}

void ucprir01::nastavsql() {
    // The caption is filled only once initmodul() has found the header, so an empty one marks a
    // window without a document. activated() comes through here too and must not query for it.
    if (caption_.isEmpty())
        return; // not opened on a document
    const auto rebuild = [this](std::optional<Cursor>& rows, const DocumentNumber& openItem,
                                const QString& standOn) {
        rows = linesOf(openItem);
        // The remembered line may have left the list meanwhile; only then does the list go to its
        // first row.
        if (!standOn.isEmpty())
            rows->locate([&](const Record& line) { return line[uckohb::ident] == standOn; }) || rows->top();
    };
    rebuild(assigned_, aktdokl, pririd);
    rebuild(free_, {}, volneid);
    for (const char* name : {"prirazeno", "volne"})
        if (auto* grid = dynamic_cast<Grid*>(find(name)))
            grid->reload();
    refresh();
}

void ucprir01::priradit() {
    move(free_, volneid, aktdokl, freeListEmpty);
}

void ucprir01::zrusit() {
    move(assigned_, pririd, {}, assignedListEmpty);
}

// The list must be the member itself and not a copy, because its address later tells which grid
// gets the focus. The checks run in order, an empty list before the right EDIT, and nothing is
// written until both have passed.
void ucprir01::move(std::optional<Cursor>& list, QString& standOn, const DocumentNumber& to,
                    int emptyMessage) {
    if (!list || list->atEnd())
        return void(Chyba("UCKONT", emptyMessage));
    if (!Ispris("EDIT", placeOf(unit())))
        return void(Chyba("UCKONT", mayNotEdit));
    const QString ident = (*list)[uckohb::ident];
    // The open item is taken as the list shows it, not read afresh. If the list shows a line as
    // free and another user has since given it to a document, moveLine() sees the difference and
    // answers Changed instead of taking the line away.
    const DocumentNumber from = (*list)[uckohb::saldo];
    const LineMove moved = moveLine(unit(), ident, from, to);
    // The neighbour has to be noted before nastavsql() replaces this cursor. With rows A, B, C and
    // the move made on B, the list stands on C afterwards; with the move made on C, nothing is
    // remembered.
    list->next();
    standOn = list->atEnd() ? QString() : QString((*list)[uckohb::ident]);
    nastavsql();
    // The lists are already rebuilt when the message appears, so the user sees the present state
    // behind it. The enum values are the message numbers, 51 and 52; a line that is gone just
    // disappears from the list without a message.
    if (moved == LineMove::Changed || moved == LineMove::Locked)
        Chyba("UCKONT", int(moved));
    if (Control* grid = find(&list == &free_ ? "volne" : "prirazeno"))
        grid->setFocus();
}

void ucprir01::activated(bool /*firstTime*/) {
    // Lines may have been moved elsewhere while the window was in the background, so each
    // activation queries again.
    nastavsql();
    setShownData(ShownData::List);
}

void ucprir01::whenDeactivated() {
    setShownData(ShownData::None);
}

} // namespace tavelorn
