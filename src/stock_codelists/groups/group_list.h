#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The list `skvkus` of goods in the tree of item groups, one level at a time: the user goes down into a
/// group and back up, and picks, adds, edits and removes items there. The flat item list is its twin.
class GroupList : public sycisl {
public:
    explicit GroupList(const ListCall& call);

    /// The alias of the price rows, which the grid views name.
    static inline const QString pricesAlias = "SKVKUSCENY";

    /// Lists the level of this group; the blank code is the top of the tree, none the present level.
    void listLevel(const std::optional<QString>& level = std::nullopt);
    void nastavsql() override;
    void showRow(RecordNumber number) override;

    /// Into the group of the grid's row.
    void goDown();
    /// Back to the level above.
    void goUp();

    Date datum;                    ///< of the prices shown
    QString lokace;                ///< whose stock is shown
    bool aktualni = false;         ///< only members that are active goods
    QString aktualnikod;           ///< the level shown, at the width of the key
    std::vector<QString> historie; ///< the levels above it
    QString cesta;                 ///< the groups from the top down to it

protected:
    void vyber() override;

private:
    Layout searchBar() override;
    Layout layout() override;
    void opensoub(maingrid& grid) override;
    Formula condition() const override;
    bool allows(const QString& right) const override;
    bool init() override;
    void vloz() override;
    void dokledit() override;
    bool mayDelete(const Record& member) override;
    void zrusakce(const Record& member) override;
    void whenClosed() override;

    bool isListed(const Record& member) const;
    bool isNamedElsewhere(const QString& code, RecordNumber besides);
    bool hasMembers(const QString& code);

    int kodlen_;
    QString klic_; // the field that a pick returns
    Cursor goods_, stock_, prices_, workItems_;
    Cursor ulozsk; ///< the goods as the item editors write them
    std::unique_ptr<Alias> pricesName_;
};

} // namespace tavelorn
