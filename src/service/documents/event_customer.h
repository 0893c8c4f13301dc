#pragma once

#include "documents/fields/header/header_field.h"
#include "platform/forms/controls/fluent.h"

namespace tavelorn {

/// The paying customer of an event (`prkod` of `szdoklad95`), checked by rules of its own rather than by the
/// partner-code hook: the customer's credit whenever the field is left for a partner not yet tested, the
/// unit's PRKODFCE, then the partner card. A code that the partners do not have, or an empty one, opens the
/// list of partners, is told in passing with POLOZKY 66 and emptied, and keeps the user in the field. A
/// partner found fills the header as every time a customer is confirmed, contact and transport included, but
/// not the place, which is the organiser's, and asks no posting group of it; the rate is taken anew and the
/// items follow the customer.
class szprkod95 : public Fluent<szprkod95, HeaderTextBox> {
public:
    szprkod95();

protected:
    Verdict check() override;

private:
    bool passesCreditCheck(EditedDocument& doc, const QString& code);

    /// The partner whose credit was tested last (`prkodinfodluh`), so that it is not tested again.
    QString creditChecked_;
};

} // namespace tavelorn
