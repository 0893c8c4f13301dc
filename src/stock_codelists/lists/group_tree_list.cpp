#include "stock_codelists/lists/group_tree_list.h"

#include "codelists/lists/pick_target.h"
#include "core/access/rights.h"
#include "documents/stock/stock_lookup.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skvkus.h"
#include "platform/forms/forms.h"
#include "platform/forms/lists/tree.h"
#include "platform/tables/work_areas.h"
#include "stock_codelists/groups/group_tree.h"
#include "stock_codelists/lists/list_choices.h"

namespace tavelorn {

GroupTreeList::GroupTreeList(const ListCall& given)
    : GroupList(given), panel_({.key = "SKVKUS",
                                .switchable = has("VYBERDLE"),
                                .windowName = [this] { return publicName(); },
                                .requery = [this] { nastavsql(); }}) {}

Layout GroupTreeList::actions() {
    return Row{button("prehled", "\\<Přehled", [this] { overview(); }),
               button("command1", "O", [this] {
                   // The tree of the session, as the other windows show it.
                   tree_->clear();
                   initstrom(*tree_, unit(), TreeSource::Kept);
                   refresh();
               }).toolTip("Strom skupin tak, jak jej tato relace zná")};
}

/// The member's stock in every location; the one the user takes there is shown from now on.
void GroupTreeList::overview() {
    polozky().setFocus();
    if (!findRow())
        return;
    if (const auto window =
            Window::create<zbstav>(uniqueName(), QString(table()[skvkus::kompkod]), session().gskakt)) {
        const QString chosen = window->vratlokaci();
        window->close();
        if (!chosen.isEmpty()) {
            lokace = chosen;
            rekeyRelated();
            nastavsql();
        }
    }
    polozky().setFocus();
}

/// The stock rows of the location shown, and the price rows of the currency shown.
void GroupTreeList::rekeyRelated() {
    const QString shownAt = lokace.isEmpty() ? session().gsklokace : lokace;
    polozky().rekeyRelated(1, Formula("reg_lokace + KOMPKOD").with("reg_lokace", padded(shownAt, 2)));
    workAreas::unrelate(polozky().rowsAlias(), pricesAlias);
    workAreas::relate(polozky().rowsAlias(),
                      {pricesAlias, Formula("CENAKLIC(reg_cenik, KOMPKOD, reg_datum, reg_mena)")
                                        .with("reg_cenik", unit().tableName(skcsci::table))
                                        .with("reg_datum", datum)
                                        .with("reg_mena", menapcen)});
}

bool GroupTreeList::has(const QString& right) const {
    return Ispris(right, {.module = "SK", .list = "VKUS"});
}

Layout GroupTreeList::layout() {
    // The plain list's Enter and Backspace walk its levels; here the tree does that.
    return sycisl::layout();
}

Layout GroupTreeList::searchBar() {
    tree_ = &make<Tree>().named("seznam").width(40).lines(10);
    tree_->changed([this] { nodeChosen(); });
    buildTree();
    const auto shownAnew = [this] {
        rekeyRelated();
        nastavsql();
    };
    const RightPlace items{.module = "SK", .list = "CISL"};
    return Row{*tree_,
               Column{panel_.layout(),
                      Row{Row{"Měna cen",
                              field<ComboBox>("mena", menapcen).items(currencyChoices()).changed(shownAnew)}
                              .visible(Ispris("ZOBRMENU", items)),
                          Row{"Lokace", field<ComboBox>("lokace", lokace)
                                            .items(locationChoices())
                                            .columns({5, 20})
                                            .changed(shownAnew)}
                              .visible(Ispris("ZOBRLOKA", items)),
                          spacer()}}};
}

void GroupTreeList::buildTree() {
    const bool fromTables = has("BEZFIXU");
    tree_->clear();
    initstrom(*tree_, unit(), fromTables ? TreeSource::Tables : TreeSource::Kept);
    if (!fromTables)
        return;
    const auto expandAll = [this](const auto& self, const std::vector<TreeNode*>& nodes) -> void {
        for (const TreeNode* node : nodes) {
            tree_->expand(node->key());
            self(self, node->children());
        }
    };
    expandAll(expandAll, tree_->roots());
}

void GroupTreeList::nodeChosen() {
    const TreeNode* node = tree_->selectedNode();
    if (!node)
        return;
    aktualnikod = padded(groupOfNode(node->key()), table().record().definition(skvkus::kod).width);
    nastavsql();
    polozky().setFocus();
}

/// Only goods have an item card, so work items are never listed; without JENVETEV the groups whose codes
/// begin with the chosen one take part too, and at the top level, whose code is blank, every group does.
bool GroupTreeList::isListed(const Record& member, Cursor& goods) const {
    if (member[skvkus::zruseno] || member[skvkus::typ] != u"SK" ||
        member[skvkus::kod] == member[skvkus::kompkod])
        return false;
    const QString chosen = aktualnikod.trimmed();
    const bool exact = has("JENVETEV");
    const QString group = member[skvkus::kod];
    // The top's blank code reads as no text, so every group begins with it.
    const bool inGroup = exact ? group == chosen : chosen.isEmpty() || group.startsWith(chosen);
    return inGroup && goods.seek(member[skvkus::kompkod]);
}

void GroupTreeList::nastavsql() {
    const QString chosen = aktualnikod.trimmed();
    rows.setRange(has("JENVETEV") ? KeyPieces{aktualnikod} : KeyPieces{Prefix{chosen}});
    auto goods = std::make_shared<Cursor>(unit().open(skcisl::table, "kod"));
    const Formula panel = panel_.condition(call.filter);
    rows.setTest([this, goods, panel](const Record& member) {
        // The filter rows name the fields of the member's item card.
        return isListed(member, *goods) && (panel.isEmpty() || goods->evaluate(panel).logical());
    });
    sycisl::nastavsql();
}

void GroupTreeList::whenActivated(bool firstTime) {
    if (firstTime)
        panel_.firstActivation();
    else if (has("BEZFIXU"))
        buildTree();
    if (const QString item = itemKeptOpenFor(); !item.isEmpty()) {
        call.target = item;
        call.keyField = "KOD";
        panel_.resetOnActivation();
    }
    GroupList::whenActivated(firstTime);
}

/// Beside an edited document the goods picked go into its current item, one after another.
void GroupTreeList::vyber() {
    const QString item = itemKeptOpenFor();
    if (item.isEmpty())
        return GroupList::vyber();
    if (!findRow())
        return;
    Cursor goods = unit().open(skcisl::table, "kod");
    if (!goods.seek(table()[skvkus::kompkod]))
        return;
    enterInto(item, goods[skcisl::kod]);
    showEditedDocument();
}

} // namespace tavelorn
