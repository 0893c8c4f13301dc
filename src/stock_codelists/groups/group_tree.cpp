/*
 * Fills a tree with item groups, either from the tables or from a copy held by the firm. Builder
 * walks the groups recursively and keys each node by its path. The first build from
 * TreeSource::Kept reads the tables and records the nodes it adds; later ones replay that record.
 * The copy is not refreshed here, so a caller that needs the present rows must ask for
 * TreeSource::Tables.
 */
#include "stock_codelists/groups/group_tree.h"

#include "core/context/unit.h"
#include "handles/skcisl.h"
#include "handles/skvkus.h"
#include "platform/forms/lists/tree.h"
#include "platform/forms/prompter.h"
#include "platform/tables/database.h"

#include <QScopeGuard>

#include <map>
#include <set>

namespace tavelorn {
namespace {

constexpr int groupsPerNotice = 20;

/// A node as the session keeps it: parent group, member group and text.
struct KeptNode {
    QString parent, member, text;
};
using KeptTree = std::multimap<QString, KeptNode>;
/// One tree a stock unit, since units differ in their groups: by the unit's table of groups.
using KeptTrees = std::map<QString, KeptTree>;

/// Those of the unit's firm, which go when the firm is closed.
KeptTrees& keptTrees(const Unit& stock) {
    // The slot must hold exactly a KeptTrees, or the cast throws. The reference points into the
    // firm's own storage, so changes made through it are kept.
    std::any& kept = stock.firm().keptWhileOpen("stock group trees");
    if (!kept.has_value())
        kept = KeptTrees();
    return std::any_cast<KeptTrees&>(kept);
}

class Builder {
public:
    Builder(Tree& tree, const Unit& stock)
        : tree_(tree), members_(stock.open(skvkus::table, "kod")), goods_(stock.open(skcisl::table, "kod")) {
        members_.setTest([](const Record& member) { return !member[skvkus::zruseno]; });
    }

    /// From the tables; each node added is also given to `kept` when there is one.
    void fromTables(const QString& parentKey, const QString& group, KeptTree* kept) {
        for (const Record& member : members_.startingWith(group).records()) {
            // startingWith() also gives longer codes: for group "A" it would bring the rows of
            // "AB" too. Comparing at full width keeps the rows of this group, and for the empty
            // group those with a blank code.
            if (member.padded(skvkus::kod) != padded(group, member.definition(skvkus::kod).width))
                continue;
            const QString code = member[skvkus::kompkod];
            if (code == member[skvkus::kod] || !goods_.seek(code) || !goods_[skcisl::rozklad])
                continue;
            counted();
            const bool top = parentKey.isEmpty();
            if (!top && !goods_[skcisl::kodz].isEmpty())
                continue;
            const QString name = goods_[skcisl::popis];
            const QString text = name.isEmpty() && top ? code : name;
            if (!add(parentKey, code, text))
                continue;
            // Nodes are kept by group, not by path. A group standing in two places records its
            // members twice, and on replay add() refuses the repeats.
            if (kept)
                kept->emplace(group, KeptNode{group, code, text});
            fromTables(keyOf(parentKey, code), code, kept);
        }
    }

    void fromKept(const KeptTree& kept, const QString& parentKey, const QString& group) {
        // Entries with equal keys stay in the order of insertion, so siblings are replayed in the
        // order the tables gave them.
        const auto [first, last] = kept.equal_range(group);
        for (auto node = first; node != last; ++node) {
            if (node->second.member == group)
                continue;
            counted();
            if (add(parentKey, node->second.member, node->second.text))
                fromKept(kept, keyOf(parentKey, node->second.member), node->second.member);
        }
    }

private:
    static QString keyOf(const QString& parentKey, const QString& code) {
        return parentKey.isEmpty() ? "#" + code.trimmed() : parentKey + u'|' + code.trimmed();
    }

    /// False for a group that stands above itself, or that the parent lists twice.
    bool add(const QString& parentKey, const QString& code, const QString& text) {
        const QString key = keyOf(parentKey, code);
        // For the parent "#A|B" the codes above are "A" and "B": adding "A" is refused, which ends
        // a cycle, while "C" gets the key "#A|B|C".
        const QStringList above = QString(parentKey).remove(0, 1).split(u'|', Qt::SkipEmptyParts);
        if (above.contains(code.trimmed()) || tree_.node(key))
            return false;
        tree_.addNode(parentKey, key, text);
        return true;
    }

    void counted() {
        if (++counted_ % groupsPerNotice == 0)
            prompter().notify(QString("Načítám skupiny: %1").arg(counted_));
    }

    Tree& tree_;
    Cursor members_, goods_;
    int counted_ = 0;
};

} // namespace

void initstrom(Tree& tree, const Unit& stock, TreeSource source) {
    // The guard clears the progress notice on each of the return paths below.
    const auto cleared = qScopeGuard([] { prompter().clearNotice(); });
    Builder builder(tree, stock);
    if (source == TreeSource::Tables)
        return builder.fromTables({}, {}, nullptr);
    KeptTrees& trees = keptTrees(stock);
    const QString unitKey = stock.tableName(skvkus::table);
    if (const auto kept = trees.find(unitKey); kept != trees.end())
        return builder.fromKept(kept->second, {}, {});
    // The copy is stored after the walk has finished, so a build broken off by an exception leaves
    // no partial tree behind.
    KeptTree filled;
    builder.fromTables({}, {}, &filled);
    trees.emplace(unitKey, std::move(filled));
}

// "#A|B" gives "B" and "#A" gives "A". The result is the trimmed code, not one at the width of the
// field.
QString groupOfNode(const QString& key) {
    const qsizetype bar = key.lastIndexOf(u'|');
    return bar < 0 ? key.mid(1) : key.mid(bar + 1);
}

} // namespace tavelorn
