#pragma once

#include "core/context/unit.h"

#include <map>
#include <optional>
#include <vector>

namespace tavelorn {

// The rows of an order's material plan (VYSPEC): one live row per type of material, its stock code and the
// figures packed into OPRAVIL (plan_figures.h). A row is never deleted or rewritten: it is cancelled (its
// DOKLAD in lower case, so that no order number finds it again) and a new one is appended. Every date of the
// table is the computer's, not the working date.

/// How a row is cancelled.
enum class Cancellation {
    Plain,  ///< keeps its figures in OPRAVIL
    Signed, ///< OPRAVIL takes the name of the user who cancelled it
};

/// What a save does with the live row of a type when the page still names a material for it.
enum class Renewal {
    Always,              ///< cancelled and appended anew, also when nothing changed
    OnNewCode,           ///< only when the code changed; new figures alone are not stored
    OnNewCodeOrFigures,  ///< when the code or the compared part of the figures changed
    OnNewCodeElseRefresh ///< a new code renews; the same code is kept with the new figures in a new row
};

/// The pages of the planning window, each with the types of its own.
enum class PlanPage { Plastics = 1, Paper = 2, ReducedPlastics = 3, Overproduction = 4 };

struct PlanTypeRule {
    QString type;
    Renewal renewal = Renewal::Always;
    Cancellation cancellation = Cancellation::Plain;
    int comparedWidth = 0; ///< the characters of OPRAVIL that OnNewCodeOrFigures compares
};

/// The types that a page saves, in the order it saves them; a type of another page is left as it is.
const std::vector<PlanTypeRule>& planTypesOf(PlanPage page);

/// What a page names for one type at the save: an empty code cancels the type's row.
struct PlannedMaterial {
    QString code;    ///< a stock code, or the serial number of an overproduction batch
    QString figures; ///< OPRAVIL of a new row, packed; empty for the types without figures
};
using PlannedPage = std::map<QString, PlannedMaterial>;

/// The material plan of a unit's stock set, made ready for use: the table is created when the set lacks it,
/// and one of an older layout, without a numeric NRREC, is brought to the present one with its rows numbered.
/// Its writes join whatever transaction the caller has open.
class MaterialPlan {
public:
    explicit MaterialPlan(const Unit& unit);

    /// The live row of the type: the first, by code, when there are two.
    std::optional<Record> active(const DocumentNumber& order, const QString& type);
    /// The order's live rows, in type and code order.
    std::vector<Record> activeRows(const DocumentNumber& order);

    /// Appends a live row written by this user today; a code longer than KOD keeps its first characters.
    Record append(const DocumentNumber& order, const QString& type, const QString& code,
                  const QString& figures = {});
    /// The same with further fields of the new row, such as the ATR of a contact chip in KOMENT.
    Record append(const DocumentNumber& order, const QString& type, const QString& code,
                  const QString& figures, const Changes& also);
    void cancel(const Record& row, Cancellation cancellation = Cancellation::Plain);
    /// Cancels the row and appends a copy of it, with `changes`, dated today and numbered anew; its order,
    /// its author and its comment stay, unless `changes` names them.
    Record renew(const Record& row, const Changes& changes);

    /// Writes the rows of the page's types, as the page names them at the save; see Renewal.
    void savePage(const DocumentNumber& order, PlanPage page, const PlannedPage& planned);

    Cursor& rows() { return rows_; }

private:
    void save(const DocumentNumber& order, const PlanTypeRule& rule, const PlannedMaterial& planned);

    Unit unit_;
    Cursor rows_;
};

/// Creates the plan table of the unit's stock set, or brings an older one to the present layout.
void prepareMaterialPlan(const Unit& unit);

} // namespace tavelorn
