/*
 * Shows the classification of partners as a tree, lets the user edit it and hands back the chosen
 * node. The nodes are rows of `obtrid_` that name their parent, and the assignments of partners to
 * nodes are rows of `obtrde_`; `init` reads the nodes into the tree, and later changes are made in
 * both the table and the tree. Selecting a node runs the query behind the right-hand list,
 * `assigned_`, which has to be run again after each change. `vrathodnotu` shows the modal window
 * and returns what `choose` left in `navrat_`.
 */
#include "partners/classification_tree.h"

#include "codelists/launchers/printing.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "handles/obprtn.h"
#include "handles/obtrde.h"
#include "handles/obtrid.h"
#include "platform/forms/lists/tree.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/query/query.h"
#include "platform/values/clock.h"
#include "platform/values/name.h"
#include "ui/grids/maingrid.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

constexpr auto newNodeText = "Nové zatřídění";

bool confirmed(const QString& text, Answer preselected = Answer::Ok) {
    return prompter().ask({.text = text,
                           .title = "Dotaz",
                           .icon = MessageIcon::Question,
                           .buttons = {Answer::Ok, Answer::Cancel},
                           .defaultButton = preselected}) == Answer::Ok;
}

// The window gives the key of a node as text, one space for the root and the number 0 when the
// user leaves without choosing. The last two both count as nothing here.
bool chosenNothing(const Value& result) {
    return !result.is(ValueType::Text) || result.text().trimmed().isEmpty();
}

} // namespace

// `detail` switches on the list of partners beside the tree: empty or the number 0 hides it,
// anything else shows it. The property and the two methods are registered by name, so that
// formulas and the report menu can reach them.
zatrideni::zatrideni(const QString& name, const Value& detail, const QString& selected)
    : mainform("Zatřídění", name),
      detail_(!detail.isEmpty() && !(detail.is(ValueType::Number) && detail.as<Decimal>() == 0)),
      preselected_(selected.trimmed()), stock_(session().firm(), "SK", session().gskakt),
      obtrid_(stock_.open(obtrid::table, "id")), obtrde_(stock_.open(obtrde::table, "id")),
      obprtn_(stock_.open(obprtn::table, "partner")) {
    setModal(true);
    property("navrat", navrat_);
    method("vrathodnotu", [this] { return vrathodnotu(); });
    method("tiskvetev", [this] { printBranch(); });
}

// The look

Layout zatrideni::layout() {
    tree_ = &make<Tree>().named("seznam").lines(16).width(detail_ ? 40 : 48);
    tree_->changed([this] { nodeClicked(); });
    list_ = &listGrid("detail", {"OB", "TRDE", "02"}).hlklic("");
    list_->over(assigned_).lines(16).width(40);
    // Wraps a button's work so that nothing happens while no node is selected. `printNode`,
    // `removeAll` and "Vybrat" use the selected node without testing it and depend on this.
    const auto onNode = [this](auto work) {
        return [this, work] {
            if (tree_->selectedNode())
                work();
        };
    };
    return Column{
        Row{Column{*tree_, Row{"Název", field("jm", jm).length(100).width(36).left([this] { rename(jm); })}}
                .stretch(1),
            Column{Layout(*list_).stretch(1),
                   Buttons{button("odstranit", "Odstranit záznam", [this] { removeAssignment(); }),
                           button("odstranitvse", "Odstranit vše", onNode([this] { removeAll(); })),
                           button("sestavy", "Menu sestav", [this] { menusestav(); }).visible([] {
                               return hasPopup("TRDESEST");
                           }),
                           spacer()}}
                .visible(detail_)
                .stretch(1)},
        Buttons{button("nove", "\\<Nové zatř.", onNode([this] { addNode(); })).icon("list-add"),
                button("zrusit", "\\<Zrušit", onNode([this] { cancelNode(); })).icon("list-remove"),
                button("kopie", "\\<Kopie zatř.", onNode([this] { copySelected(); })).icon("edit-copy"),
                button("tisk", "\\<Tisk", onNode([this] { printNode(); }))
                    .icon("document-print")
                    .visible(registry().hasClass("tisk8")),
                spacer(),
                button("vybrat", "\\<Vybrat", onNode([this] {
                           const QString key = tree_->selectedNode()->key();
                           choose(key == classificationRoot ? QString(" ") : key);
                       }))
                    .icon("dialog-ok")
                    .asDefault(),
                button("konec", "S\\<končit", [this] { choose(Value(Decimal(0))); })},
    };
}

