#pragma once

#include <QString>

namespace tavelorn {

class Tree;
class Unit;

/// Where the tree of item groups is read from.
enum class TreeSource {
    /// The copy kept while the unit's firm stays open, which the first build of the unit's tree fills.
    Kept,
    /// The group rows and item cards as they are now.
    Tables,
};

/// Fills the tree with the groups of the unit's goods: a node for each decomposable item that a group row
/// names, keyed "#A|B" by the path from the top. Below the top only items without an accounting group are
/// groups. A group that contains one of its own ancestors ends the walk there.
void initstrom(Tree& tree, const Unit& stock, TreeSource source);

/// The group that a node of initstrom() stands for.
QString groupOfNode(const QString& key);

} // namespace tavelorn
