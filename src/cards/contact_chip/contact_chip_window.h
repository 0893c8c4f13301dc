#pragma once

#include "cards/contact_chip/chip_batches.h"
#include "cards/entry/entry_window.h"

namespace tavelorn {

/// `stkorvaatr` "Zadání kontaktního čipu": the contact chip of an order's cards, with the ATR (the stock
/// batch of chips that the cards are coded for), and its hologram. They are kept as the order's material plan
/// rows KCIP and HOLOGRAM, and the order's lines of the chip and the hologram follow them. After a save it
/// offers to print the order's specification sheet.
class stkorvaatr : public stkorvabase {
public:
    explicit stkorvaatr(const EntryCall& call);

    /// Where new lines of the chip and the hologram are taken from, and where they go: the spot-tacking.
    static inline const QString issuedFrom = "01";
    static inline const QString workplace = "LA";

private:
    /// A material that the window keeps in the plan and on the order's lines.
    struct Material {
        const char* type; ///< of the material plan
        QString code, description;
        /// The order's line of the code found at opening: its key and quantity; an empty key for none.
        QString lineKey, lineCode;
        Decimal lineQuantity;
    };

    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    Verdict takeCode(Material& material, const char* fieldName, const QString& commodity);
    void showItems(const char* fieldName, const QString& commodity, const QString& caption);
    Items atrItems() const;
    void enterAtr();

    /// The order's line of the material: rewritten, cancelled for another code, or added.
    void addLines(OrderLines& lines, const Material& material) const;
    void addLine(OrderLines& lines, const QString& code, const Decimal& quantity) const;
    /// The plan rows KCIP and HOLOGRAM as the window holds them.
    void savePlan() const;
    void printSheet() const;

    Material chip_{"KCIP"}, hologram_{"HOLOGRAM"};
    QString atrsc_;
    /// The batches of the chip once the user has entered the list; before, only the chosen ATR is shown.
    std::optional<std::vector<ChipBatch>> batches_;
};

} // namespace tavelorn