bool zatrideni::init() {
    // The root is not a row of the table and has to be added first, since `readChildren` hangs the
    // top nodes on it. A preselected key that the tree does not have falls back to the root. The
    // assignments come last, because they are listed for the selected node.
    tree_->addNode({}, classificationRoot, "Zatřídění");
    readChildren({});
    tree_->expand(classificationRoot);
    tree_->select(tree_->node(preselected_) ? preselected_ : QString(classificationRoot));
    listAssignments();
    return true;
}

/// Depth first, each node's children in the order of their names. A row that names one of its own
/// descendants as its parent could never be reached from the root, and a key that is in the tree already is
/// not added twice, so a damaged chain of parents ends the walk instead of looping.
void zatrideni::readChildren(const QString& parent) {
    // Each call opens a cursor of its own, so the calls for deeper nodes do not move this one. The
    // "popis" order gives the children by name, which is why the parent is compared row by row
    // over the whole table instead of being sought.
    Cursor nodes = obtrid_.openAgain("popis");
    std::vector<std::pair<QString, QString>> children;
    for (const Record& row : nodes.all().records())
        if (row[obtrid::previd] == parent)
            children.emplace_back(row[obtrid::id], row[obtrid::popis]);
    for (const auto& [key, text] : children) {
        if (key.isEmpty() || tree_->node(key))
            continue;
        // Top nodes are stored with an empty parent, while in the tree they hang under
        // `classificationRoot`. The same translation is made wherever a parent passes between the
        // table and the tree.
        tree_->addNode(parent.isEmpty() ? QString(classificationRoot) : parent, key, text);
        readChildren(key);
    }
}

Value zatrideni::vrathodnotu() {
    // Closing could release the last other owner of the window while `show` is still running; this
    // pointer keeps the object alive until `navrat_` has been read.
    const auto outliveClosing = shared_from_this();
    show();
    return navrat_;
}

void zatrideni::choose(Value result) {
    // The result must be in place before the window closes, because closing lets `vrathodnotu` go
    // on and return it.
    navrat_ = std::move(result);
    close();
}

// Gives null for the root as well as for no selection, so the root cannot be renamed, cancelled or
// copied.
const TreeNode* zatrideni::selectedNode() const {
    const TreeNode* node = tree_->selectedNode();
    return node && node->key() != classificationRoot ? node : nullptr;
}

// The nodes

void zatrideni::nodeClicked() {
    const TreeNode* node = tree_->selectedNode();
    jm = node ? node->text : QString();
    listAssignments();
}

void zatrideni::rename(const QString& text) {
    const TreeNode* node = selectedNode();
    // A blank name is ignored and the node keeps its old one.
    if (!node || text.trimmed().isEmpty())
        return;
    Cursor row = obtrid_.openAgain("id");
    if (row.seek(node->key()))
        row.update({{obtrid::popis, text}});
    tree_->node(node->key())->text = text;
}

// An empty parent makes a top node. The row is written in any case, but the tree gets the node
// only if it holds the parent. The returned key lets a copy hang further nodes under the new one.
QString zatrideni::newNode(const QString& parent, const QString& text) {
    const QString key = uniqueName(10);
    obtrid_.insert({{obtrid::id, key}, {obtrid::previd, parent}, {obtrid::popis, text}});
    const QString above = parent.isEmpty() ? QString(classificationRoot) : parent;
    if (tree_->node(above)) {
        tree_->addNode(above, key, text);
        tree_->expand(above);
    }
    return key;
}

void zatrideni::addNode() {
    const TreeNode* node = selectedNode();
    newNode(node ? node->key() : QString(), newNodeText);
}

/// The rows below it and its assignments stay; nothing reaches them from the tree any more.
void zatrideni::cancelNode() {
    const TreeNode* node = selectedNode();
    if (!node || !confirmed("Opravdu chcete zrušit toto zatřídění\n" + node->text.trimmed() + "?"))
        return;
    // The key is copied out before the node it is read from leaves the tree.
    const QString key = node->key();
    Cursor row = obtrid_.openAgain("id");
    if (row.seek(key))
        row.remove();
    tree_->removeNode(key);
    listAssignments();
}

// Copying a branch

