#pragma once

#include "core/context/unit.h"
#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class maingrid;
class Tree;
class TreeNode;

/// The key of the fixed root of the classification, which is not stored.
inline constexpr auto classificationRoot = "ZATRIDENI";

/// The partner classification `zatrideni`: a tree of named nodes (OBTRID) to which partners, or single
/// contacts of theirs, are assigned (OBTRDE). Modal; it maintains the tree and, with `detail`, lists the
/// partners of the node chosen, and it returns the node that the user picks.
class zatrideni : public mainform {
public:
    /// A `detail` of 0 gives the narrow chooser; `selected` is the key of a node to start on.
    zatrideni(const QString& name, const Value& detail, const QString& selected);

    /// Shows the window and waits. 0 after "Skončit", a blank for the root, the node's key, or false when the
    /// window was closed otherwise (`navrat`).
    Value vrathodnotu();

    /// Adds a node under the selected one (`Nové zatř.`).
    void addNode();
    /// Copies the branch of node `source` under `parent`, or into `target` when it is given.
    void copyBranch(const QString& source, const QString& parent, const QString& target);

private:
    Layout layout() override;
    bool init() override;

    void readChildren(const QString& parent);
    void nodeClicked();
    void rename(const QString& text);
    void cancelNode();
    void copySelected();
    void removeAssignment();
    void removeAll();
    void choose(Value result);
    /// The selected node other than the root, or null.
    const TreeNode* selectedNode() const;
    QString newNode(const QString& parent, const QString& text);
    Cursor assignmentsOf(const QString& node) const;
    void listAssignments();
    QString pathOf(const TreeNode& node) const;
    void printNode();
    void menusestav();
    void printBranch();
    void stampAndDelete(Cursor& assignment);

    bool detail_;
    QString preselected_;
    Unit stock_;
    Cursor obtrid_;
    Cursor obtrde_;
    Cursor obprtn_;
    QString jm;
    Value navrat_ = false;
    Tree* tree_ = nullptr;
    maingrid* list_ = nullptr;
    std::optional<Cursor> assigned_;
};

/// Opens the classification for maintenance, with the partners of each node.
void GENZATRIDENI();
/// Lets the user choose a node of the classification; blank, 0 or false when none was chosen.
Value VRATZATRIDENI();

/// Assigns a partner, or one of its contacts, to a node, unless the same assignment is there already; with
/// `again`, a second time too, as a copy of a branch does.
void assignToNode(const Unit& stock, const QString& node, const QString& unit, const QString& code,
                  const QString& contact = {}, bool again = false);

} // namespace tavelorn
