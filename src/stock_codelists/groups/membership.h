#pragma once

#include "platform/forms/lists/items.h"
#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class ListBox;

/// The base of the two windows in which the memberships of the item group tree are ticked in a list and
/// written at once. Each line is an entry, and only the entries that the user changed are written.
class MembershipWindow : public mainform {
protected:
    MembershipWindow(Live<QString> caption, QString polkod);

    /// The list's lines and entries are rebuilt from the table, so that marks not yet written are lost.
    void clearEntries();
    void addEntry(Item line, const QString& code, bool marked);
    /// A line that the user has not flipped since it was filled is not written.
    void markAll(bool marked);
    ListBox& list();
    ListBox& entryList();
    bool isMember(const QString& group, const QString& item) const;
    /// Writes each changed entry as the membership of the pair and closes the window.
    void write();

    /// The group and the item of an entry.
    virtual std::pair<QString, QString> pairOf(const QString& entryCode) const = 0;

    const QString polkod; ///< the code of the group, or of the item, that the window was opened for
    Cursor members_;
    Cursor goods_;

private:
    void flip(int index);

    std::vector<QString> codes_;
    std::vector<bool> changed_;
};

/// "Nastavení položek": which goods items are members of one group.
class skvkus11 : public MembershipWindow {
public:
    /// `InVstup` is not used: a group's members are listed from the whole list of goods.
    explicit skvkus11(const QString& InKod, const QString& InVstup = {});

private:
    Layout layout() override;
    bool init() override;
    std::pair<QString, QString> pairOf(const QString& item) const override { return {polkod, item}; }

    void initstrom(const QString& commodity, const QString& code);
    void resetFilter();
};

/// "Nastavení skupin": which groups one item is a member of, chosen from the tree of groups.
class skvkus10 : public MembershipWindow {
public:
    /// `InVstup` is the key of the node the tree starts at.
    skvkus10(const QString& InKod, const QString& InVstup);

private:
    Layout layout() override;
    bool init() override;
    std::pair<QString, QString> pairOf(const QString& group) const override { return {group, polkod}; }

    void fill(const QString& nodeKey);
    void initstrom(const QString& nodeKey, int depth);
    QString textOf(const QString& code) const;

    QString pvstup;      ///< the start node key
    int aktualniid = -1; ///< the entry that is current
    int counted_ = 0;
    Cursor levels_; // a second reader of the memberships, for the rows of a member of its own
};

} // namespace tavelorn
