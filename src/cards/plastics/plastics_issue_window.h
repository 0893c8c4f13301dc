#pragma once

#include "cards/entry/entry_window.h"

#include <array>

namespace tavelorn {

/// `stkorvavydcip` "Výdej plastů a bezkontaktních čipů": the contactless chips, the plastics of the front and
/// the back, the other plastics and the paper that the order's material plan names, issued to the order. An
/// entered quantity becomes what is permitted of the order's open line of the material, or a new line where
/// it has none; a negative one takes the material back into stock.
class stkorvavydcip : public stkorvabase {
public:
    explicit stkorvavydcip(const EntryCall& call);

private:
    /// One material of the plan, with the quantity to issue.
    struct Material {
        const char* caption;
        const char* codeField;
        const char* descriptionField;
        const char* quantityField;
        const char* type; ///< of the material plan
        QString code, description;
        Decimal quantity;

        bool isChip() const;
    };

    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    /// Warns of a return and of a quantity that the location does not have; the value always stands.
    Verdict checkQuantity(const Material& material) const;
    /// Adds the save's lines: the open lines rewritten, the rest new issues or returns.
    void addLines(OrderLines& lines) const;
    /// The unit price of the order's earlier issues of the item, or 1.
    Decimal issuePrice(const QString& code) const;

    std::array<Material, 6> materials_;
};

} // namespace tavelorn
