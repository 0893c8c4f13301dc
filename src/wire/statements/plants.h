#pragma once

#include "platform/forms/lists/items.h"

namespace tavelorn {

/// A wire plant as its row in `provozy` describes it, or as a plant that is not there works.
struct Plant {
    QString provoz;
    bool found = false;
    /// The page of the statement window: PRTYP when it lies between 1 and 9, else the drawing page.
    int page = 1;
    /// The production unit of its orders, module and number: "VY01" for a plant that is not there.
    QString vyjednno = "VY01";
    /// Where its material lies: LOKACE, else the user's current stock location.
    QString lokace;
    QString inlokace;
    /// Not empty: its saves compute and confirm the piece-rate wage.
    QString typrez;
    /// The treatment mark of outside blasting: the first two characters of TYPPROV, else "M ".
    QString typprov = "M ";

    QString module() const { return vyjednno.left(2); }
    QString unitNumber() const { return vyjednno.mid(2, 2); }
};

/// The first row of the plant in `provozy` of the shared-tables folder.
Plant plantOf(const QString& provoz);

/// The plants that the user may choose, a code once, by code: plant and description.
Items plantChoices();
/// The values of a plant's code list (`stroje`, `tazci` and the others), ordered; all rows when the list has
/// no PROVOZ, as `smeny`.
Items plantCodes(TableStem list, const QString& field, const QString& provoz);

/// Whether a row's access condition PRISTUP lets the user have it: empty, or true for the user.
bool isOffered(const Record& row);

} // namespace tavelorn
