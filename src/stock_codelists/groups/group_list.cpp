/*
 * Shows one level of the item group tree in a grid and lets the user walk it. The level is the
 * code in `aktualnikod`, which nastavsql() turns into a key range and a row test. init(), goDown()
 * and goUp() change it through listLevel(). `historie` and `cesta` describe the same path, so
 * going down extends both and going up shortens both. The buttons start from the `kompkod` of the
 * current row and look it up among the goods before they pick, edit or remove anything.
 */
#include "stock_codelists/groups/group_list.h"

#include "codelists/editors/opening.h"
#include "codelists/lists/pick_target.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "handles/listrow.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skvkus.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "platform/values/text.h"
#include "stock_codelists/items/item_removal.h"

namespace tavelorn {
namespace {

const RightPlace items{"SK", "CISL"};
const QString arrow = "->";

} // namespace

// `call` belongs to the base and is filled before these members, so they can read it. An empty
// date or location falls back to the session's value.
GroupList::GroupList(const ListCall& given)
    : sycisl(given), datum(call.date.isEmpty() ? session().gdatum : call.date),
      lokace(call.location.isEmpty() ? session().gsklokace : call.location),
      kodlen_(table().record().definition(skvkus::kod).width), klic_(call.keyField),
      goods_(unit().open(skcisl::table, "kod")), stock_(unit().open(skstlo::table, "kod")),
      prices_(unit().open(skcsci::table, "kod", Direction::Descending)),
      workItems_(unit().open(vkcisl::table, "kod")), ulozsk(unit().open(skcisl::table, "kod")) {
    // The level is the start of the listing; a start value would narrow it once more.
    call.start = Value();
    // The relation set up in opensoub() reads prices through this cursor, so cancelled price rows
    // stay out of the grid.
    prices_.setTest([](const Record& row) { return !row[skcsci::zruseno]; });
    aktualnikod = QString(kodlen_, u' ');
    property("aktualnikod", aktualnikod);
    property("cesta", cesta);
    property("datum", datum);
    property("lokace", lokace);
}

bool GroupList::allows(const QString& right) const {
    return Ispris(right, items);
}

// The look

Layout GroupList::searchBar() {
    return Row{
        button("zpet", "<", [this] { goUp(); }).toolTip("O úroveň výš"),
        button("dale", ">", [this] { goDown(); }).toolTip("Do vybrané skupiny"),
        field("cesta", cesta).length(120).width(50).stretch(1).readOnly(),
        field("aktualni", aktualni).caption("Zobrazovat pouze aktualni položky").changed([this] {
            nastavsql();
        }),
    };
}

Layout GroupList::layout() {
    const Layout base = sycisl::layout();
    // Backspace counts only without modifiers, because QKeyCombination compares them together with
    // the key.
    polozky().activated([this] { goDown(); }).keys([this](QKeyCombination key) {
        if (key != QKeyCombination(Qt::Key_Backspace))
            return false;
        goUp();
        return true;
    });
    return base;
}

void GroupList::opensoub(maingrid& grid) {
    grid.showing({"SK", "VKUS", "05"});
    grid.related(goods_.clone(), Formula("KOMPKOD"));
    // The location is padded to two characters so that the item code starts at the third character
    // of the joined key, even for a location of one character.
    grid.related(stock_.clone(), Formula("reg_lokace + KOMPKOD").with("reg_lokace", padded(lokace, 2)));
    grid.related(workItems_.clone(), Formula("KOMPKOD"));
    // The price relation finds its cursor by alias, so the alias is made first and held in
    // `pricesName_` until whenClosed().
    pricesName_ = std::make_unique<Alias>(pricesAlias, prices_);
    workAreas::relate(grid.rowsAlias(), {pricesAlias, Formula("CENAKLIC(reg_cenik, KOMPKOD, reg_datum)")
                                                          .with("reg_cenik", prices_.tableName())
                                                          .with("reg_datum", datum)});
}

// The rows

bool GroupList::init() {
    // An empty code becomes the blank code, the top of the tree, and it is in place before the
    // base opens the list.
    listLevel(QString());
    const bool opened = sycisl::init();
    polozky().setFocus();
    return opened;
}

Formula GroupList::condition() const {
    return call.filter;
}

// The code is padded because isListed() compares at full key width. At a width of 5, "A1" becomes
// "A1" and three blanks.
void GroupList::listLevel(const std::optional<QString>& level) {
    if (level)
        aktualnikod = padded(*level, kodlen_);
    nastavsql();
}

void GroupList::nastavsql() {
    rows.setRange({aktualnikod, QString("SK")});
    // The test outlives this call, so it shares ownership of a goods cursor of its own, and its
    // seeks leave `goods_` where it is. `aktualni` is read at each test, and when it is set a
    // member without an item card drops out.
    auto goods = std::make_shared<Cursor>(goods_.clone());
    rows.setTest([this, goods](const Record& member) {
        return isListed(member) &&
               (!aktualni || (goods->seek(member[skvkus::kompkod]) && (*goods)[skcisl::aktivni]));
    });
    sycisl::nastavsql();
}

// Repeats what the range already demands, because showRow() also tries rows reached by record
// number, which may lie outside the range. A row naming its own group as the member is hidden.
bool GroupList::isListed(const Record& member) const {
    return !member[skvkus::zruseno] && member[skvkus::typ] == u"SK" &&
           member.padded(skvkus::kod) == aktualnikod && member[skvkus::kod] != member[skvkus::kompkod];
}

/// An editor gives back the number of its item's row, which is none of this list's.
void GroupList::showRow(RecordNumber number) {
    // A clone does the probing, so a number that does not belong to this level leaves the list's
    // own cursor alone.
    Cursor probe = table().clone();
    if (number && probe.goTo(number) && !probe.isDeleted() && isListed(probe.record()))
        return sycisl::showRow(number);
    nastavsql();
    refresh();
}

bool GroupList::hasMembers(const QString& code) {
    Cursor members = table().openAgain("kod");
    return members.seek(code);
}

// Looks for a row other than `besides` that names the item. With rows 7 and 12 naming it,
// `besides` 7 still finds row 12; if row 7 is the sole one, the answer is no. Zero leaves no row
// out.
bool GroupList::isNamedElsewhere(const QString& code, RecordNumber besides) {
    Cursor members = table().openAgain("kompkod");
    for ([[maybe_unused]] const Record& member : members.startingWith(code)) {
        if (members.recordNumber() != besides)
            return true;
    }
    return false;
}

// Walking the tree

void GroupList::goDown() {
    if (!findRow())
        return;
    const QString code = table()[skvkus::kompkod];
    Cursor goods = goods_.clone();
    const bool isGoods = goods.seek(code);
    // An item marked decomposable can be entered while it still has no members. One with an
    // accounting group also needs the right "VY" on "PLNKOMP"; without it the user gets the same
    // message as for an item that is no group.
    const bool isGroup = hasMembers(code) || (isGoods && goods[skcisl::rozklad]);
    const bool isPlain = !isGoods || goods[skcisl::kodz].isEmpty();
    if (!isGroup || !(isPlain || Ispris("PLNKOMP", {"VY"}))) {
        Chyba("XXCISL", 13);
        return;
    }
    // The old level must be saved before listLevel() overwrites `aktualnikod`.
    historie.push_back(aktualnikod);
    cesta += (cesta.isEmpty() ? QString() : arrow) + code.trimmed();
    listLevel(code);
    rows.top();
    refresh();
    polozky().setFocus();
}

void GroupList::goUp() {
    if (historie.empty()) {
        Chyba("XXCISL", 14);
        polozky().setFocus();
        return;
    }
    const QString level = historie.back();
    historie.pop_back();
    // Cutting at the last arrow turns "A->B->C" into "A->B"; a path of one group has no arrow and
    // becomes empty.
    const qsizetype last = cesta.lastIndexOf(arrow);
    cesta = last < 0 ? QString() : cesta.left(last);
    listLevel(level);
    rows.top();
    refresh();
    polozky().setFocus();
}

// The buttons

void GroupList::vyber() {
    if (!findRow())
        return close();
    const QString code = table()[skvkus::kompkod];
    // Goods take precedence over work items with the same code. A code found in neither table
    // closes the window without entering a value.
    if (Cursor goods = goods_.clone(); goods.seek(code)) {
        const Value chosen = goods.evaluate(klic_.isEmpty() ? QString("KOD") : klic_);
        close();
        return enterInto(call.target, chosen);
    }
    if (Cursor work = workItems_.clone(); work.seek(code)) {
        const Value chosen = work.evaluate(klic_.isEmpty() ? QString("KOD") : klic_);
        // A work item also needs its type entered: a target containing ".kod." has that part
        // replaced by ".typ.", and "VK" goes there before the code goes into the target itself.
        QString type = call.target;
        if (const qsizetype at = type.indexOf(".kod.", 0, Qt::CaseInsensitive); at >= 0)
            type.replace(at, 5, ".typ.");
        close();
        enterInto(type, "VK");
        return enterInto(call.target, chosen);
    }
    close();
}

void GroupList::vloz() {
    polozky().setFocus();
    if (call.editor.isEmpty() || !registry().hasClass(call.editor))
        return void(Chyba("SYSTEM", 10));
    // The level shown goes along as `extra`, so the editor knows the group in which the item is
    // being added.
    openEditor(call.editor, ulozsk, {.mode = EditMode::New, .list = publicName(), .extra = aktualnikod});
}

void GroupList::dokledit() {
    if (call.editor.isEmpty() || !registry().hasClass(call.editor))
        return void(Chyba("SYSTEM", 10));
    // The seek puts `ulozsk` on the item that the editor is to open; a member without an item card
    // opens nothing.
    if (!ulozsk.seek(table()[skvkus::kompkod]))
        return;
    openEditor(call.editor, ulozsk,
               {.mode = allows("EDIT") ? EditMode::Edit : EditMode::View,
                .list = publicName(),
                .extra = table().record().padded(skvkus::kod)});
}

/// An item on requests stays in its groups. Its last membership takes the item with it, so that needs what
/// the deletion of an item does: no stock, no movement and no line of an invoice.
bool GroupList::mayDelete(const Record& member) {
    const QString code = member[skvkus::kompkod];
    if (unit().open(skpzhb::table, "dkod").seek("SK", code))
        return Chyba("SKCISL", 5), false;
    Cursor goods = ulozsk.clone();
    // While another row names the item, or when it has no card, just the membership is at stake
    // and the stricter checks are skipped.
    if (!goods.seek(code) || isNamedElsewhere(code, table().recordNumber()))
        return true;
    return isFreeToDelete(goods) && mayDeleteItem(unit(), "SK", code);
}

void GroupList::zrusakce(const Record& member) {
    const QString code = member[skvkus::kompkod];
    // Zero excludes no row, so a membership that still exists, even the one being removed, keeps
    // the item card.
    if (Cursor goods = ulozsk.clone(); goods.seek(code) && !isNamedElsewhere(code, 0))
        MainDele(goods);
}

void GroupList::whenClosed() {
    sycisl::whenClosed();
    if (pricesName_) {
        // The relation goes before the alias it names. The check on `pricesName_` makes a close
        // without opened relations, or a second close, harmless here.
        workAreas::unrelate(polozky().rowsAlias(), pricesAlias);
        pricesName_.reset();
    }
}

} // namespace tavelorn