void zatrideni::copySelected() {
    const TreeNode* node = selectedNode();
    if (!node || !confirmed("Opravdu chcete vytvořit kopii tohoto zatřídění \n" + node->text.trimmed() + "?"))
        return;
    const QString source = node->key();
    const TreeNode* above = node->parent();
    // Unless the user picks another place, the copy goes beside its source, under the same parent;
    // for a top node that parent is empty.
    QString parent = above && above->key() != classificationRoot ? above->key() : QString();
    QString target;
    if (confirmed("Chcete také přesunout zatřídění?")) {
        const Value chosen =
            Window::create<zatrideni>(uniqueName(), Value(Decimal(0)), parent)->vrathodnotu();
        if (!chosenNothing(chosen)) {
            // Ok makes the chosen node the target, which receives the assignments and the child
            // nodes itself. Cancel, the preselected answer, makes it the parent of a new node that
            // holds the copy.
            if (confirmed("Chcete obsah zkopírovat do stávajícího zatřídění?", Answer::Cancel))
                target = chosen.text();
            else
                parent = chosen.text();
        }
    }
    copyBranch(source, parent, target);
}

void zatrideni::copyBranch(const QString& source, const QString& parent, const QString& target) {
    // A copy that lands in its own branch would be met again by the copying, for ever.
    for (QString place = target.isEmpty() ? parent : target, seen; !place.isEmpty();) {
        // The walk climbs from the destination towards the top. If C lies under B and B under A,
        // copying A into C visits C, B and then A, the source, and is refused before anything is
        // written. `seen` ends the walk when the stored parents form a circle; the bars around
        // each key keep "12" from being found within "123".
        if (place == source || seen.contains(u'|' + place + u'|')) {
            Chyba("OBTRID", 1);
            return;
        }
        seen += u'|' + place + u'|';
        Cursor row = obtrid_.openAgain("id");
        place = row.seek(place) ? row[obtrid::previd] : QString();
    }
    // Copies one node and then calls itself for the children. `into` is filled at most for the
    // topmost call, where an existing node takes the contents; otherwise a node is created first,
    // because its key is the parent of the copied children. The topmost new node gets the default
    // name, those below keep the names of their sources.
    const std::function<void(const QString&, const QString&, const QString&, bool)> copy =
        [&](const QString& from, const QString& to, const QString& into, bool top) {
            Cursor names = obtrid_.openAgain("id");
            names.seek(from);
            const QString node =
                into.isEmpty() ? newNode(to, top ? newNodeText : names[obtrid::popis]) : into;
            // The assignments are read to the end before any is inserted, as the copies go into
            // the table being read. The children are collected first for the same reason, since
            // the recursive calls add nodes.
            std::vector<Record> assignments;
            for (const Record& row : obtrde_.openAgain("id").startingWith(from).records())
                assignments.push_back(row);
            for (const Record& row : assignments)
                assignToNode(stock_, node, row[obtrde::prno], row[obtrde::prkod], row[obtrde::kontakt], true);
            std::vector<QString> children;
            for (const Record& row : obtrid_.openAgain("previd").startingWith(from).records())
                children.push_back(row[obtrid::id]);
            for (const QString& child : children)
                copy(child, node, {}, false);
        };
    copy(source, parent, target, true);
    listAssignments();
}

// The partners of a node

/// Assignments whose partner is gone are left out.
Cursor zatrideni::assignmentsOf(const QString& node) const {
    // A partner is identified by unit and code together, so both are joined on both sides. `d.*`
    // brings along NRREC, by which `removeAssignment` finds the stored row again.
    return Query("SELECT d.*, p.NAZEV, p.MESTO FROM d JOIN p ON p.JEDNNO + p.KOD == d.PRNO + d.PRKOD "
                 "WHERE d.ID == reg_uzel ORDER BY p.NAZEV")
        .from("d", obtrde_)
        .from("p", obprtn_)
        .with("reg_uzel", node)
        .run();
}

void zatrideni::listAssignments() {
    const TreeNode* node = tree_->selectedNode();
    assigned_ = assignmentsOf(node ? node->key() : QString(classificationRoot));
    assigned_->top();
    list_->reload();
}

/// The names that lead from the root to the node, the root's own name for the root.
QString zatrideni::pathOf(const TreeNode& node) const {
    // Climbs from the node and puts each name in front, so a node "Praha" under "Odběratelé" gives
    // "Odběratelé › Praha". The root is left out of the path and names only itself.
    QStringList path;
    for (const TreeNode* above = &node; above && above->key() != classificationRoot; above = above->parent())
        path.prepend(above->text.trimmed());
    return path.isEmpty() ? node.text.trimmed() : path.join(" › ");
}

/// The partners of the selected node, under the path that leads to it; the root has none.
void zatrideni::printNode() {
    const TreeNode* node = tree_->selectedNode();
    const QString alias = uniqueName();
    // The opened rows and the two variables have to last until the print manager returns: its
    // condition refers to `m.tiskuzel`.
    const OpenF printed{alias, assignmentsOf(node->key())};
    const Scope lent{{"tiskuzel", node->key()}, {"tiskzatrideni", pathOf(*node)}};
    showPrintManager("OBTRDE01", alias, "ID = m.tiskuzel", "tisk_dokladu");
}

