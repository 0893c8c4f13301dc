#pragma once

#include "core/context/unit.h"
#include "ui/windows/mainform.h"

#include <array>

namespace tavelorn {

/// Eight levels of prices or discounts, each with a box that says whether its amount is used.
struct Levels {
    std::array<bool, 8> ticked{};
    std::array<Decimal, 8> amounts{};
};

/// What the three bulk updates of the item list share: the four values that the list lends (`Init`), the
/// scope of items, the run with its progress and the closing after it.
///
/// The scope is the list's current selection, read by its rows' NRREC, or else every item whose code and
/// commodity begin with the typed texts.
class BulkUpdateWindow : public mainform {
public:
    /// The update itself; the window closes after it.
    virtual void update() = 0;

protected:
    BulkUpdateWindow(const QString& caption, const QString& modul, const QString& jednno,
                     const QString& filtr, const QString& refali);

    /// The unit whose item list and price lists are worked on.
    Unit itemsUnit() const;
    bool workItems() const { return modul == u"VK"; }
    /// The item list of the window's kind, in code order.
    Cursor openItems() const;

    /// Calls `each` with every item of the scope, positioned on `items`, under a progress bar that counts the
    /// rows of the scope; with none, after telling the user, when they may not edit the items.
    void forEachItem(Cursor& items, const QString& progressText,
                     const std::function<void(const Record&)>& each);
    /// The writes of one item, which stand or fall together. Nothing inside may wait for the user.
    void together(const std::function<void()>& writes) const;
    /// Sets DATOPRA of the item that `items` stands on to the moment of the run.
    static void markChanged(Cursor& items);

    /// The date fields, when the kind has them, and the boxes of the scope, perhaps under one heading.
    Layout scopeFields(bool withDates, bool underHeading);
    /// A column of eight ticks with their amounts, `koef`n and `zmena`n; a "#" in the caption is n.
    Layout levelFields(Levels& levels, const QString& caption, Decimal lowest, Decimal highest,
                       bool withPercent);
    Layout runButtons();

    QString modul;
    QString jednno;
    QString filtr;
    QString refali;
    Date aktdat;
    Date datplat;
    bool ikod = false;
    QString kod;
    bool ikomo = false;
    QString komodita;
    bool iakt = true;

private:
    std::vector<RecordNumber> scope(Cursor& items) const;
};

/// "20" for 0.01, as the precision combo keeps it, to the places that ZAOKR takes.
Decimal placesOfStep(const QString& code);

/// Of the rows with this key, the latest that has begun by the date; none when every row begins later.
std::optional<Record> rowBegunBy(Cursor& dated, const KeyPieces& key, Date date);

/// The n-th (1 to 8) of a row's columns CENA1 … or SLEVA1 …
Field<Decimal> levelField(const char* stem, int n);

} // namespace tavelorn
