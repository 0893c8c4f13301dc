#pragma once

#include "cards/records/material_plan.h"

#include <QStringList>

#include <array>

namespace tavelorn {

// What the pages of the material planning window hold: the material planned for an order, each line its
// stock code and its numbers. The window's controls are bound to these values, and the save reads them.

/// A sheet material: the minimum sheets the run needs and the allowance beyond it.
struct SheetLine {
    QString code;
    Decimal minimum;
    Decimal allowance;
};

/// A material counted in pieces or cards: the minimum count and the allowance.
struct CountLine {
    QString code;
    Decimal count;
    Decimal allowance;
};

/// A packaging item and how many of it.
struct PackagingLine {
    QString code;
    Decimal quantity;
};

/// A paper sort: the sheets, the workplace that draws them, and the parts a sheet is cut into (for "KI"
/// products the cards on a sheet).
struct PaperLine {
    QString code;
    Decimal minimum;
    Decimal allowance;
    int workplace = 2;
    int division = 1;
};

/// The colour system (1 "CMY", 2 "PANTONE") and the number of colours of a side.
struct Colours {
    int system = 1;
    int count = 1;
};

/// Cards drawn from stock under a job number (the serial number of the batch).
struct BatchLine {
    QString job;
    Decimal stock;
    Decimal issue;
};

/// `plast`: plastic cards.
struct PlasticsValues {
    SheetLine front, back;           ///< pplast, zplast
    SheetLine otherFront, otherBack; ///< pop, zop
    QString overlayFront, overlayBack, tape;
    int frontWorkplace = 1, backWorkplace = 1; ///< psklad, zsklad: 1 Sito ... 5 Roland
    Colours frontColours, backColours;
    int frontCoefficient = 18, backCoefficient = 18; ///< pkoef, zkoef: cards per sheet
    CountLine contactless, contact;                  ///< bcip, kcip
    QString inserted, inserted2;                     ///< meziplast, meziplast1
    CountLine hotstamp, hotstamp2, hologram, hologram2;
    std::array<PackagingLine, 3> packaging;
};

/// `papir`: paper products; the first line is the main paper sort.
struct PaperValues {
    std::array<PaperLine, 4> papers;
    QString overlayFront, overlayBack, tape;
    Colours frontColours, backColours;
};

/// `m3`: one plastic, an overlay, a foil and a tape.
struct ReducedValues {
    SheetLine plastic;
    QString overlay, foil, tape;
    int workplace = 1;
    Colours colours;
    int coefficient = 18;
};

/// `nadp`: cards drawn from overproduction, the customer's cards and white cards.
struct OverproductionValues {
    std::array<BatchLine, 3> first, second;
    BatchLine customer;
    QString whiteCode;
    BatchLine white;
};

struct PlanValues {
    PlasticsValues plast;
    PaperValues papir;
    ReducedValues m3;
    OverproductionValues nadp;
    Decimal toProcess; ///< vdnaklad: the cards of the run to process now
    Date completion;   ///< spldat
};

/// An order item that carries a line of the plan, as the window found it when it opened; an empty key for
/// none.
struct ItemSlot {
    QString key;
    QString code;
    Decimal quantity;

    bool isEmpty() const { return key.isEmpty(); }
};

/// The slots by the lines of the plan that can own an order item.
enum class Slot {
    Front = 0,
    Back,
    OtherFront,
    OtherBack,
    Paper,
    ReducedPlastic,
    Contactless,
    Contact,
    PaperA,
    PaperB,
    PaperC,
    Hotstamp,
    Hologram,
    Hotstamp2,
    Hologram2,
    Packaging1,
    Packaging2,
    Packaging3,
};
inline constexpr int slotCount = 18;

struct ItemSlots {
    std::array<ItemSlot, slotCount> slots;
    /// The order's lines of a slot's code that stand at another location than the slot's workplace draws
    /// from, as "code location → target": the slot stays empty, and a save would plan the material twice.
    QStringList elsewhere;

    ItemSlot& operator[](Slot slot) { return slots[static_cast<int>(slot)]; }
    const ItemSlot& operator[](Slot slot) const { return slots[static_cast<int>(slot)]; }
};

/// The location of a plastic page's workplace choice: 1 "SI", 2 "TI", 3 "LA", any other "TD".
QString plasticLocation(int workplace);
/// The location of a paper page's workplace choice: 1 "SI", 2 "TI", any other "TD".
QString paperLocation(int workplace);
/// The paper workplace choice of a location: "SI" 1, "TI" 2, any other 3.
int paperWorkplaceAt(const QString& location);

/// What the shown page names for the order's material plan, by type.
PlannedPage plannedPage(const PlanValues& values, PlanPage page);

} // namespace tavelorn