/// The report menu's rows reach the window as `zatridobj`.
void zatrideni::menusestav() {
    const Scope lent{{"zatridobj", Value(shared_from_this())}};
    showPopup("TRDESEST");
}

/// The partners of the selected node and of every node under it, node by node in the order of the tree, each
/// row with the path of its node (`cesta`), by which the print groups them.
void zatrideni::printBranch() {
    // This method is also registered as `tiskvetev` and can be called without the button's guard,
    // so it tests the selection itself.
    const TreeNode* top = tree_->selectedNode();
    if (!top)
        return;
    std::optional<Cursor> rows;
    std::function<void(const TreeNode&)> add = [&](const TreeNode& node) {
        // The path is padded to a fixed width because the first result becomes the table to which
        // the rows of the other nodes are added, and the paths of deeper nodes are longer than its
        // own.
        Cursor found = Query("SELECT d.*, p.NAZEV, p.MESTO, PADR(reg_cesta, 250) AS CESTA FROM d JOIN p "
                             "ON p.JEDNNO + p.KOD == d.PRNO + d.PRKOD WHERE d.ID == reg_uzel ORDER BY p.NAZEV")
                           .from("d", obtrde_)
                           .from("p", obprtn_)
                           .with("reg_uzel", node.key())
                           .with("reg_cesta", pathOf(node))
                           .run();
        if (!rows)
            rows = std::move(found);
        else
            for (const Record& row : found.all().records())
                rows->insert(row);
        for (const TreeNode* child : node.children())
            add(*child);
    };
    // The first call fills `rows` even when the node has no partners, so it can be used below
    // without a test.
    add(*top);
    rows->top();
    const QString alias = uniqueName();
    const OpenF printed{alias, std::move(*rows)};
    showPrintManager("OBTRDE02", alias, "", "tisk_dokladu");
}

void zatrideni::stampAndDelete(Cursor& assignment) {
    // The time is written first, while the row is still there to be updated.
    assignment.update({{obtrde::datopra, Clock::now()}});
    assignment.remove();
}

void zatrideni::removeAssignment() {
    Cursor row = obtrde_.openAgain("nrrec");
    // The list shows the result of a query, so the stored row is looked up by its number. An empty
    // list, a position past the end or a row that has gone meanwhile ends in the message.
    if (!assigned_ || assigned_->atEnd() || !row.seek(assigned_->record().value("NRREC"))) {
        Chyba("SYMODS", 9);
        return;
    }
    if (!Chyba("POLOZKY", 1))
        return;
    stampAndDelete(row);
    listAssignments();
}

void zatrideni::removeAll() {
    const TreeNode* node = tree_->selectedNode();
    if (!Chyba("POLOZKY", 1))
        return;
    // The numbers are collected first, so that no row is removed from under the walk that finds
    // it. They come from the table itself and not from the list, so assignments whose partner is
    // gone are removed too.
    std::vector<Value> doomed;
    for (const Record& row : obtrde_.openAgain("id").startingWith(node->key()).records())
        doomed.push_back(row.value("NRREC"));
    Cursor rows = obtrde_.openAgain("nrrec");
    for (const Value& number : doomed)
        if (rows.seek(number))
            stampAndDelete(rows);
    listAssignments();
}

// For the callers

void GENZATRIDENI() {
    // Opened for maintenance, with the list of partners, so the returned choice is dropped.
    Window::create<zatrideni>(uniqueName(), Value(Decimal(1)), QString())->vrathodnotu();
}

Value VRATZATRIDENI() {
    // Opened for choosing only, without the list of partners. The caller receives the key of a
    // node, one space for the root or the number 0.
    return Window::create<zatrideni>(uniqueName(), Value(Decimal(0)), QString())->vrathodnotu();
}

void assignToNode(const Unit& stock, const QString& node, const QString& unit, const QString& code,
                  const QString& contact, bool again) {
    Cursor rows = stock.open(obtrde::table, "id");
    // Without `again`, a partner already assigned to the node with the same unit, code and contact
    // is left as it is, and another contact makes a new row. With `again`, the row is inserted
    // without looking.
    if (!again && rows.seek(node, unit, code, contact))
        return;
    rows.insert({{obtrde::id, node},
                 {obtrde::prno, unit},
                 {obtrde::prkod, code},
                 {obtrde::kontakt, contact},
                 {obtrde::datopra, Clock::now()}});
}

} // namespace tavelorn
