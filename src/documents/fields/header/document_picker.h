#pragma once

#include "core/context/unit.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/formula/formula.h"

namespace tavelorn {

// A header that names a document of another module, as a payment order names what it pays and a production
// order the order it is made for, lets the user choose it by three combos: the module, one of its units and
// the document's visible number among the unit's headers that the window offers.

/// The headers of a unit that the number combo lists and finds.
struct DocumentOffer {
    std::vector<ListColumn> widths;
    QStringList shown;
    /// The query's field list over the unit's headers; it yields CISLO.
    QString select;
    /// Which headers may be chosen, its values bound.
    Formula condition;
    /// The order of the rows, as after ORDER BY.
    QString order = "cislo";
    /// The module and unit, which begin the numbers of the documents offered.
    QString unit;
    /// The header table of the unit's document set, by visible number.
    Cursor headers;

    /// The rows as the drop-down shows them.
    Items items() const;
    /// The first offered header of the unit with this visible number.
    std::optional<Record> withNumber(Decimal visible) const;
};

/// The header table of the unit's document set (`dono`), by visible number; that of set "01" for a unit that
/// is missing.
Cursor headersOfUnit(const QString& module, const QString& unit);

/// The three combos over the window's members of the module, the unit and the visible number. The unit is
/// entered once there is a module, the number once there is a unit too; choosing a module proposes its
/// current unit. A number that the offer lacks is explained, or drops the list down, and stands refused.
class DocumentPicker {
public:
    DocumentPicker(QString& module, QString& unit, Decimal& number)
        : module_(module), unit_(unit), number_(number) {}

    /// What may be chosen.
    struct Choices {
        std::function<Items()> modules;
        /// Which of the module's units; all when null.
        RowTest units;
        /// Built anew each time the number is entered, for what it depends on may have changed.
        std::function<DocumentOffer()> offer;
        /// Tells the user why a typed number is not offered; when null, the list drops down instead.
        std::function<void(Decimal visible)> notOffered;
    };
    /// What a choice does to the window's header; each answers whether the choice stands.
    struct Effects {
        std::function<bool()> moduleEmptied;
        std::function<bool()> moduleChosen;
        std::function<bool()> unitChosen;
        std::function<bool()> numberEmptied;
        std::function<bool(const Record& header)> documentChosen;
    };

    struct Controls {
        ComboBox& module;
        ComboBox& unit;
        ComboBox& number;
    };
    /// Named "omodul", "ojednno" and "ocislodokl". `open` says when the module may be chosen, `unitOpen`
    /// what else the unit and the number ask.
    Controls controls(
        Choices choices, Effects effects, std::function<bool()> open,
        std::function<bool()> unitOpen = [] { return true; });

    /// Takes the module, unit and visible number of a document's number.
    void show(const DocumentNumber& document, Decimal visible);
    /// Forgets the offer, as when another document is opened.
    void forget() {
        offer_.reset();
        moduleAtEntry_.reset();
        numberAtEntry_.reset();
    }

private:
    bool numberLeft(ComboBox& box);

    QString& module_;
    QString& unit_;
    Decimal& number_;
    Choices choices_;
    Effects effects_;
    std::optional<DocumentOffer> offer_;
    /// The module when the user entered the field; none before the first entry.
    std::optional<QString> moduleAtEntry_;
    /// The number when the user entered the field; none before the first entry.
    std::optional<Decimal> numberAtEntry_;
};

} // namespace tavelorn
